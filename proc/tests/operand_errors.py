#!/usr/bin/env python3
"""Operand errors of each processor description: the message code on the
right line, and the instruction still taking its place.

  operand_errors.py TARN PRODIR WORKDIR [PROC...]

For each processor (all of CASES without PROC arguments) one source is
assembled: the cases, one a line, then the definitions of DEFINITIONS
(names used before their definition are forward references). The console
error lines "T.ASM line:col code" must name exactly the expected codes on
the expected lines, and the listing addresses must advance by the expected
number of memory units on each line. Exit status 0 when every case holds.

A case is (source line, expected code or None, memory units or None for
a line that is no instruction, such as a .LOC). The codes
follow the operand rules of the descriptions: a value outside its field is
21, a register or operand form the instruction does not have is 41, a
missing comma is 42, a missing expression is 6, an unknown name is 31, a
plain number as a branch target is 32."""
import os
import pathlib
import re
import subprocess
import sys

DEFINITIONS = {
    "8051": ["LATE = 300", "LATE_BYTE = 16'31", "FAR = 16'1000"],
    "PIC16C84": ["LATE = 16'800", "LATE_FILE = 16'200"],
}

CASES = {
    "HC11": [
        (" LDAA #300", 21, 2),
        (" LDAA #", 6, 2),
        (" LDD #16'10000", 21, 3),
        (" LDAA", 6, 3),
        (" STAA #5", 41, 3),  # the pending 6 is not reported: the end test fails first
        (" LDAA 300,X", 21, 2),
        (" LDAA 16'12,Z", 41, 2),
        (" LDAA 16'12,Y Q", 41, 3),
        (" INX 5", 41, 1),
        (" XGDY X", 41, 2),
        (" BNE APC+300", 21, 2),
        (" BNE", 6, 2),
        (" BSET 300,1", 21, 3),
        (" BSET 16'12", 42, 3),
        (" BRSET 16'12,16'55", 42, 4),
        (" BRSET 5,Y,1", 42, 5),
    ],
    "6502": [
        # out of range
        (" LDA #300", 21, 2),
        (" LDA #-129", 21, 2),
        (" CPY #16'100", 21, 2),
        (" LDA 16'10000", 21, 3),
        (" STY 16'1234,X", 21, 2),       # zero page,X only
        (" STX 16'100,Y", 21, 2),        # zero page,Y only
        (" LDA (16'100),Y", 21, 2),
        (" LDA (16'100,X)", 21, 2),
        (" JMP (16'10000)", 21, 3),
        (" JSR 16'10000", 21, 3),
        (" BNE APC+200", 21, 2),
        (" BEQ APC-127", 21, 2),
        # wrong register or mode
        (" LDA (16'12),X", 41, 2),
        (" LDA (16'12,Y)", 41, 2),
        (" LDX 16'12,X", 41, 2),
        (" STA 16'12,Z", 41, 2),
        (" ASL Y", 31, 3),
        (" INC A", 31, 3),               # no INC A on the 6502
        (" NOP 5", 41, 1),
        (" LDX (16'12)", 41, 3),         # no indirect mode
        (" JSR (16'1234)", 41, 3),
        # missing operand or part of it
        (" LDA", 6, 3),
        (" LDA #", 6, 2),
        (" BNE", 6, 2),
        (" LDA 16'12,", 41, 2),
        (" LDA (16'12", 41, 2),
        (" JMP (16'1234", 41, 3),
    ],
    "65C02": [
        (" LDA (16'100)", 21, 2),
        (" BBR0 300,APC+3", 21, 3),
        (" RMB0 16'100", 21, 2),
        # BBR and BBS reach from 128 back to 127 ahead of their end
        ("C1: BBR0 16'12,C1+131", 21, 3),
        ("C2: BBS7 16'12,C2-126", 21, 3),
        (" BRA APC+200", 21, 2),
        (" JMP (16'10000,X)", 21, 3),
        # modes the CMOS additions do not have
        (" STA (16'12),X", 41, 2),
        (" STZ #5", 41, 3),
        (" STZ 16'12,Y", 41, 2),
        (" STZ 16'1234,Y", 41, 3),
        (" STZ (16'12)", 41, 3),
        (" TRB 16'12,X", 41, 2),
        (" TSB #1", 41, 3),
        (" BIT (16'12)", 41, 3),
        (" BIT 16'12,Y", 41, 2),
        (" JMP (16'12,Y)", 41, 3),
        (" INC 16'12,Y", 41, 2),
        (" DEC (16'12)", 41, 3),
        (" LDX (16'12)", 41, 3),
        (" WAI 5", 41, 1),
        (" PHX A", 41, 1),
        # missing parts
        (" BBS7 16'12", 42, 3),
        (" BBR0 16'12,", 6, 3),
        (" SMB1", 6, 2),
    ],
    "HC08": [
        # values outside their fields (sdas6808 takes the first four and
        # INC 16'100,X / 16'100,SP, truncating the value)
        (" LDA #300", 21, 2),
        (" LDA #-129", 21, 2),
        (" LDA 16'10000", 21, 3),
        (" LDA 16'10000,X", 21, 3),
        (" LDHX #16'10000", 21, 3),
        (" INC 16'100,X", 21, 2),
        (" INC 16'100,SP", 21, 3),
        (" AIS #128", 21, 2),
        (" AIX #-129", 21, 2),
        (" LDHX 16'100", 21, 2),
        (" INC 16'100", 21, 2),
        (" INC 16'1234", 21, 2),          # direct only: no extended form
        (" BSET 8,16'12", 21, 2),
        (" BSET 3,16'100", 21, 2),
        (" MOV 16'12,16'100", 21, 3),
        # branches out of reach, counted from the end of the instruction
        (" BNE APC+130", 21, 2),
        (" BRSET 3,16'12,APC+131", 21, 3),
        (" CBEQ 16'12,SP,APC-125", 21, 4),
        # modes the instruction does not have
        (" STA #5", 41, 3),
        (" INC #5", 41, 2),
        (" STHX #5", 41, 2),
        (" JMP 16'12,SP", 41, 2),
        (" LDA ,Y", 41, 1),
        (" LDA 16'12,Y", 41, 2),
        (" LDHX 16'12,X", 41, 2),
        (" CBEQ 16'12,X,APC", 41, 3),     # CBEQ indexes X+, DBNZ X
        (" CBEQ ,X,APC", 41, 2),
        (" DBNZ 16'12,X+,APC", 42, 3),
        (" CBEQA 5,APC", 41, 3),
        (" AIS 5", 41, 2),
        (" NOP 5", 41, 1),
        # missing operands and commas
        (" LDA", 6, 3),
        (" LDA 16'12,", 41, 2),
        (" BSET 3", 42, 2),
        (" BRSET 3,16'12", 42, 3),
        (" CBEQ 16'12", 42, 3),
        (" MOV X+,X+", 6, 2),
    ],
    "STM8": [
        # values outside their fields (sdasstm8 takes all of these,
        # truncating the value)
        (" LD A,#300", 21, 2),
        (" LD A,#-129", 21, 2),
        (" LD A,16'10000", 21, 3),
        (" LD A,(16'10000,X)", 21, 3),
        (" LD A,(16'100,SP)", 21, 2),
        (" LD A,([16'100],Y)", 21, 3),   # ([ptr],Y) has short pointers only
        (" LD A,([16'1234],Y)", 21, 3),
        (" LDW X,#16'10000", 21, 3),
        (" LDW Y,[16'100]", 21, 3),
        (" LDW Y,[16'1234]", 21, 3),
        (" ADDW SP,#256", 21, 2),
        (" INT 16'1000000", 21, 4),
        (" LDF A,(16'1000000,X)", 21, 4),
        (" BSET 16'5000,#8", 21, 4),
        (" MOV 16'12,#300", 21, 4),
        # branches out of reach: JRH counts from the end of its 3 bytes, BTJT of 5
        (" JRA APC+130", 21, 2),
        (" JRH APC-126", 21, 3),          # sdasstm8 takes this one
        (" BTJT 16'5000,#3,APC+133", 21, 5),
        # modes the instruction does not have (sdasstm8 takes the first two)
        (" LDW [16'1234],Y", 41, 4),
        (" ADDW SP,(16'12,SP)", 41, 2),
        (" LDW X,(Y)", 41, 1),
        (" LDW Y,(X)", 41, 1),
        (" LDW (X),X", 41, 1),
        (" LDW Y,([16'12],X)", 41, 1),
        (" CPW Y,(16'12,SP)", 41, 1),
        (" CPW X,(X)", 41, 1),
        (" JP (16'12,SP)", 41, 1),
        (" JP #5", 41, 3),
        (" CLR #5", 41, 4),
        (" LD (16'12,SP),#5", 41, 2),
        (" LD A,#5,X", 41, 2),
        (" LDF A,(X)", 41, 1),
        (" LDW SP,#5", 41, 1),
        (" EXG X,A", 41, 1),
        (" POP #5", 41, 3),
        (" ADDW Y,(X)", 41, 1),
        (" SUBW SP,#5", 41, 1),
        (" MUL A,X", 41, 1),
        (" DIVW Y,X", 41, 1),
        (" CLRW A", 41, 1),
        (" NOP A", 41, 1),
        # missing operands and commas
        (" LD A", 42, 1),
        (" LD A,", 6, 3),
        (" LD A,(16'12,X", 41, 1),
        (" BSET 16'5000", 42, 4),
        (" BTJT 16'5000,#1", 42, 5),
    ],
    "AVR": [
        # values outside their fields (avr-as takes LDI -129, LDS 16'10000
        # and JMP 16'400000, truncating them)
        (" LDI R16,256", 21, 1),
        (" LDI R16,-129", 21, 1),
        (" CBR R16,256", 21, 1),
        (" ADIW R24,64", 21, 1),
        (" SBI 32,1", 21, 1),
        (" SBI 1,8", 21, 1),
        (" IN R0,64", 21, 1),
        (" OUT 64,R0", 21, 1),
        (" LDD R0,Y+64", 21, 1),
        (" STD Z+64,R0", 21, 1),
        (" BSET 8", 21, 1),
        (" BRBS 8,APC", 21, 1),
        (" LDS R0,16'10000", 21, 2),
        (" JMP 16'400000", 21, 2),
        # branches out of reach, in words from the next word
        ("A1: BRNE A1+65", 21, 1),
        ("A2: BRNE A2-64", 21, 1),
        ("A3: RJMP A3+2049", 21, 1),
        ("A4: RCALL A4-2048", 21, 1),
        # registers the instruction does not take (avr-as takes a number
        # for a register: MOV R0,5 and CLR 5)
        (" LDI R15,1", 41, 1),
        (" SER R0", 41, 1),
        (" ADIW R25,1", 41, 1),
        (" ADIW R22,1", 41, 1),
        (" MOVW R1,R2", 41, 1),
        (" MULS R15,R16", 41, 1),
        (" MULSU R24,R16", 41, 1),
        (" ADD R32,R0", 41, 1),
        (" MOV R0,5", 41, 1),
        (" CLR 5", 41, 1),
        (" LDD R0,X+1", 41, 1),
        (" LD R0,Y+1", 41, 1),
        (" LD R0,W", 41, 1),
        (" ST R0,X", 41, 1),
        (" LPM R0,X", 41, 1),
        (" LPM R0,-Z", 41, 1),
        (" NOP R0", 41, 1),
        (" ADD R0", 42, 1),
        # a correct two-word instruction between the errors keeps its place
        (" CALL 16'1234", None, 2),
    ],
    "PIC18": [
        # values outside their fields (gpasm takes all of these with a
        # warning, truncating the value)
        (" MOVWF 16'1000", 21, 2),
        (" ADDWF 16'12,2", 21, 2),
        (" ADDWF 16'12,W,2", 21, 2),
        (" BSF 16'12,8", 21, 2),
        (" MOVLW 256", 21, 2),
        (" MOVLW -129", 21, 2),
        (" MOVLB 16", 21, 2),
        (" LFSR 3,16'100", 21, 4),
        (" LFSR 0,16'1000", 21, 4),
        (" MOVFF 16'1000,0", 21, 4),
        (" GOTO 16'200000", 21, 4),
        (" CALL 16'1234,2", 21, 4),
        (" RETURN 2", 21, 2),
        # branches out of reach, in bytes from the next instruction
        ("B1: BRA B1+2050", 21, 2),
        ("B2: RCALL B2-2048", 21, 2),
        ("B3: BZ B3+258", 21, 2),
        ("B4: BZ B4-256", 21, 2),
        # code addresses must be even (gpasm warns and drops the bit)
        (" GOTO 16'1235", 41, 4),
        ("B5: BZ B5+3", 41, 2),
        # operands the instruction does not take
        (" ADDWF 16'12,W,1,1", 41, 2),
        (" GOTO 16'100,1", 41, 4),        # only CALL has the fast bit
        (" MOVWF 16'12,W", 31, 2),        # no destination: W is a name
        (" TBLRD+", 41, 2),
        (" TBLRD**", 41, 2),
        (" NOP 1", 41, 2),                # gpasm takes it
        # missing operands and commas
        (" CLRF", 6, 2),
        (" BSF 16'12", 42, 2),
        (" MOVFF 16'12", 42, 4),
        (" LFSR 0", 42, 4),
        # a correct instruction keeps its place
        (" ADDWF 16'812,F,BANKED", None, 2),
    ],
    "Z80": [
        # out of range
        (" LD A,300", 21, 2),
        (" LD A,-129", 21, 2),
        (" LD B,(IX+128)", 21, 3),
        (" LD (IY-129),5", 21, 4),
        (" LD (IX+1),256", 21, 4),
        (" LD HL,16'10000", 21, 3),
        (" LD HL,-32769", 21, 3),
        (" LD IX,16'10000", 21, 4),
        (" LD (16'10000),A", 21, 3),
        (" JP 16'10000", 21, 3),
        (" CALL NZ,-1", 21, 3),
        (" JR APC+130", 21, 2),
        (" DJNZ APC-127", 21, 2),
        (" BIT 8,A", 21, 2),
        (" SET 8,(IX+1)", 21, 4),
        (" IM 3", 21, 2),
        (" RST 16'100", 21, 1),
        (" IN A,(16'100)", 21, 2),
        (" OUT (16'100),A", 21, 2),
        # wrong register
        (" RST 5", 41, 1),                # not a restart address
        (" PUSH SP", 41, 1),
        (" INC IZ", 41, 1),
        (" EX DE,BC", 41, 1),
        (" EX (SP),BC", 41, 1),
        (" ADD HL,IX", 41, 1),
        (" ADD IX,HL", 41, 2),
        (" IN B,(16'12)", 41, 2),
        (" OUT (C),(HL)", 41, 2),
        (" BIT 3,I", 41, 2),
        (" RET Q", 41, 1),
        (" NEG A", 41, 2),
        (" LD (HL),(HL)", 41, 2),         # would be HALT
        (" LD B,(5)", 41, 2),             # only A loads from (nn)
        (" ADD A,(5)", 41, 2),
        (" LD (IX+1),(5)", 41, 4),
        (" JP (16'1234)", 41, 3),
        (" ADC IX,BC", 41, 2),            # IX reads as a value; the rest fails
        # missing operand or part of it
        (" LD A", 42, 1),
        (" LD A,", 6, 2),
        (" LD (16'1234)", 42, 3),
        (" LD A,(IX+5", 41, 3),
        (" JP NZ", 42, 3),
        (" JR NZ", 42, 2),
        (" BIT 3", 42, 2),
        (" BIT", 6, 2),
        (" EX", 41, 1),
        (" OUT (16'12)", 41, 2),
    ],
    "8051": [
        # values outside their fields
        (" MOV A,#300", 21, 2),
        (" MOV A,#-129", 21, 2),
        (" MOV A,#LATE", 21, 2),
        (" ADD A,300", 21, 2),
        (" MOV 16'30,16'100", 21, 3),
        (" MOV DPTR,#16'10000", 21, 3),
        (" LJMP 16'10000", 21, 3),
        (" CLR 16'100", 21, 2),
        (" PUSH -1", 21, 2),
        # byte.bit: a byte that is not bit-addressable, a bit above 7
        (" SETB 16'31.2", 21, 2),
        (" SETB LATE_BYTE.2", 21, 2),
        (" SETB 16'81.0", 21, 2),
        (" SETB 16'20.8", 21, 2),
        (" JB 16'20.8,APC", 21, 3),
        # branches out of reach (offsets from the next instruction)
        ("B1: SJMP B1+130", 21, 2),
        ("B2: SJMP B2-127", 21, 2),
        ("B3: JB 16'20,B3+131", 21, 3),
        ("B4: CJNE R0,#1,B4+131", 21, 3),
        ("B5: DJNZ 16'30,B5-126", 21, 3),
        (" DJNZ R2,5", 32, 2),
        (" AJMP 16'800", 21, 2),
        (" ACALL FAR", 21, 2),
        # operand forms the instruction does not have
        (" MOVX A,@R2", 41, 1),
        (" XCHD A,R1", 41, 1),
        (" DIV A", 41, 1),
        (" JMP @A+PC", 41, 1),
        (" ADD 16'30,A", 41, 1),
        (" NOP 5", 41, 1),
        # a register name or an immediate where an address belongs
        (" PUSH A", 41, 2),
        (" POP #5", 41, 2),
        (" JB C,APC", 41, 3),
        (" MOV A,AB", 41, 1),
        (" XCH A,#5", 41, 1),
        (" SETB R2", 41, 1),
        (" MOV A,#5 X", 41, 2),
        # missing operands and commas
        (" ADD A,", 6, 2),
        (" ADD A", 42, 1),
        (" MOV A,#", 6, 2),
        (" PUSH", 6, 2),
        (" MOV A,#NOWHERE", 31, 2),
        # a correct instruction between the errors keeps its place
        (" MOV 16'30,#16'41", None, 3),
        # AJMP reaches the 2 KiB block of the next instruction's address
        (" .LOC 16'7FD", None, None),
        (" AJMP 16'7FF", None, 2),
        (" AJMP 16'7FF", 21, 2),
        (" ACALL 16'800", None, 2),
        (" ACALL 16'FFF", None, 2),
        (" ACALL 16'1000", 21, 2),
    ],
    "PIC16C84": [
        (" MOVLW 300", 21, 1),
        (" MOVLW -129", 21, 1),
        (" ADDWF 16'200,W", 21, 1),
        (" ADDWF LATE_FILE,W", 21, 1),
        (" ADDWF 5,2", 21, 1),
        (" BSF 3,8", 21, 1),
        (" GOTO 16'800", 21, 1),
        (" CALL LATE", 21, 1),
        (" TRIS 4", 21, 1),
        (" TRIS 8", 21, 1),
        (" CLRW 5", 41, 1),
        (" MOVWF 5,W", 41, 1),
        (" ADDWF 5,W,1", 41, 1),
        (" BSF 3", 42, 1),
        (" CALL", 6, 1),
        (" MOVLW", 6, 1),
        (" ADDWF 5,", 6, 1),
        (" ADDWF 5,X", 31, 1),
        (" MOVWF W", 41, 1),
        (" BSF F,1", 41, 1),
        (" MOVLW 16'41", None, 1),
    ],
}

