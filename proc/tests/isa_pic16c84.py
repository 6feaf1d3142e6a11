"""The PIC16C84 (14-bit mid-range core) instruction set as the oracle test
generator sees it: every mnemonic with its operand forms, and how one
operand is written for tarn and for the oracle (gpasm, Intel Hex with
byte addresses, each instruction word least significant byte first)."""


from isa_common import gpasm_binary, instruction, number

PROC = "PIC16C84"

INHERENT = "NOP CLRW CLRWDT OPTION RETFIE RETURN SLEEP".split()
FILE_DESTINATION = """ADDWF ANDWF COMF DECF DECFSZ INCF INCFSZ IORWF MOVF RLF RRF
SUBWF SWAPF XORWF""".split()
FILE = "CLRF MOVWF".split()
BIT_FILE = "BCF BSF BTFSC BTFSS".split()
LITERAL8 = "ADDLW ANDLW IORLW MOVLW RETLW SUBLW XORLW".split()
ADDRESS = "CALL GOTO".split()

# file registers of all four banks: the instruction holds the low 7 bits
REGISTERS = [0, 1, 0x0C, 0x7F, 0x80, 0x86, 0xFF, 0x100, 0x1FF]
DESTINATIONS = [None, "W", "F", "0", "1"]
BITS = [0, 1, 2, 3, 4, 7]
LITERALS = [0, 1, 0x7F, 0x80, 0xFF, -1, -128]
ADDRESSES = [0, 1, 0xFF, 0x100, 0x3FF, 0x400, 0x7FF]


def cases():
    """(tarn line, oracle line) pairs, one instruction word each."""
    for m in INHERENT:
        yield " %s" % m, "\t%s" % m.lower()
    for m in FILE_DESTINATION:
        for f in REGISTERS:
            for d in DESTINATIONS:
                yield instruction(m, number(f), *([] if d is None else [(d, d.lower())]))
    for m in FILE:
        for f in REGISTERS:
            yield instruction(m, number(f))
    for m in BIT_FILE:
        for f in REGISTERS:
            for b in BITS:
                yield instruction(m, number(f), number(b))
    for m in LITERAL8:
        for k in LITERALS:
            yield instruction(m, number(k))
        yield instruction(m, ('"A"', "'A'"))
    for m in ADDRESS:
        for a in ADDRESSES:
            yield instruction(m, number(a))
        yield instruction(m, ("LATER", "LATER"))
    for f in (5, 6, 7):
        yield instruction("TRIS", number(f))
    # The byte order of data does not change that of instructions.
    yield " .LAYOUT MSBFIRST", ""
    yield instruction("GOTO", number(0x7FF))
    yield instruction("CALL", number(0x123))
    yield instruction("BSF", number(0x1FF), number(7))
    yield instruction("ADDWF", number(0x7F), ("F", "f"))
    yield instruction("MOVLW", number(0xA5))
    yield " .LAYOUT DEFFIRST", ""
    # Forward references: a name defined after its use.
    later = ("LATER", "LATER")
    yield instruction("MOVWF", later)
    yield instruction("ADDWF", later, ("W", "w"))
    yield instruction("BSF", later, number(1))
    yield instruction("MOVLW", later)
    # blanks around the comma, lower case
    yield " addwf 16'0C , w", "\taddwf 0x0C,w"
    yield " bsf 3, 5", "\tbsf 3,5"


def tarn_source(lines):
    return " .PROC %s\n" % PROC + "".join(l + "\n" for l in lines) + "LATER = 16'20\n"


def oracle_source(lines):
    return "\tprocessor p16c84\n\torg 0\n" + "".join(l + "\n" for l in lines) + "LATER equ 0x20\n\tend\n"


ORACLE_SOURCE_NAME = "oracle.asm"

# For the benchmark: every repetition of the cases starts at address 0 in
# tarn, where the 11-bit jump fields reach their targets; gpasm assembles
# the long source as one relocatable section.
BENCH_RESET = (" .LOC 0", None)


def bench_oracle_source(lines):
    return "\tprocessor p16c84\n\tcode\n" + "".join(l + "\n" for l in lines) + "LATER equ 0x20\n\tend\n"


def oracle_assemble(source_name):
    """The command that only assembles a source (for the benchmark)."""
    return ["gpasm", "-p", "p16c84", "-w", "2", "-c", "-o", "oracle.o", source_name]


def oracle_binary(source, work):
    return gpasm_binary("p16c84", source, work)
