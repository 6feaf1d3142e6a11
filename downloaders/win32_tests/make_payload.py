#!/usr/bin/env python3
"""Makes the payload of a download test: every instruction case of a
processor, assembled by tarn into a MUF object, and the same instructions
assembled by the reference assembler into the bytes the target must end up
holding.

  make_payload.py ISA TARN PRODIR WORKDIR   ->  WORKDIR/T.MUF, WORKDIR/expected.bin
"""
import importlib
import os
import pathlib
import subprocess
import sys

TESTS = pathlib.Path(__file__).resolve().parents[2] / "proc" / "tests"


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    name, tarn, prodir, work = sys.argv[1:]
    sys.path.insert(0, str(TESTS))
    isa = importlib.import_module("isa_" + name)
    work = pathlib.Path(work)
    work.mkdir(parents=True, exist_ok=True)
    cases = list(isa.cases())
    (work / "T.ASM").write_text(isa.tarn_source([c[0] for c in cases]))
    (work / "T.MUF").unlink(missing_ok=True)
    run = subprocess.run([tarn, "T.ASM"], cwd=work, env=dict(os.environ, ZEDE=str(pathlib.Path(prodir).resolve())),
                         capture_output=True, text=True)
    if run.returncode != 0 or not (work / "T.MUF").exists():
        sys.exit("tarn failed:\n" + run.stdout)
    expected = isa.oracle_binary(isa.oracle_source([c[1] for c in cases]), work)
    (work / "expected.bin").write_bytes(expected)
    return 0


if __name__ == "__main__":
    sys.exit(main())
