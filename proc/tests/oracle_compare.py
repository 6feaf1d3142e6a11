#!/usr/bin/env python3
"""Assembles every instruction of a processor, in every addressing mode and
with boundary operand values, with tarn and with a reference assembler, and
compares the bytes instruction by instruction.

  oracle_compare.py ISA TARN WRENCONV PRODIR WORKDIR

ISA is the name of an isa_<name>.py module beside this script; PRODIR holds
the .PRO files. Exit status 0 when every instruction encodes as the oracle
encodes it."""
import importlib
import os
import pathlib
import subprocess
import sys


def tarn_binary(isa, lines, tarn, wrenconv, prodir, work):
    (work / "T.ASM").write_text(isa.tarn_source(lines))
    env = dict(os.environ, ZEDE=str(prodir))
    run = subprocess.run([tarn, "T.ASM", "T/L"], cwd=work, env=env, capture_output=True, text=True)
    errors = [l for l in run.stdout.splitlines() if l.startswith("T.ASM ")]
    if run.returncode != 0 or errors or not (work / "T.MUF").exists():
        sys.exit("tarn failed (exit %d):\n%s" % (run.returncode, "\n".join(errors[:20]) or run.stdout))
    subprocess.run([wrenconv, "--from", "8", "--to", "1", "T.MUF", "T.BIN"], cwd=work, check=True)
    return (work / "T.BIN").read_bytes()




def main():
    if len(sys.argv) != 6:
        sys.exit(__doc__)
    name, tarn, wrenconv, prodir, work = sys.argv[1:]
    sys.path.insert(0, str(pathlib.Path(__file__).parent))
    isa = importlib.import_module("isa_" + name)
    work = pathlib.Path(work)
    work.mkdir(parents=True, exist_ok=True)
    cases = list(isa.cases())
    ours = tarn_binary(isa, [c[0] for c in cases], tarn, wrenconv, pathlib.Path(prodir).resolve(), work)
    theirs = isa.oracle_binary(isa.oracle_source([c[1] for c in cases]), work)
    if ours == theirs:
        print("%s: %d instructions, %d bytes, identical" % (isa.PROC, len(cases), len(ours)))
        return 0
    # Walk both encodings instruction by instruction; the oracle's own
    # instruction sizes come from assembling each line alone.
    mismatches = 0
    offset = 0
    for ztext, otext in cases:
        alone = isa.oracle_binary(isa.oracle_source([otext]), work)
        size = len(alone) - len(isa.oracle_binary(isa.oracle_source([]), work))
        expected, got = theirs[offset:offset + size], ours[offset:offset + size]
        if expected != got:
            print("%-36s oracle %s, tarn %s" % (ztext.strip(), expected.hex(" "), got.hex(" ")))
            mismatches += 1
            if mismatches >= 20:
                break
        offset += size
    print("%s: the encodings differ (%d bytes from tarn, %d from the oracle)" % (isa.PROC, len(ours), len(theirs)))
    return 1


if __name__ == "__main__":
    sys.exit(main())
