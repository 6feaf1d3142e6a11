"""The Intel 8051 instruction set as the oracle test generator sees it: every
mnemonic with its addressing modes, and how one operand is written for tarn
and for the oracle (sdas8051 and sdld, absolute code from address 0).

The oracle writes byte.bit only with the names of its special function
registers (ACC.7): those bits are given to it so; for the bytes
16'20-16'2F the generator writes the bit address that Intel's rule gives,
(byte - 16'20) * 8 + b."""

import itertools
import pathlib
import re
import subprocess

from intel_hex import intel_hex_bytes
from isa_common import ghex, instruction, number, zhex

PROC = "8051"

BYTE_VALUES = [0, 1, 0x7F, 0x80, 0xFF]
SIGNED_BYTES = [-1, -128]
WORD_VALUES = [0, 0xFF, 0x100, 0x1234, 0x8000, 0xFFFF]
REGISTERS = ["R%d" % n for n in range(8)]
INDIRECT = ["@R0", "@R1"]
# byte.bit operands of the bit-addressable RAM
RAM_BITS = [(0x20, 0), (0x24, 5), (0x2F, 7)]
# and of special function registers, with the oracle's names for them
REGISTER_BITS = [(0x80, 0, "p0"), (0x90, 0, "p1"), (0xD0, 3, "psw"), (0xE0, 7, "acc"),
                 (0xF0, 2, "b")]

ARITHMETIC = "ADD ADDC SUBB ORL ANL XRL".split()
ACCUMULATOR = "DA RL RLC RR RRC SWAP".split()
BRANCHES = "SJMP JC JNC JZ JNZ".split()
BIT_BRANCHES = "JB JNB JBC".split()


def same(text):
    """An operand written alike for both, only in the oracle's case."""
    return text, text.lower()


def immediates():
    return [("#" + zhex(v), "#" + ghex(v)) for v in BYTE_VALUES + SIGNED_BYTES]


def directs():
    return [number(v) for v in BYTE_VALUES]


def bits():
    plain = directs()
    ram = [("%s.%d" % (zhex(b), n), ghex((b - 0x20) * 8 + n)) for b, n in RAM_BITS]
    registers = [("%s.%d" % (zhex(b), n), "%s.%d" % (name, n)) for b, n, name in REGISTER_BITS]
    return plain + ram + registers


def registers():
    return [same(r) for r in REGISTERS]


def indirects():
    return [same(r) for r in INDIRECT]


