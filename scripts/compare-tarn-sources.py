#!/usr/bin/env python3
"""Writes the sources that scripts/compare-tarn.sh assembles with two tarn
binaries: the benchmark sources of every processor description, the
firmware of each processor of the benchmark table (with its macros,
conditionals, local labels and include file), and the HC11 firmware with
faulty lines mixed in (so that /E has errors to write). Each folder holds
a B.ASM and the files it includes.

  compare-tarn-sources.py DIR LINES"""
import pathlib
import random
import sys

here = pathlib.Path(__file__).resolve().parent.parent
sys.path.insert(0, str(here / "proc" / "bench"))
sys.path.insert(0, str(here / "proc" / "tests"))
import importlib  # noqa: E402

import firmware_dialects  # noqa: E402
from bench_descriptions import repeated_cases  # noqa: E402
from bench_table import GENERATORS  # noqa: E402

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
    for name, generator in GENERATORS.items():
        writer = generator.WRITERS[0]()
        firmware_dialects.render(generator, writer, lines=lines)
        write_source(out / ("firmware-" + name), writer)
    writer = GENERATORS["hc11"].WRITERS[0]()
    firmware_dialects.render(GENERATORS["hc11"], writer, lines=lines // 4)
    rng = random.Random(7)
    for _ in range(200):
        writer.main.insert(rng.randrange(200, len(writer.main)), rng.choice(FAULTS))
    write_source(out / "faults", writer)


def write_source(folder, writer):
    folder.mkdir(parents=True, exist_ok=True)
    for name, text in writer.files().items():
        (folder / ("B.ASM" if name == writer.main_name else name)).write_text(text)

if __name__ == "__main__":
    main()
