#!/usr/bin/env python3
"""Assembles every bundled example and fails on any error.

  examples_assemble.py TARN PRODIR EXAMPLESDIR WORKDIR

Descriptions are looked for in PRODIR, then in the examples folder (which
carries the description of its demonstration processor)."""
import os
import pathlib
import shutil
import subprocess
import sys


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    tarn, prodir, examples, work = (pathlib.Path(a).resolve() for a in sys.argv[1:])
    work.mkdir(parents=True, exist_ok=True)
    env = dict(os.environ, ZEDE="%s:%s" % (prodir, examples))
    failures = 0
    sources = sorted(examples.glob("*.asm"))
    for source in sources:
        shutil.copy(source, work / source.name)
        stem = source.stem.upper()
        (work / (stem + ".MUF")).unlink(missing_ok=True)
        run = subprocess.run([str(tarn), source.name], cwd=work, env=env, capture_output=True, text=True)
        errors = [l for l in run.stdout.splitlines() if l.upper().startswith(source.name.upper() + " ")]
        if run.returncode != 0 or errors or not (work / (stem + ".MUF")).exists():
            print("%s: exit %d\n%s" % (source.name, run.returncode, run.stdout))
            failures += 1
    print("%d examples, %d with errors" % (len(sources), failures))
    return 1 if failures or not sources else 0


if __name__ == "__main__":
    sys.exit(main())
