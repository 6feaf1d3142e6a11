#!/usr/bin/env python3
"""Checks that instructions with a wrong operand report the expected error
code on their own line and keep the size of their addressing mode.

  operand_errors.py ISA TARN PRODIR WORKDIR

The cases are the OPERAND_ERRORS table of the isa_<name>.py module."""
import importlib
import os
import pathlib
import re
import subprocess
import sys


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    name, tarn, prodir, work = sys.argv[1:]
    sys.path.insert(0, str(pathlib.Path(__file__).parent))
    isa = importlib.import_module("isa_" + name)
    work = pathlib.Path(work)
    work.mkdir(parents=True, exist_ok=True)
    # Labels around each case measure its size through the symbol file.
    source = " .PROC %s\n" % isa.PROC
    for i, (line, _, _) in enumerate(isa.OPERAND_ERRORS):
        source += "A%d:\n%s\nB%d:\n" % (i, line, i)
    (work / "E.ASM").write_text(source)
    # No message file along ZEDE: the console shows the codes themselves.
    env = dict(os.environ, ZEDE=str(pathlib.Path(prodir).resolve()))
    run = subprocess.run([tarn, "E.ASM", "E/S"], cwd=work, env=env, capture_output=True, text=True)
    if run.returncode != 0:
        sys.exit("tarn failed (exit %d):\n%s" % (run.returncode, run.stdout))
    errors = {}
    for m in re.finditer(r"^E\.ASM (\d+):(\d+) (\S+)$", run.stdout, re.M):
        errors.setdefault(int(m.group(1)), []).append(m.group(3))
    symbols = dict(re.findall(r"^(\w+)=16'([0-9A-F]+)$", (work / "E.REF").read_text(), re.M))
    failures = 0
    for i, (line, code, size) in enumerate(isa.OPERAND_ERRORS):
        number = 3 + 3 * i
        got_codes = errors.pop(number, [])
        got_size = int(symbols["B%d" % i], 16) - int(symbols["A%d" % i], 16)
        if got_codes != [str(code)] or got_size != size:
            print("%-28s expected error %d and %d bytes, got errors %s and %d bytes"
                  % (line.strip(), code, size, got_codes or "none", got_size))
            failures += 1
    for number, codes in sorted(errors.items()):
        print("unexpected error %s on line %d" % (",".join(codes), number))
        failures += 1
    print("%s: %d operand error cases, %d wrong" % (isa.PROC, len(isa.OPERAND_ERRORS), failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
