"""The Motorola 68HC08 (CPU08) instruction set as the oracle test generator
sees it: every mnemonic in each of its addressing modes, and how one operand
is written for tarn (Motorola's syntax) and for the oracle (sdas6808, which
wants *dd for the direct page, ,s for the stack pointer and #n for the bit
number of BSET and the like)."""

import itertools

from isa_common import branch_distances, ghex, relative_jumps, sdas_binary, zhex

PROC = "HC08"

INHERENT = """ASLA ASLX ASRA ASRX CLC CLI CLRA CLRH CLRX COMA COMX DAA DECA DECX DIV
INCA INCX LSLA LSLX LSRA LSRX MUL NEGA NEGX NOP NSA PSHA PSHH PSHX PULA PULH PULX
ROLA ROLX RORA RORX RSP RTI RTS SEC SEI STOP SWI TAP TAX TPA TSTA TSTX TSX TXA TXS
WAIT""".split()
BRANCHES = """BCC BCS BEQ BGE BGT BHCC BHCS BHI BHS BIH BIL BLE BLO BLS BLT BMC BMI
BMS BNE BPL BRA BRN BSR DBNZA DBNZX""".split()
ALU = "ADC ADD AND BIT CMP CPX EOR LDA LDX ORA SBC SUB".split()
STORE = "STA STX".split()
JUMP = "JMP JSR".split()
READ_MODIFY_WRITE = "ASL ASR CLR COM DEC INC LSL LSR NEG ROL ROR TST".split()

BYTE_VALUES = [0, 1, 0x7F, 0x80, 0xFF]
WORD_VALUES = [0x100, 0x1234, 0x8000, 0xFFFF]
SIGNED_BYTES = [-1, -128]
WORD_IMMEDIATES = [0, 1, 0x7FFF, 0x8000, 0xFFFF, -1, -32768]


def line(mnemonic, ours, theirs):
    return " %s %s" % (mnemonic, ours), "\t%s %s" % (mnemonic.lower(), theirs)


def memory(m, immediate, stack):
    if immediate:
        for v in BYTE_VALUES + SIGNED_BYTES:
            yield line(m, "#" + zhex(v), "#" + ghex(v))
    for v in BYTE_VALUES:
        yield line(m, zhex(v), "*" + ghex(v))
    for v in WORD_VALUES:
        yield line(m, zhex(v), ghex(v))
    # a forward reference is extended even when its value is small
    yield line(m, "LATER", "LATER")
    yield line(m, ",X", ",x")
    for register, theirs in [("X", "x")] + ([("SP", "s")] if stack else []):
        for v in BYTE_VALUES + WORD_VALUES:
            yield line(m, "%s,%s" % (zhex(v), register), "%s,%s" % (ghex(v), theirs))


def read_modify_write(m):
    for v in BYTE_VALUES:
        yield line(m, zhex(v), "*" + ghex(v))
    yield line(m, "LATER", "*LATER")
    yield line(m, ",X", ",x")
    for v in BYTE_VALUES:
        yield line(m, zhex(v) + ",X", ghex(v) + ",x")
        yield line(m, zhex(v) + ",SP", ghex(v) + ",s")


def branching(labels, m, ours, theirs, size):
    """The operands OURS and THEIRS, then a branch to both ends of its reach
    from an instruction of SIZE bytes."""
    for d in branch_distances(size):
        label = next(labels)
        yield ("%s: %s %s%s%+d" % (label, m, ours, label, d),
               "%s:\t%s %s%s%+d" % (label, m.lower(), theirs, label, d))


def loops(labels):
    for m, index in (("CBEQ", ("X+", "x+")), ("DBNZ", ("X", "x"))):
        for v in (0, 0xFF):
            yield from branching(labels, m, zhex(v) + ",", "*%s," % ghex(v), 3)
            yield from branching(labels, m, "%s,%s," % (zhex(v), index[0]), "%s,%s," % (ghex(v), index[1]), 3)
            yield from branching(labels, m, "%s,SP," % zhex(v), "%s,s," % ghex(v), 4)
        yield from branching(labels, m, ",%s," % index[0], ",%s," % index[1], 2)
    for m in ("CBEQA", "CBEQX"):
        for v in BYTE_VALUES + SIGNED_BYTES:
            yield from branching(labels, m, "#%s," % zhex(v), "#%s," % ghex(v), 3)
    for m in ("BRSET", "BRCLR"):
        for bit in range(8):
            for v in (0, 0xFF):
                yield from branching(labels, m, "%d,%s," % (bit, zhex(v)), "#%d,*%s," % (bit, ghex(v)), 3)


def cases():
    """(tarn line, oracle line) pairs, one instruction each."""
    labels = ("F%d" % i for i in itertools.count())
    for m in INHERENT:
        yield " %s" % m, "\t%s" % m.lower()
    yield from relative_jumps(BRANCHES)
    for m in ALU:
        yield from memory(m, True, True)
    for m in STORE:
        yield from memory(m, False, True)
    for m in JUMP:
        yield from memory(m, False, False)
    for m in READ_MODIFY_WRITE:
        yield from read_modify_write(m)
    yield from loops(labels)
    for m in ("BSET", "BCLR"):
        for bit in range(8):
            for v in (0, 0x80, 0xFF):
                yield line(m, "%d,%s" % (bit, zhex(v)), "#%d,*%s" % (bit, ghex(v)))
    for m in ("LDHX", "CPHX"):
        for v in WORD_IMMEDIATES:
            yield line(m, "#" + zhex(v), "#" + ghex(v))
    for m in ("LDHX", "CPHX", "STHX"):
        for v in BYTE_VALUES:
            yield line(m, zhex(v), "*" + ghex(v))
    for m in ("AIS", "AIX"):
        for v in (0, 1, 0x7F, -1, -128):
            yield line(m, "#" + zhex(v), "#" + ghex(v))
    for v in (0, 0xFF):
        yield line("MOV", "%s,16'34" % zhex(v), "*%s,*0x34" % ghex(v))
        yield line("MOV", "16'12,%s" % zhex(v), "*0x12,*%s" % ghex(v))
        yield line("MOV", "%s,X+" % zhex(v), "*%s,x+" % ghex(v))
        yield line("MOV", "X+,%s" % zhex(v), ",x+,*%s" % ghex(v))
        yield line("MOV", "#%s,16'34" % zhex(v), "#%s,*0x34" % ghex(v))
        yield line("MOV", "#16'12,%s" % zhex(v), "#0x12,*%s" % ghex(v))
    yield line("MOV", "#-1,16'34", "#-1,*0x34")
    # blanks after the commas, lower case
    yield " lda 16'12, x", "\tlda 0x12,x"
    yield " brset 3, 16'12, APC+3", "\tbrset #3,*0x12,.+3"


def tarn_source(lines):
    return " .PROC %s\n" % PROC + "".join(l + "\n" for l in lines) + "LATER = 16'20\n"


def oracle_source(lines):
    return "\t.area CODE (ABS)\n\t.org 0\n" + "".join(l + "\n" for l in lines) + "LATER = 0x20\n"


ORACLE_SOURCE_NAME = "oracle.s"


def oracle_assemble(source_name):
    """The command that only assembles a source (for the benchmark)."""
    return ["sdas6808", "-o", "oracle.rel", source_name]


def oracle_binary(source, work):
    return sdas_binary("sdas6808", "sdld6808", source, work)
