"""The AVR instruction set of the ATmega328P as the oracle test generator
sees it: every mnemonic with every register it takes and its operands at
the edges of their fields, written for tarn (Atmel's syntax), for avra and
for avr-as (isa_avr_as), which counts code addresses in bytes where tarn
and avra count words."""

import itertools
import pathlib
import subprocess

from intel_hex import intel_hex_bytes
from isa_common import ghex, zhex

PROC = "AVR"

INHERENT = """NOP SEC CLC SEN CLN SEZ CLZ SEI CLI SES CLS SEV CLV SET CLT SEH CLH
IJMP ICALL RET RETI SLEEP BREAK WDR SPM""".split()
TWO_REGISTERS = "ADD ADC SUB SBC AND OR EOR CP CPC CPSE MOV MUL".split()
SAME_REGISTER = "LSL ROL TST CLR".split()
ONE_REGISTER = "COM NEG SWAP INC DEC ASR LSR ROR PUSH POP".split()
IMMEDIATE = "SUBI SBCI ANDI ORI SBR CPI LDI".split()
BRANCHES = """BRCC BRCS BREQ BRGE BRHC BRHS BRID BRIE BRLO BRLT BRMI BRNE BRPL BRSH
BRTC BRTS BRVC BRVS""".split()
POINTERS = "X X+ -X Y Y+ -Y Z Z+ -Z".split()

BYTES = [0, 1, 0x7F, 0x80, 0xFF, -1, -128]


# An operand: (tarn, avra, avr-as).
def reg(i):
    return "R%d" % i, "r%d" % i, "r%d" % i


def num(v):
    return zhex(v), ghex(v), ghex(v)


def code(v):
    """A code address: avr-as counts bytes."""
    return zhex(v), ghex(v), ghex(2 * v)


def word(text):
    return text, text.lower(), text.lower()


def ins(mnemonic, *operands):
    return tuple(("%s%s %s" % (lead, m, ",".join(o[i] for o in operands))).rstrip()
                 for i, (lead, m) in enumerate([(" ", mnemonic), ("\t", mnemonic.lower()),
                                                ("\t", mnemonic.lower())]))


def relative(labels, mnemonic, lead, reach):
    """A branch to both ends of its reach (REACH words back, REACH - 1
    ahead of the next word) and to itself."""
    for d in (1, 1 - reach, reach, 0):
        label = next(labels)
        yield ("%s: %s %s%s%+d" % (label, mnemonic, lead[0], label, d),
               "%s:\t%s %s%s%+d" % (label, mnemonic.lower(), lead[1], label, d),
               "%s:\t%s %s%s%+d" % (label, mnemonic.lower(), lead[2], label, 2 * d))


