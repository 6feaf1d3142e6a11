"""The AVR cases of isa_avr against the second oracle, avr-as with avr-ld
(code addresses in bytes)."""

import pathlib
import subprocess

import isa_avr
from isa_avr import PROC, tarn_source

ORACLE_SOURCE_NAME = "oracle.s"


def cases():
    for t in isa_avr.triples():
        yield t[0], t[2]


def oracle_source(lines):
    return "".join(l + "\n" for l in lines) + "\t.set LATER, 0x20\n"


def oracle_assemble(source_name):
    """The command that only assembles a source (for the benchmark)."""
    return ["avr-as", "-mmcu=atmega328p", "-o", "oracle.o", source_name]


def oracle_binary(source, work):
    """Assembles with avr-as, links at address 0 and returns the bytes."""
    work = pathlib.Path(work)
    (work / "oracle.s").write_text(source)
    (work / "oracle.bin").unlink(missing_ok=True)
    for command in (["avr-as", "-mmcu=atmega328p", "-o", "oracle.o", "oracle.s"],
                    ["avr-ld", "-mavr5", "-Ttext=0", "-o", "oracle.elf", "oracle.o"],
                    ["avr-objcopy", "-O", "binary", "oracle.elf", "oracle.bin"]):
        run = subprocess.run(command, cwd=work, capture_output=True, text=True)
        if run.returncode != 0:
            raise RuntimeError("%s failed:\n%s%s" % (command[0], run.stdout, run.stderr))
    return (work / "oracle.bin").read_bytes()
