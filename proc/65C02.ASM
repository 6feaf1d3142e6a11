; 65C02.ASM - processor description of the CMOS 65C02: the 6502's
; documented instructions with the CMOS additions (BRA, PHX, PHY, PLX, PLY,
; STZ, TRB, TSB, the (zp) mode, BIT #, INC A, DEC A, JMP (abs,X)), the bit
; instructions RMB, SMB, BBR and BBS, and WAI and STP.
;
; Operands as in the manufacturers' manuals, values as ZEDE expressions:
;   LDA #16'12        immediate (8 bits, -128 to 255)
;   LDA 16'12         zero page: a value known in the first pass below 256
;   LDA 16'1234       absolute: any other value, and forward references
;   LDA 16'12,X       indexed by X or Y, zero page or absolute by the same rule
;   LDA (16'12,X)     indexed indirect
;   LDA (16'12),Y     indirect indexed
;   LDA (16'12)       zero page indirect
;   ASL A             accumulator (ASL alone is the same; INC and DEC too)
;   JMP (16'1234)     indirect jump; JMP (16'1234,X) indexed indirect jump
;   BNE LOOP          relative branch to an address
;   RMB3 16'12        reset (SMB: set) bit 3 of a zero page byte
;   BBR3 16'12,LOOP   branch when bit 3 of a zero page byte is reset (BBS: set)
 .INS PROCKIT.INS
 .INS MOS6502.INS

PRO_FLAGS = 0           ; least significant byte first
PRO_RELOFFSET = 2
PRO_REVISION = 1
PRO_LISTADDR = 2
PRO_ACTIONSIZE = 8
; Output fields, emitted in this order: opcode, operand (1-2 bytes), the
; branch distance of BBR and BBS.
PRO_FIELD0 = 1
PRO_FIELD1 = 3
PRO_FIELD2 = 6
PRO_FIELD3 = 8
PRO_FIELD4 = 8
PRO_FIELD5 = 8
PRO_FIELD6 = 8
PRO_FIELD7 = 8
PRO_OBJADDR = 2
PRO_UNITBITS = 8
PRO_MINLEN = 3
PRO_MAXLEN = 4

F_OPCODE = 0
F_OPERAND = 1
F_DISTANCE = 2

 PROCESSOR 65C02

 STRING S_XREG, <,X>
 STRING S_YREG, <,Y>
 STRING S_INDX, <,X)>
 STRING S_INDY, <),Y>
 LOWDATA_END

; ---------------------------------------------------------------------
; As on the 6502, opcode A is the base of the instruction's row and each
; mode sits at a fixed distance from it; the CMOS additions that break the
; pattern (STZ, INC A, DEC A) give their distances to the MODES family.

 MNEMONICS 3
 OP ADC, 16'61, ALU
 OP AND, 16'21, ALU
 OP ASL, 16'02, SHIFT
 OP BCC, 16'90, BRANCH
 OP BCS, 16'B0, BRANCH
 OP BEQ, 16'F0, BRANCH
 OP BIT, 16'20, BITTEST
 OP BMI, 16'30, BRANCH
 OP BNE, 16'D0, BRANCH
 OP BPL, 16'10, BRANCH
 OP BRA, 16'80, BRANCH
 OP BRK, 16'00, IMPLIED
 OP BVC, 16'50, BRANCH
 OP BVS, 16'70, BRANCH
 OP CLC, 16'18, IMPLIED
 OP CLD, 16'D8, IMPLIED
 OP CLI, 16'58, IMPLIED
 OP CLV, 16'B8, IMPLIED
 OP CMP, 16'C1, ALU
 OP CPX, 16'E0, COMPARE_INDEX
 OP CPY, 16'C0, COMPARE_INDEX
 OP DEC, 16'C2, DECREMENT
 OP DEX, 16'CA, IMPLIED
 OP DEY, 16'88, IMPLIED
 OP EOR, 16'41, ALU
 OP INC, 16'E2, INCREMENT
 OP INX, 16'E8, IMPLIED
 OP INY, 16'C8, IMPLIED
 OP JMP, 16'4C, JUMP
 OP JSR, 16'20, CALL_SUBROUTINE
 OP LDA, 16'A1, ALU
 OP LDX, 16'A2, LOAD_X
 OP LDY, 16'A0, LOAD_Y
 OP LSR, 16'42, SHIFT
 OP NOP, 16'EA, IMPLIED
 OP ORA, 16'01, ALU
 OP PHA, 16'48, IMPLIED
 OP PHP, 16'08, IMPLIED
 OP PHX, 16'DA, IMPLIED
 OP PHY, 16'5A, IMPLIED
 OP PLA, 16'68, IMPLIED
 OP PLP, 16'28, IMPLIED
 OP PLX, 16'FA, IMPLIED
 OP PLY, 16'7A, IMPLIED
 OP ROL, 16'22, SHIFT
 OP ROR, 16'62, SHIFT
 OP RTI, 16'40, IMPLIED
 OP RTS, 16'60, IMPLIED
 OP SBC, 16'E1, ALU
 OP SEC, 16'38, IMPLIED
 OP SED, 16'F8, IMPLIED
 OP SEI, 16'78, IMPLIED
 OP STA, 16'81, STORE_A
 OP STP, 16'DB, IMPLIED
 OP STX, 16'82, STORE_X
 OP STY, 16'80, STORE_Y
 OP STZ, 16'60, STORE_ZERO
 OP TAX, 16'AA, IMPLIED
 OP TAY, 16'A8, IMPLIED
 OP TRB, 16'10, TEST_BITS
 OP TSB, 16'00, TEST_BITS
 OP TSX, 16'BA, IMPLIED
 OP TXA, 16'8A, IMPLIED
 OP TXS, 16'9A, IMPLIED
 OP TYA, 16'98, IMPLIED
 OP WAI, 16'CB, IMPLIED

; The bit number is part of the mnemonic: bit n sits at n * 16'10.
 MNEMONICS 4
 .MACRO BIT_FAMILY
 OP %10, 16'%2, %3
 OP %11, 16'%2 + 16'10, %3
 OP %12, 16'%2 + 16'20, %3
 OP %13, 16'%2 + 16'30, %3
 OP %14, 16'%2 + 16'40, %3
 OP %15, 16'%2 + 16'50, %3
 OP %16, 16'%2 + 16'60, %3
 OP %17, 16'%2 + 16'70, %3
 .ENDMACRO
 BIT_FAMILY BBR, 0F, ZERO_PAGE_BRANCH
 BIT_FAMILY BBS, 8F, ZERO_PAGE_BRANCH
 BIT_FAMILY RMB, 07, ZERO_PAGE_ONLY
 BIT_FAMILY SMB, 87, ZERO_PAGE_ONLY
 END_MNEMONICS

; The accumulator operand of the shifts.
ACCUMULATOR:
 TOKEN A, 0
 END_TOKENS

; ---------------------------------------------------------------------
; Operand programs.

; A program sets its usual bytes before it looks at the operand, so that
; an instruction with a wrong operand keeps its size.
IMPLIED:
 ALWAYS
  OPCODE F_OPCODE, 0
  LEN F_OPCODE, 1
 GOTO END_OPERAND

BRANCH:
 ALWAYS
  RELOFFSET 2
  OPCODE F_OPCODE, 0
  LEN F_OPCODE, 1
 GOTO BRANCH_TARGET
BRANCH_TARGET:
 RELATIVE 7
  VALUE F_OPERAND, 1
  LEN F_OPERAND, 1
 GOTO END_OPERAND, ORERROR

ZERO_PAGE_ONLY:
 ALWAYS
  OPCODE F_OPCODE, 0
  LEN F_OPCODE, 1
  LEN F_OPERAND, 1
 GOTO ZERO_PAGE_BYTE
ZERO_PAGE_BYTE:
 EXPR 8
  VALUE F_OPERAND, 1
 GOTO END_OPERAND, ORERROR

; BBR and BBS: the distance counts from the end of their three bytes.
ZERO_PAGE_BRANCH:
 ALWAYS
  RELOFFSET 3
  OPCODE F_OPCODE, 0
  LEN F_OPCODE, 1
 GOTO ZERO_PAGE_TESTED
ZERO_PAGE_TESTED:
 ALWAYS
  LEN F_OPERAND, 1
  LEN F_DISTANCE, 1
 GOTO ZERO_PAGE_TESTED_BYTE
ZERO_PAGE_TESTED_BYTE:
 EXPR 8
  VALUE F_OPERAND, 1
 COMMA ZERO_PAGE_TARGET, ORERROR
ZERO_PAGE_TARGET:
 RELATIVE 7
  VALUE F_DISTANCE, 1
 GOTO END_OPERAND, ORERROR

; JMP: absolute, indirect through a 16-bit pointer (opcode + 16'20), or
; through a pointer indexed by X (opcode + 16'30).
JUMP:
 TAKE "("
  OPCODE F_OPCODE, 16'20
  LEN F_OPCODE, 1
 GOTO JUMP_POINTER
 EXPR 16
  OPCODE F_OPCODE, 0
  LEN F_OPCODE, 1
  VALUE F_OPERAND, 2
  LEN F_OPERAND, 2
 GOTO END_OPERAND, ORERROR
JUMP_POINTER:
 EXPR 16
  VALUE F_OPERAND, 2
  LEN F_OPERAND, 2
 GOTO JUMP_CLOSE, ORERROR
JUMP_CLOSE:
 LITERAL S_INDX
  ADDBYTE F_OPCODE, 16'10
 GOTO END_OPERAND
 TAKE ")"
 GOTO END_OPERAND, ORERROR

CALL_SUBROUTINE:
 PEEK "("
  OPCODE F_OPCODE, 0
  LEN F_OPCODE, 1
  LEN F_OPERAND, 2
 GOTO END_OPERAND
 EXPR 16
  OPCODE F_OPCODE, 0
  LEN F_OPCODE, 1
  VALUE F_OPERAND, 2
  LEN F_OPERAND, 2
 GOTO END_OPERAND, ORERROR

; MODES name, immediate, accumulator, zp X, abs X, zp Y, abs Y, indirect,
; the program of one family of memory instructions.
; Immediate and accumulator are opcode offsets or -1 for none; the indexed
; forms are opcode offsets or 0 for none; indirect 1 gives (zp,X) (+0),
; (zp),Y (+16'10) and (zp) (+16'11). Zero page is +4 and absolute
; ABSOLUTE_OFFSET, +16'0C but for STZ.
 .MACRO MODES
%1:
 .IF (%3) .GE. 0
 ENDS
  OPCODE F_OPCODE, %3
  LEN F_OPCODE, 1
 DONE ORNEXT
 TOKENS ACCUMULATOR
  OPCODE F_OPCODE, %3
  LEN F_OPCODE, 1
 GOTO END_OPERAND
 .ENDIF
 .IF (%2) .GE. 0
 TAKE "#"
  OPCODE F_OPCODE, %2
  LEN F_OPCODE, 1
 GOTO %1_IMMEDIATE
 .ENDIF
 .IF %8
; A leading parenthesis makes the operand indirect, as in the manufacturer's
; notation (an address expression may not start with one); where there is
; no indirect mode, the operand is rejected there, in its absolute size.
 TAKE "("
  OPCODE F_OPCODE, 0
  LEN F_OPCODE, 1
 GOTO %1_POINTER
 .ELSE
 PEEK "("
  OPCODE F_OPCODE, ABSOLUTE_OFFSET
  LEN F_OPCODE, 1
  LEN F_OPERAND, 2
 GOTO END_OPERAND
 .ENDIF
 ALWAYS
  SKIPTO C_COMMA
 GOTO %1_INDEXED
%1_INDEXED:
 INDEXED %1, X, %4, %5
 INDEXED %1, Y, %6, %7
 ALWAYS
  BACK
 GOTO %1_ADDRESS
 INDEXED_ADDRESS %1, X, %4, %5
 INDEXED_ADDRESS %1, Y, %6, %7
%1_ADDRESS:
 EXPR1 8
  OPCODE F_OPCODE, 4
  LEN F_OPCODE, 1
  VALUE F_OPERAND, 1
  LEN F_OPERAND, 1
 GOTO END_OPERAND
 EXPR 16
  OPCODE F_OPCODE, ABSOLUTE_OFFSET
  LEN F_OPCODE, 1
  VALUE F_OPERAND, 2
  LEN F_OPERAND, 2
 GOTO END_OPERAND, ORERROR
 .IF (%2) .GE. 0
%1_IMMEDIATE:
 SEXPR 7
  VALUE F_OPERAND, 1
  LEN F_OPERAND, 1
 GOTO END_OPERAND
 EXPR 8
  VALUE F_OPERAND, 1
  LEN F_OPERAND, 1
 GOTO END_OPERAND, ORERROR
 .ENDIF
 .IF %8
%1_POINTER:
 EXPR 8
  VALUE F_OPERAND, 1
  LEN F_OPERAND, 1
 GOTO %1_INDEX, ORERROR
%1_INDEX:
 LITERAL S_INDX
 GOTO END_OPERAND
 LITERAL S_INDY
  ADDBYTE F_OPCODE, 16'10
 GOTO END_OPERAND
 TAKE ")"
  ADDBYTE F_OPCODE, 16'11
 GOTO END_OPERAND, ORERROR
 .ENDIF
 .ENDMACRO

; INC A is 16'1A and DEC A 16'3A: off the pattern of their rows.
ABSOLUTE_OFFSET == 16'0C
;       name            imm  acc    zp,X   abs,X  zp,Y  abs,Y ind
 MODES ALU,              8,    -1, 16'14, 16'1C,    0, 16'18,  1
 MODES STORE_A,         -1,    -1, 16'14, 16'1C,    0, 16'18,  1
 MODES SHIFT,           -1,     8, 16'14, 16'1C,    0,     0,  0
 MODES INCREMENT,       -1, 16'38, 16'14, 16'1C,    0,     0,  0
 MODES DECREMENT,       -1, 16'78, 16'14, 16'1C,    0,     0,  0
 MODES LOAD_X,           0,    -1,     0,     0, 16'14, 16'1C, 0
 MODES STORE_X,         -1,    -1,     0,     0, 16'14,     0, 0
 MODES LOAD_Y,           0,    -1, 16'14, 16'1C,    0,     0,  0
 MODES STORE_Y,         -1,    -1, 16'14,     0,    0,     0,  0
ABSOLUTE_OFFSET == 16'3C
 MODES STORE_ZERO,      -1,    -1, 16'14, 16'3E,    0,     0,  0
ABSOLUTE_OFFSET == 16'0C
 MODES COMPARE_INDEX,    0,    -1,     0,     0,    0,     0,  0
 MODES BITTEST,      16'69,    -1, 16'14, 16'1C,    0,     0,  0
 MODES TEST_BITS,       -1,    -1,     0,     0,    0,     0,  0

; Every program ends here (jumps only go forward).
END_OPERAND:
 ENDS
 DONE

 END_PROCESSOR
