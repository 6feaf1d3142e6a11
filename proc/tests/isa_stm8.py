"""The STM8 instruction set as the oracle test generator sees it: every
mnemonic in each of its addressing modes, written in ST's syntax for tarn;
the oracle (sdasstm8) reads the same operands with C numbers, in lower
case, but RLWA and RRWA without their ",A"."""

import itertools
import re

from isa_common import branch_distances, sdas_binary, zhex

PROC = "STM8"

INHERENT = "BREAK CCF HALT IRET NOP RCF RET RETF RIM RVF SCF SIM TRAP WFE WFI".split()
BRANCHES = """JRA JRC JREQ JRF JRMI JRNC JRNE JRNV JRPL JRSGE JRSGT JRSLE JRSLT JRT
JRUGE JRUGT JRULE JRULT JRV CALLR""".split()
BRANCHES_90 = "JRH JRIH JRIL JRM JRNH JRNM".split()
ALU = "ADC ADD AND BCP CP OR SBC SUB XOR".split()
READ_MODIFY_WRITE = "CLR CPL DEC INC NEG RLC RRC SLA SLL SRA SRL SWAP TNZ".split()
WORD_REGISTER = """CLRW CPLW DECW INCW NEGW RLCW RRCW SLAW SLLW SRAW SRLW SWAPW TNZW
PUSHW POPW""".split()

SHORTS = [0, 1, 0x7F, 0x80, 0xFF]
LONGS = [0x100, 0x1234, 0xFFFF]
BYTES = [0, 1, 0x7F, 0x80, 0xFF, -1, -128]
WORDS = [0, 1, 0x7F, 0x100, 0x7FFF, 0x8000, 0xFFFF, -1, -32768]
EXTENDED = [0, 0x12, 0x1234, 0x123456, 0xFFFFFF]

# A mode: the operand's text and the values it is written with.
MODE_TEXT = {
    "imm8": ("#%s", BYTES), "imm16": ("#%s", WORDS),
    "short": ("%s", SHORTS), "long": ("%s", LONGS),
    "x0": ("(X)", [None]), "xs": ("(%s,X)", SHORTS), "xl": ("(%s,X)", LONGS),
    "y0": ("(Y)", [None]), "ys": ("(%s,Y)", SHORTS), "yl": ("(%s,Y)", LONGS),
    "sp": ("(%s,SP)", SHORTS),
    "ps": ("[%s]", SHORTS), "pl": ("[%s]", LONGS),
    "pxs": ("([%s],X)", SHORTS), "pxl": ("([%s],X)", LONGS), "pys": ("([%s],Y)", SHORTS),
}
EVERY = ["short", "long", "x0", "xs", "xl", "y0", "ys", "yl", "sp", "ps", "pl", "pxs", "pxl", "pys"]


def operands(modes):
    """The operand texts of a set of modes; where a short form is missing
    its values take the long form (JP 16'12 is JP 16'0012)."""
    for mode in modes:
        text, values = MODE_TEXT[mode]
        for v in values:
            yield text if v is None else text % zhex(v)
    if "long" in modes and "short" not in modes:
        for v in SHORTS:
            yield zhex(v)
    # a forward reference takes the long form
    if "long" in modes:
        yield "LATER"


def theirs(text):
    # the labels keep their case: the benchmark renames them
    text = re.sub(r"\bq(\d+)", r"Q\1", re.sub(r"16'([0-9A-F]+)", r"0x\1", text).lower())
    return re.sub(r"\b(r[lr]wa [xy]),a$", r"\1", text)


def line(text):
    return " " + text, "\t" + theirs(text)


def memory_cases():
    for m in ALU:
        for o in operands(["imm8"] + EVERY):
            yield line("%s A,%s" % (m, o))
    for o in operands(["imm8"] + EVERY):
        yield line("LD A,%s" % o)
    for o in operands(EVERY):
        yield line("LD %s,A" % o)
    for r in ("XL", "XH", "YL", "YH"):
        yield line("LD A,%s" % r)
        yield line("LD %s,A" % r)
    for o in operands(["imm16", "short", "long", "x0", "xs", "xl", "sp", "ps", "pl", "pxs", "pxl"]):
        yield line("LDW X,%s" % o)
    for o in operands(["imm16", "short", "long", "y0", "ys", "yl", "sp", "ps", "pys"]):
        yield line("LDW Y,%s" % o)
    for o in operands(["short", "long", "y0", "ys", "yl", "sp", "ps", "pl", "pys"]):
        yield line("LDW %s,X" % o)
    for o in operands(["short", "long", "x0", "xs", "xl", "sp", "ps", "pxs", "pxl"]):
        yield line("LDW %s,Y" % o)
    for pair in ("X,Y", "Y,X", "X,SP", "Y,SP", "SP,X", "SP,Y"):
        yield line("LDW " + pair)
    for o in operands(["imm16", "short", "long", "y0", "ys", "yl", "sp", "ps", "pl", "pys"]):
        yield line("CPW X,%s" % o)
    for o in operands(["imm16", "short", "long", "x0", "xs", "xl", "ps", "pxs", "pxl"]):
        yield line("CPW Y,%s" % o)
    for m in ("JP", "CALL"):
        for o in operands([x for x in EVERY if x not in ("short", "sp")]):
            yield line("%s %s" % (m, o))
    for m in READ_MODIFY_WRITE:
        yield line("%s A" % m)
        for o in operands(EVERY):
            yield line("%s %s" % (m, o))


