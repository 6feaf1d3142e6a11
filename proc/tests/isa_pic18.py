"""The PIC18F452's instruction set as the oracle test generator sees it:
every mnemonic with its operand forms at the edges of their fields, and
how they are written for tarn and for the oracle (gpasm, whose default
radix is hexadecimal and which knows neither ACCESS, BANKED nor FAST
without Microchip's include file: 0 and 1 stand for them)."""

import itertools

from isa_common import gpasm_binary, ghex, instruction, number, zhex

PROC = "PIC18"

INHERENT = "CLRWDT DAW NOP POP PUSH RESET SLEEP".split()
FILE_DA = """ADDWF ADDWFC ANDWF COMF DECF DECFSZ DCFSNZ INCF INCFSZ INFSNZ IORWF MOVF
RLCF RLNCF RRCF RRNCF SUBFWB SUBWF SUBWFB SWAPF XORWF""".split()
FILE_A = "CLRF CPFSEQ CPFSGT CPFSLT MOVWF MULWF NEGF SETF TSTFSZ".split()
BIT_FILE = "BCF BSF BTFSC BTFSS BTG".split()
LITERAL8 = "ADDLW ANDLW IORLW MOVLW MULLW RETLW SUBLW XORLW".split()
BRANCHES = "BC BN BNC BNN BNOV BNZ BOV BZ".split()

# the access bank's two ends, bank 0 above it, the last bank below the SFRs
REGISTERS = [0, 1, 0x7F, 0x80, 0xFF, 0x100, 0xF7F, 0xF80, 0xFFF]
DESTINATIONS = [("W", "w"), ("F", "f"), ("0", "0"), ("1", "1")]
ACCESS = [("0", "0"), ("1", "1"), ("ACCESS", "0"), ("BANKED", "1")]
LITERALS = [0, 1, 0x7F, 0x80, 0xFF, -1, -128]
ADDRESSES = [0, 2, 0xFE, 0x100, 0x1234, 0xFFFE, 0x10000, 0x1FFFFE]


def cases():
    """(tarn line, oracle line) pairs, one instruction each."""
    labels = ("Q%d" % i for i in itertools.count())
    for m in INHERENT:
        yield " %s" % m, "\t%s" % m.lower()
    for m in FILE_DA:
        for f in REGISTERS:
            yield instruction(m, number(f))
            for d in DESTINATIONS:
                yield instruction(m, number(f), d)
        for a in ACCESS:
            yield instruction(m, number(0x12), ("W", "w"), a)
            yield instruction(m, number(0x812), ("F", "f"), a)
    for m in FILE_A:
        for f in REGISTERS:
            yield instruction(m, number(f))
        for a in ACCESS:
            yield instruction(m, number(0x34), a)
    for m in BIT_FILE:
        for f in REGISTERS:
            for b in range(8):
                yield instruction(m, number(f), number(b))
        for a in ACCESS:
            yield instruction(m, number(0x80), number(5), a)
    for s in (0, 0x123, 0xF8A, 0xFFF):
        for d in (0, 0x123, 0xF8A, 0xFFC):
            yield instruction("MOVFF", number(s), number(d))
    for f in range(3):
        for k in (0, 0x80, 0x123, 0xFFF):
            yield instruction("LFSR", number(f), number(k))
    for m in LITERAL8:
        for k in LITERALS:
            yield instruction(m, number(k))
    for k in range(16):
        yield instruction("MOVLB", number(k))
    for m in ("RETURN", "RETFIE"):
        yield instruction(m)
        for s in (("0", "0"), ("1", "1"), ("FAST", "1")):
            yield instruction(m, s)
    for m in ("TBLRD", "TBLWT"):
        for form in ("*", "*+", "*-", "+*"):
            yield " %s%s" % (m, form), "\t%s%s" % (m.lower(), form)
    for m in ("GOTO", "CALL"):
        for k in ADDRESSES:
            yield instruction(m, number(k))
        yield instruction(m, ("LATER", "LATER"))
    for s in (("0", "0"), ("1", "1"), ("FAST", "1")):
        yield instruction("CALL", number(0x1234), s)
    for m, reach in [(b, 256) for b in BRANCHES] + [("BRA", 2048), ("RCALL", 2048)]:
        for d in (2, 2 - reach, reach, 0):
            label = next(labels)
            sign = "-" if d < 0 else "+"
            yield ("%s: %s %s%s%s" % (label, m, label, sign, zhex(abs(d))),
                   "%s:\t%s %s%s%s" % (label, m.lower(), label, sign, ghex(abs(d))))
    # The byte order of data does not change that of instructions.
    yield " .LAYOUT MSBFIRST", ""
    yield instruction("GOTO", number(0x1234))
    yield instruction("MOVFF", number(0x123), number(0xF8A))
    yield instruction("LFSR", number(1), number(0xABC))
    yield instruction("ADDWF", number(0x812), ("W", "w"))
    yield "Q9999: BRA Q9999-16'7FE", "Q9999:\tbra Q9999-0x7FE"
    yield " .LAYOUT DEFFIRST", ""
    # blanks after the commas, lower case
    yield " addwf 16'12, w, banked", "\taddwf 0x12, w, 1"
    yield " bsf 16'F81, 3", "\tbsf 0xF81, 3"


def tarn_source(lines):
    return " .PROC %s\n" % PROC + "".join(l + "\n" for l in lines) + "LATER = 16'20\n"


def oracle_source(lines):
    return ("\tprocessor p18f452\n\torg 0\n" + "".join(l + "\n" for l in lines)
            + "LATER equ 0x20\n\tend\n")


ORACLE_SOURCE_NAME = "oracle.asm"


def oracle_assemble(source_name):
    """The command that only assembles a source (for the benchmark)."""
    return ["gpasm", "-p", "p18f452", "-w", "2", "-c", "-o", "oracle.o", source_name]


def oracle_binary(source, work):
    return gpasm_binary("p18f452", source, work)