def triples():
    labels = ("Q%d" % i for i in itertools.count())
    for m in INHERENT:
        yield ins(m)
    for m in TWO_REGISTERS:
        for i in range(32):
            yield ins(m, reg(i), reg(5))
            yield ins(m, reg(7), reg(i))
    for m in SAME_REGISTER + ONE_REGISTER:
        for i in range(32):
            yield ins(m, reg(i))
    for m in IMMEDIATE:
        for i in range(16, 32):
            yield ins(m, reg(i), num(0x5A))
        for k in BYTES if m != "SBR" else BYTES[:5]:
            yield ins(m, reg(16), num(k))
        yield ins(m, reg(31), ("LATER", "LATER", "LATER"))
    for k in BYTES[:5]:
        yield ins("CBR", reg(16 + k % 16), num(k))
    for i in range(16, 32):
        yield ins("SER", reg(i))
    for m in ("ADIW", "SBIW"):
        for i in (24, 26, 28, 30):
            for k in (0, 1, 15, 16, 32, 63):
                yield ins(m, reg(i), num(k))
    for d in range(0, 32, 2):
        yield ins("MOVW", reg(d), reg(30 - d))
    for d in range(16, 32):
        yield ins("MULS", reg(d), reg(47 - d))
    for m in ("MULSU", "FMUL", "FMULS", "FMULSU"):
        for d in range(16, 24):
            yield ins(m, reg(d), reg(39 - d))
    for m in ("BLD", "BST", "SBRC", "SBRS"):
        for i in (0, 1, 16, 31):
            for b in (0, 1, 7):
                yield ins(m, reg(i), num(b))
    for m in ("CBI", "SBI", "SBIC", "SBIS"):
        for a in (0, 1, 0x10, 0x1F):
            for b in (0, 3, 7):
                yield ins(m, num(a), num(b))
    for a in (0, 1, 0xF, 0x10, 0x20, 0x3F):
        for i in (0, 17, 31):
            yield ins("IN", reg(i), num(a))
            yield ins("OUT", num(a), reg(i))
    for s in range(8):
        yield ins("BSET", num(s))
        yield ins("BCLR", num(s))
    for p in POINTERS:
        for i in (0, 1, 16, 31):
            yield ins("LD", reg(i), word(p))
            yield ins("ST", word(p), reg(i))
    for p in "YZ":
        for q in (0, 1, 7, 8, 0x18, 0x20, 63):
            for i in (0, 31):
                yield ins("LDD", reg(i), word("%s+%s" % (p, zhex(q))) [:1] + ("%s+%s" % (p.lower(), ghex(q)),) * 2)
                yield ins("STD", word("%s+%s" % (p, zhex(q)))[:1] + ("%s+%s" % (p.lower(), ghex(q)),) * 2, reg(i))
    for k in (0, 1, 0xFF, 0x100, 0x1234, 0xFFFF):
        for i in (0, 31):
            yield ins("LDS", reg(i), num(k))
            yield ins("STS", num(k), reg(i))
    yield ins("LPM")
    for i in (0, 1, 31):
        yield ins("LPM", reg(i), word("Z"))
        yield ins("LPM", reg(i), word("Z+"))
    for m in ("JMP", "CALL"):
        for k in (0, 1, 0xFFFF, 0x10000, 0x1FFFF, 0x20000, 0x3FFFFF):
            yield ins(m, code(k))
        yield ins(m, ("LATER", "LATER", "2*LATER"))
    for m in ("RJMP", "RCALL"):
        yield from relative(labels, m, ("", "", ""), 2048)
    for m in BRANCHES:
        yield from relative(labels, m, ("", "", ""), 64)
    for s in range(8):
        for m in ("BRBS", "BRBC"):
            yield from relative(labels, m, ("%d," % s,) * 3, 64)
    # The byte order of data does not change that of instructions.
    yield " .LAYOUT MSBFIRST", "", ""
    yield ins("CALL", code(0x123456))
    yield ins("LDS", reg(17), num(0x1234))
    yield ins("LDI", reg(30), num(0xA5))
    yield ins("ADD", reg(31), reg(16))
    yield from relative(labels, "RJMP", ("", "", ""), 2048)
    yield " .LAYOUT DEFFIRST", "", ""
    # lower case, blanks after the commas
    yield " add r1, r2", "\tadd r1, r2", "\tadd r1, r2"
    yield " ldd r3, y+5", "\tldd r3, y+5", "\tldd r3, y+5"


def cases():
    """(tarn line, avra line) pairs, one instruction each."""
    for t in triples():
        yield t[0], t[1]


def tarn_source(lines):
    return " .PROC %s\n" % PROC + "".join(l + "\n" for l in lines) + "LATER = 16'20\n"


def oracle_source(lines):
    return ".device ATmega328P\n.org 0\n" + "".join(l + "\n" for l in lines) + ".equ LATER = 0x20\n"


ORACLE_SOURCE_NAME = "oracle.asm"


def bench_oracle_source(lines):
    """For the benchmark: its code outgrows the ATmega328P's flash, which
    avra checks for the device named."""
    return ".org 0\n" + "".join(l + "\n" for l in lines) + ".equ LATER = 0x20\n"


def oracle_assemble(source_name):
    """The command that only assembles a source (for the benchmark)."""
    return ["avra", "-o", "oracle.hex", source_name]


def oracle_binary(source, work):
    """Assembles with avra and returns the bytes from address 0."""
    work = pathlib.Path(work)
    (work / "oracle.asm").write_text(source)
    (work / "oracle.hex").unlink(missing_ok=True)
    run = subprocess.run(["avra", "-o", "oracle.hex", "oracle.asm"], cwd=work, capture_output=True, text=True)
    if run.returncode != 0:
        raise RuntimeError("avra failed:\n" + run.stdout + run.stderr)
    hex_file = work / "oracle.hex"
    return intel_hex_bytes(hex_file.read_text()) if hex_file.exists() else b""
