"""The MOS 6502 instruction set as the oracle test generator sees it: every
documented mnemonic with its addressing modes, and how one operand is
written for tarn and for the oracle (ca65, which picks zero page for known
values below 256 like tarn, and absolute for forward references; `a:`
forces absolute where tarn must choose it, and a negative immediate is
written as its byte, which ca65 wants)."""

import pathlib
import subprocess

from isa_common import relative_jumps, zhex

PROC = "6502"

IMPLIED = """BRK CLC CLD CLI CLV DEX DEY INX INY NOP PHA PHP PLA PLP RTI RTS SEC SED
SEI TAX TAY TSX TXA TXS TYA""".split()

BRANCHES = "BCC BCS BEQ BMI BNE BPL BVC BVS".split()

# Modes per mnemonic: imm immediate, acc accumulator, zp zero page/absolute,
# zpx/absx, zpy/absy indexed (zero page and absolute forms), absy_only an
# ,Y operand that is always absolute, ind (zp,X) and (zp),Y.
ALU = {"imm", "zp", "zpx", "absx", "absy_only", "ind"}
MODES = {}
for m in "ADC AND CMP EOR LDA ORA SBC".split():
    MODES[m] = ALU
MODES["STA"] = ALU - {"imm"}
for m in "ASL LSR ROL ROR".split():
    MODES[m] = {"acc", "zp", "zpx", "absx"}
for m in "DEC INC".split():
    MODES[m] = {"zp", "zpx", "absx"}
MODES["LDX"] = {"imm", "zp", "zpy", "absy"}
MODES["STX"] = {"zp", "zpy"}
MODES["LDY"] = {"imm", "zp", "zpx", "absx"}
MODES["STY"] = {"zp", "zpx"}
MODES["CPX"] = MODES["CPY"] = {"imm", "zp"}
MODES["BIT"] = {"zp"}

BYTE_VALUES = [0, 1, 0x7F, 0x80, 0xFF]
WORD_VALUES = [0x100, 0x1234, 0x8000, 0xFFFF]
SIGNED_BYTES = [-1, -128]


def chex(v):
    return "$%X" % v


def memory_cases(m, modes):
    """(tarn line, oracle line) pairs of one memory instruction in its modes
    (the names of MODES; "zpind" is the (zp) mode of the CMOS parts)."""
    g = m.lower()
    if "imm" in modes:
        for v in BYTE_VALUES + SIGNED_BYTES:
            yield " %s #%s" % (m, zhex(v)), "\t%s #%s" % (g, chex(v & 0xFF))
    if "acc" in modes:
        yield " %s A" % m, "\t%s a" % g
        yield " %s" % m, "\t%s a" % g
    for v in BYTE_VALUES + WORD_VALUES:
        yield " %s %s" % (m, zhex(v)), "\t%s %s" % (g, chex(v))
    # a forward reference is absolute even when its value is small
    yield " %s LATER" % m, "\t%s a:LATER" % g
    for r in "XY":
        r_ = r.lower()
        if "zp" + r_ in modes:
            for v in BYTE_VALUES:
                yield " %s %s,%s" % (m, zhex(v), r), "\t%s %s,%s" % (g, chex(v), r_)
        if "abs" + r_ in modes:
            for v in WORD_VALUES:
                yield " %s %s,%s" % (m, zhex(v), r), "\t%s %s,%s" % (g, chex(v), r_)
            yield " %s LATER,%s" % (m, r), "\t%s a:LATER,%s" % (g, r_)
        if "abs%s_only" % r_ in modes:
            for v in BYTE_VALUES + WORD_VALUES:
                yield " %s %s,%s" % (m, zhex(v), r), "\t%s a:%s,%s" % (g, chex(v), r_)
    if "ind" in modes:
        for v in BYTE_VALUES:
            yield " %s (%s,X)" % (m, zhex(v)), "\t%s (%s,x)" % (g, chex(v))
            yield " %s (%s),Y" % (m, zhex(v)), "\t%s (%s),y" % (g, chex(v))
        # parentheses inside the pointer belong to its expression
        yield " %s ((16'10)+2,X)" % m, "\t%s (($10)+2,x)" % g
        yield " %s ((16'10)),Y" % m, "\t%s (($10)),y" % g
    if "zpind" in modes:
        for v in BYTE_VALUES:
            yield " %s (%s)" % (m, zhex(v)), "\t%s (%s)" % (g, chex(v))
        yield " %s ((16'10)+2)" % m, "\t%s (($10)+2)" % g


def jump_cases():
    """JMP and JSR to an address, JMP through a pointer."""
    for m in ("JMP", "JSR"):
        g = m.lower()
        for v in BYTE_VALUES + WORD_VALUES:
            yield " %s %s" % (m, zhex(v)), "\t%s %s" % (g, "a:" + chex(v))
        yield " %s LATER" % m, "\t%s LATER" % g
    for v in BYTE_VALUES + WORD_VALUES:
        yield " JMP (%s)" % zhex(v), "\tjmp (%s)" % chex(v)


def cases():
    """(tarn line, oracle line) pairs, one instruction each."""
    for m in IMPLIED:
        yield " %s" % m, "\t%s" % m.lower()
    for m, modes in sorted(MODES.items()):
        yield from memory_cases(m, modes)
    yield from jump_cases()
    yield from relative_jumps(BRANCHES)


def tarn_source(lines):
    return " .PROC %s\n" % PROC + "".join(l + "\n" for l in lines) + "LATER = 16'20\n"


def oracle_source(lines):
    return "\t.org 0\n" + "".join(l + "\n" for l in lines) + "LATER = $20\n"


LINKER_CONFIG = """MEMORY { ALL: start = 0, size = $10000, file = %O; }
SEGMENTS { CODE: load = ALL, type = rw; }
"""


ORACLE_SOURCE_NAME = "oracle.s"


def oracle_assemble(source_name, cpu=()):
    """The command that only assembles a source (for the benchmark)."""
    return ["ca65", *cpu, "-o", "oracle.o", source_name]


def oracle_binary(source, work, cpu=()):
    """Assembles with ca65 (for the processor of the options CPU), links
    with ld65 and returns the bytes from address 0."""
    work = pathlib.Path(work)
    (work / "oracle.s").write_text(source)
    (work / "oracle.cfg").write_text(LINKER_CONFIG)
    (work / "oracle.bin").unlink(missing_ok=True)
    subprocess.run(["ca65", *cpu, "-o", str(work / "oracle.o"), str(work / "oracle.s")], check=True,
                   stderr=subprocess.DEVNULL)
    subprocess.run(["ld65", "-C", str(work / "oracle.cfg"), "-o", str(work / "oracle.bin"),
                    str(work / "oracle.o")], check=True)
    return (work / "oracle.bin").read_bytes()
