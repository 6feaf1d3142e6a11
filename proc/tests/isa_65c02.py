"""The 65C02 instruction set as the oracle test generator sees it: the
6502's (isa_6502) with the CMOS additions and the bit instructions, written
for ca65 --cpu 65c02 as the 6502's are for ca65."""

import itertools

import isa_6502
from isa_6502 import BYTE_VALUES, chex, jump_cases, memory_cases, oracle_source, ORACLE_SOURCE_NAME
from isa_common import relative_jumps, zhex

PROC = "65C02"
CPU = ["--cpu", "65c02"]

IMPLIED = isa_6502.IMPLIED + "PHX PHY PLX PLY WAI STP".split()
BRANCHES = isa_6502.BRANCHES + ["BRA"]

MODES = dict(isa_6502.MODES)
for m in "ADC AND CMP EOR LDA ORA SBC STA".split():
    MODES[m] = MODES[m] | {"zpind"}
for m in "DEC INC".split():
    MODES[m] = MODES[m] | {"acc"}
MODES["BIT"] = {"imm", "zp", "zpx", "absx"}
MODES["STZ"] = {"zp", "zpx", "absx"}
MODES["TRB"] = MODES["TSB"] = {"zp"}


def bit_branches():
    """BBRn and BBSn: a zero page byte and a branch whose distance counts
    from the end of the 3-byte instruction, to both ends of its reach."""
    labels = ("F%d" % i for i in itertools.count())
    for m in ("BBR", "BBS"):
        for bit in range(8):
            for zp in (0, 0xFF):
                for d in (3, -125, 130, 0):
                    label = next(labels)
                    yield ("%s: %s%d %s,%s%+d" % (label, m, bit, zhex(zp), label, d),
                           "%s:\t%s%d %s,%s%+d" % (label, m.lower(), bit, chex(zp), label, d))
        label = next(labels)
        yield ("%s: %s0 LATER,%s" % (label, m, label), "%s:\t%s0 LATER,%s" % (label, m.lower(), label))


def cases():
    """(tarn line, oracle line) pairs, one instruction each."""
    for m in IMPLIED:
        yield " %s" % m, "\t%s" % m.lower()
    for m, modes in sorted(MODES.items()):
        yield from memory_cases(m, modes)
    yield from jump_cases()
    for v in BYTE_VALUES + isa_6502.WORD_VALUES:
        yield " JMP (%s,X)" % zhex(v), "\tjmp (%s,x)" % chex(v)
    yield from relative_jumps(BRANCHES)
    for m in ("RMB", "SMB"):
        for bit in range(8):
            for zp in BYTE_VALUES:
                yield " %s%d %s" % (m, bit, zhex(zp)), "\t%s%d %s" % (m.lower(), bit, chex(zp))
        yield " %s7 LATER" % m, "\t%s7 LATER" % m.lower()
    yield from bit_branches()


def tarn_source(lines):
    return " .PROC %s\n" % PROC + "".join(l + "\n" for l in lines) + "LATER = 16'20\n"


def oracle_assemble(source_name):
    return isa_6502.oracle_assemble(source_name, CPU)


def oracle_binary(source, work):
    return isa_6502.oracle_binary(source, work, CPU)