def other_cases():
    for m in WORD_REGISTER:
        yield line("%s X" % m)
        yield line("%s Y" % m)
    for m in ("MUL", "DIV", "RLWA", "RRWA"):
        yield line("%s X,A" % m)
        yield line("%s Y,A" % m)
    yield line("RLWA X")
    yield line("RRWA Y")
    yield line("DIVW X,Y")
    yield line("EXGW X,Y")
    for o in ["XL", "YL"] + list(operands(["long"])):
        yield line("EXG A,%s" % o)
    for o in ["A", "CC"] + list(operands(["imm8", "long"])):
        yield line("PUSH %s" % o)
    for o in ["A", "CC"] + list(operands(["long"])):
        yield line("POP %s" % o)
    for m in ("ADDW", "SUBW"):
        for r in "XY":
            for o in operands(["imm16", "long", "sp"]):
                yield line("%s %s,%s" % (m, r, o))
    for o in operands(["imm8"]):
        yield line("ADDW SP,%s" % o)
        yield line("SUB SP,%s" % o)
    for d in SHORTS[::2] + LONGS[1:2] + ["LATER"]:
        d = d if isinstance(d, str) else zhex(d)
        for s in ["#16'5", "#-16'1", "#16'FF"] + [zhex(v) for v in SHORTS[::2] + LONGS[1:2]] + ["LATER"]:
            yield line("MOV %s,%s" % (d, s))
    for m in ("BSET", "BRES", "BCPL", "BCCM"):
        for o in operands(["long"]):
            for bit in (0, 7):
                yield line("%s %s,#%d" % (m, o, bit))
        for bit in range(8):
            yield line("%s 16'5000,#%d" % (m, bit))
    for m in ("INT", "JPF", "CALLF"):
        for v in EXTENDED:
            yield line("%s %s" % (m, zhex(v)))
    for m in ("JPF", "CALLF"):
        for v in SHORTS + LONGS:
            yield line("%s [%s]" % (m, zhex(v)))
    for v in EXTENDED:
        for form in ("%s", "(%s,X)", "(%s,Y)"):
            yield line("LDF A," + form % zhex(v))
            yield line("LDF %s,A" % (form % zhex(v)))
    for v in SHORTS + LONGS:
        for form in ("[%s]", "([%s],X)", "([%s],Y)"):
            yield line("LDF A," + form % zhex(v))
            yield line("LDF %s,A" % (form % zhex(v)))


def branches():
    labels = ("Q%d" % i for i in itertools.count())

    def to(m, operand, size):
        for d in branch_distances(size):
            label = next(labels)
            yield line("%s: %s %s%s%+d" % (label, m, operand, label, d))
    for m in BRANCHES:
        yield from to(m, "", 2)
    for m in BRANCHES_90:
        yield from to(m, "", 3)
    for m in ("BTJT", "BTJF"):
        for bit in range(8):
            yield from to(m, "16'5000,#%d," % bit, 5)
        yield from to(m, "16'12,#0,", 5)


def cases():
    """(tarn line, oracle line) pairs, one instruction each."""
    for m in INHERENT:
        yield line(m)
    yield from memory_cases()
    yield from other_cases()
    yield from branches()
    # lower case, a blank after the comma
    yield " ld a, (16'12,x)", "\tld a,(0x12,x)"
    yield " ldw (16'12,sp), y", "\tldw (0x12,sp),y"


def tarn_source(lines):
    return " .PROC %s\n" % PROC + "".join(l + "\n" for l in lines) + "LATER = 16'1234\n"


def oracle_source(lines):
    return "\t.area CODE (ABS)\n\t.org 0\n" + "".join(l + "\n" for l in lines) + "later = 0x1234\n"


ORACLE_SOURCE_NAME = "oracle.s"


def oracle_assemble(source_name):
    """The command that only assembles a source (for the benchmark)."""
    return ["sdasstm8", "-o", "oracle.rel", source_name]


def oracle_binary(source, work):
    return sdas_binary("sdasstm8", "sdldstm8", source, work)