def cases():
    """(tarn line, oracle line) pairs, one instruction each. Branch targets
    are written relative to a label on the branch itself."""
    labels = ("Q%d" % i for i in itertools.count())
    a, c = same("A"), same("C")

    # First, while the location counter is in the first 2 KiB block: the
    # absolute jumps reach any address of the block of the next
    # instruction.
    # (sdld crashes on two of them in a row: a NOP follows each.)
    for m in ("AJMP", "ACALL"):
        for v in (0, 0x7F, 0x100, 0x2AA, 0x3FF, 0x400, 0x555, 0x600, 0x7FF):
            yield instruction(m, (zhex(v), ghex(v)))
            yield " NOP", "\tnop"
        yield instruction(m, ("LATER", "LATER"))
        yield " NOP", "\tnop"
    for m in ("LJMP", "LCALL"):
        for v in WORD_VALUES:
            yield instruction(m, (zhex(v), ghex(v)))
        yield instruction(m, ("LATER", "LATER"))

    for m in ("NOP", "RET", "RETI"):
        yield " %s" % m, "\t%s" % m.lower()
    for m in ACCUMULATOR:
        yield instruction(m, a)
    for m in ("MUL", "DIV"):
        yield instruction(m, same("AB"))
    yield instruction("JMP", same("@A+DPTR"))

    for m in ARITHMETIC:
        for src in immediates() + directs() + indirects() + registers():
            yield instruction(m, a, src)
    for m in ("ORL", "ANL", "XRL"):
        for d in directs():
            yield instruction(m, d, a)
            for src in immediates():
                yield instruction(m, d, src)
    for m in ("ORL", "ANL"):
        for b in bits():
            yield instruction(m, c, b)
            yield instruction(m, c, ("/" + b[0], "/" + b[1]))

    for m in ("CLR", "CPL", "SETB"):
        if m != "SETB":
            yield instruction(m, a)
        yield instruction(m, c)
        for b in bits():
            yield instruction(m, b)

    for m in ("INC", "DEC"):
        for op in [a] + directs() + indirects() + registers():
            yield instruction(m, op)
    yield instruction("INC", same("DPTR"))
    for src in directs() + indirects() + registers():
        yield instruction("XCH", a, src)
    for src in indirects():
        yield instruction("XCHD", a, src)

    # MOV, by destination
    for src in immediates() + directs() + indirects() + registers():
        yield instruction("MOV", a, src)
    for r in registers():
        for src in [a] + immediates() + directs():
            yield instruction("MOV", r, src)
    for r in indirects():
        for src in [a] + immediates() + directs():
            yield instruction("MOV", r, src)
    for d in directs():
        for src in [a] + registers() + indirects() + immediates():
            yield instruction("MOV", d, src)
        for s in directs():
            yield instruction("MOV", d, s)
    for b in bits():
        yield instruction("MOV", c, b)
        yield instruction("MOV", b, c)
    for v in WORD_VALUES + [-1, -32768]:
        yield instruction("MOV", same("DPTR"), ("#" + zhex(v), "#" + ghex(v)))
    yield instruction("MOV", same("DPTR"), ("#LATER", "#LATER"))

    yield instruction("MOVC", a, same("@A+DPTR"))
    yield instruction("MOVC", a, same("@A+PC"))
    for r in indirects() + [same("@DPTR")]:
        yield instruction("MOVX", a, r)
        yield instruction("MOVX", r, a)
    for m in ("PUSH", "POP"):
        for d in directs():
            yield instruction(m, d)

    # Relative branches: the offset counts from the next instruction, so a
    # 2-byte branch reaches its own address -126 to +129 and a 3-byte one
    # -125 to +130.
    def branch(mnemonic, first, size):
        for d in (size, size - 128, size + 127, 0):
            label = next(labels)
            z, g = instruction(mnemonic, *(first + [("%s%+d" % (label, d),) * 2]))
            yield "%s:%s" % (label, z), "%s:%s" % (label, g)

    for m in BRANCHES:
        yield from branch(m, [], 2)
    for m in BIT_BRANCHES:
        for b in (bits()[0], bits()[-1]):
            yield from branch(m, [b], 3)
    for r in registers():
        yield from branch("DJNZ", [r], 2)
    yield from branch("DJNZ", [(zhex(0x30), ghex(0x30))], 3)
    for d in directs()[::2]:
        yield from branch("CJNE", [a, d], 3)
    for v in immediates()[::2]:
        yield from branch("CJNE", [a, v], 3)
    for r in indirects() + registers():
        yield from branch("CJNE", [r, immediates()[-1]], 3)

    # blanks around the comma, lower case
    yield " mov a, @r1", "\tmov a,@r1"
    yield " MOV 16'30 , #1", "\tmov 0x30,#1"
    yield " cjne r7 , #1 , F9", "\tcjne r7,#1,F9"
    yield "F9: setb 16'e0.7", "F9:\tsetb acc.7"

    # The byte order of data does not change that of instructions.
    yield " .LAYOUT LSBFIRST", ""
    for v in (0x1234, 0xFF00):
        yield instruction("LJMP", number(v))
        yield instruction("LCALL", number(v))
        yield instruction("MOV", same("DPTR"), ("#" + zhex(v), "#" + ghex(v)))
    yield " .LAYOUT DEFFIRST", ""

    # Forward references: names defined after their use.
    later = ("LATER", "LATER")
    yield instruction("MOV", later, later)
    yield instruction("MOV", a, ("#LATER", "#LATER"))
    yield instruction("SETB", ("LATER.3", "0x3"))
    yield instruction("SETB", later)
    for n, (m, first) in enumerate([("SJMP", []), ("JB", [later]), ("DJNZ", [same("R3")]),
                                     ("DJNZ", [later]), ("CJNE", [a, later])]):
        target = ("F%d" % n,) * 2
        yield instruction(m, *(first + [target]))
        yield "F%d: NOP" % n, "F%d:\tnop" % n


def tarn_source(lines):
    return " .PROC %s\n" % PROC + "".join(l + "\n" for l in lines) + "LATER = 16'20\n"


def oracle_source(lines):
    # No 8051 instruction has a size that depends on a value: the oracle
    # may know LATER before its uses. A forward branch assembled alone
    # (to find its size) gets its target label at the end.
    text = "".join(l + "\n" for l in lines)
    defined = set(re.findall(r"^(F\d+):", text, re.M))
    missing = sorted(set(re.findall(r"\b(F\d+)\b", text)) - defined)
    return ("LATER = 0x20\n\t.area CODE (ABS)\n\t.org 0\n" + text
            + "".join("%s:\n" % label for label in missing))


ORACLE_SOURCE_NAME = "oracle.s"

# For the benchmark: every repetition of the cases starts at address 0,
# where their absolute jumps reach their targets.
BENCH_RESET = (" .LOC 0", "\t.org 0")


def oracle_assemble(source_name):
    """The command that only assembles a source (for the benchmark)."""
    return ["sdas8051", "-o", "oracle.rel", source_name]


def oracle_binary(source, work):
    """Assembles with sdas8051, links with sdld, returns the bytes."""
    work = pathlib.Path(work)
    (work / "oracle.s").write_text(source)
    # without code sdld writes no file: none may be left from a run before
    (work / "oracle.ihx").unlink(missing_ok=True)
    subprocess.run(["sdas8051", "-o", "oracle.rel", "oracle.s"], cwd=work, check=True,
                   capture_output=True)
    subprocess.run(["sdld", "-i", "oracle.ihx", "oracle.rel"], cwd=work, check=True,
                   capture_output=True)
    hex_file = work / "oracle.ihx"
    return intel_hex_bytes(hex_file.read_text()) if hex_file.exists() else b""