ERROR_LINE = re.compile(r"^T\.ASM (\d+):(\d+) (\d+)$")
LISTED_ADDRESS = re.compile(r"^([0-9A-F]{4,8}) ")


def check(proc, tarn, prodir, work):
    cases = CASES[proc]
    lines = [" .PROC %s" % proc] + [c[0] for c in cases] + DEFINITIONS.get(proc, [])
    (work / "T.ASM").write_text("".join(l + "\n" for l in lines))
    env = dict(os.environ, ZEDE=str(prodir))
    run = subprocess.run([tarn, "T.ASM", "T/L"], cwd=work, env=env, capture_output=True, text=True)
    if run.returncode != 0:
        return ["%s: tarn stopped (exit %d):\n%s" % (proc, run.returncode, run.stdout)]
    reported = {}
    for line in run.stdout.splitlines():
        m = ERROR_LINE.match(line)
        if m:
            reported[int(m.group(1))] = int(m.group(3))
    addresses = [int(m.group(1), 16) for m in map(LISTED_ADDRESS.match, (work / "T.LST").read_text().splitlines()) if m]
    # the .PROC line, each case, the first definition
    failures = []
    for i, (text, code, units) in enumerate(cases):
        number = i + 2
        got = reported.pop(number, None)
        if got != code:
            failures.append("%s line %d %r: code %s, expected %s" % (proc, number, text, got, code))
        size = addresses[i + 2] - addresses[i + 1]
        if units is not None and size != units:
            failures.append("%s line %d %r: %d units, expected %d" % (proc, number, text, size, units))
    for number, code in sorted(reported.items()):
        failures.append("%s line %d: unexpected code %d" % (proc, number, code))
    return failures


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    tarn, prodir, work = sys.argv[1:4]
    if os.sep in tarn:
        tarn = str(pathlib.Path(tarn).resolve())  # tarn runs in WORKDIR
    procs = sys.argv[4:] or list(CASES)
    work = pathlib.Path(work)
    work.mkdir(parents=True, exist_ok=True)
    failures = []
    for proc in procs:
        found = check(proc, tarn, pathlib.Path(prodir).resolve(), work)
        failures += found
        if not found:
            print("%s: %d operand error cases hold" % (proc, len(CASES[proc])))
    if failures:
        print("\n".join(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
