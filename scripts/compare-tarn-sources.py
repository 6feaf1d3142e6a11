#!/usr/bin/env python3
"""Writes the sources that scripts/compare-tarn.sh assembles with two tarn
binaries: the benchmark sources of every processor description, the
firmware-shaped source, its macro form, and the firmware source with
faulty lines mixed in (so that /E has errors to write).

  compare-tarn-sources.py DIR LINES"""
import pathlib
import random
import sys

here = pathlib.Path(__file__).resolve().parent.parent
sys.path.insert(0, str(here / "proc" / "bench"))
sys.path.insert(0, str(here / "proc" / "tests"))
import importlib  # noqa: E402

from bench_descriptions import repeated_cases  # noqa: E402
from bench_firmware import firmware  # noqa: E402

# Lines that report something: undefined and conflicting symbols, bad
# operands, unknown mnemonics, a range error.
FAULTS = [" LDAA NOWHERE", " ADDA #", " FROB 1", " LDAA #300", "K0 = 7", " BRA FAR_AWAY",
          " LDX 1,Q", " .8 UNDEFINED_TOO"]


def main():
    out, lines = pathlib.Path(sys.argv[1]), int(sys.argv[2])
    for name in ("hc11", "z80", "6502", "8051", "pic16c84"):
        isa = importlib.import_module("isa_" + name)
        d = out / name
        d.mkdir(parents=True, exist_ok=True)
        (d / "B.ASM").write_text(isa.tarn_source(repeated_cases(isa, lines)[0]))
    for name, form in (("firmware", None), ("macros", "call")):
        d = out / name
        d.mkdir(parents=True, exist_ok=True)
        (d / "B.ASM").write_text(firmware(lines, form)[0])
    rng = random.Random(7)
    text = firmware(lines // 4)[0].splitlines()
    for _ in range(200):
        text.insert(rng.randrange(200, len(text)), rng.choice(FAULTS))
    d = out / "faults"
    d.mkdir(parents=True, exist_ok=True)
    (d / "B.ASM").write_text("\n".join(text) + "\n")


if __name__ == "__main__":
    main()
