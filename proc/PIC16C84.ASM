; PIC16C84.ASM - processor description of the Microchip PIC16C84 and the
; 14-bit mid-range core.
;
; Memory units are 16 bits wide (one instruction word each, least
; significant byte first); addresses count words. Operands as in
; Microchip's manuals, values as ZEDE expressions:
;   ADDWF 16'0C,W      file register and destination: W or 0, F or 1
;   ADDWF 16'0C        without destination: F, as Microchip's assembler
;   MOVWF 16'86        a file register of any bank of the core (16'00-
;                      16'1FF); the instruction holds its low 7 bits, the
;                      bank is chosen by RP0 and RP1 in STATUS
;   BSF 16'03,5        file register and bit number (0-7)
;   MOVLW 16'12        8-bit literal (-128 to 255)
;   GOTO LOOP          11-bit address; CALL the same
;   TRIS 6             port register 5-7 (OPTION and TRIS are kept for
;                      older sources)
 .INS PROCKIT.INS

PRO_FLAGS = 2           ; least significant byte first, two opcode bytes
PRO_RELOFFSET = 0
PRO_REVISION = 1
PRO_LISTADDR = 2
PRO_ACTIONSIZE = 10
; Output fields: the instruction word (low byte, high byte); a scratch
; field that stays empty.
PRO_FIELD0 = 1
PRO_FIELD1 = 4
PRO_FIELD2 = 7
PRO_FIELD3 = 7
PRO_FIELD4 = 7
PRO_FIELD5 = 7
PRO_FIELD6 = 7
PRO_FIELD7 = 7
PRO_OBJADDR = 2
PRO_UNITBITS = 16
PRO_MINLEN = 3
PRO_MAXLEN = 6

F_WORD = 0
F_SCRATCH = 1

; Store and add W into a field: low byte into byte 0, high byte into
; byte 1, whatever byte order .LAYOUT sets.
W_LOW_HIGH = 3

 PROCESSOR PIC16C84

 RANGE PORT_REGISTERS, 3, 5, 7
 LOWDATA_END

; ---------------------------------------------------------------------
; Opcode A is the low byte of the instruction word, opcode B the high
; byte; the operands are added into them.

 MNEMONICS 3
 OP BCF, 16'00, BIT_FILE, 16'10
 OP BSF, 16'00, BIT_FILE, 16'14
 OP NOP, 16'00, INHERENT, 16'00
 OP RLF, 16'00, FILE_DESTINATION, 16'0D
 OP RRF, 16'00, FILE_DESTINATION, 16'0C

 MNEMONICS 4
 OP CALL, 16'00, ADDRESS, 16'20
 OP CLRF, 16'80, FILE, 16'01
 OP CLRW, 16'03, INHERENT, 16'01
 OP COMF, 16'00, FILE_DESTINATION, 16'09
 OP DECF, 16'00, FILE_DESTINATION, 16'03
 OP GOTO, 16'00, ADDRESS, 16'28
 OP INCF, 16'00, FILE_DESTINATION, 16'0A
 OP MOVF, 16'00, FILE_DESTINATION, 16'08
 OP TRIS, 16'60, PORT, 16'00

 MNEMONICS 5
 OP ADDLW, 16'00, LITERAL8, 16'3E
 OP ADDWF, 16'00, FILE_DESTINATION, 16'07
 OP ANDLW, 16'00, LITERAL8, 16'39
 OP ANDWF, 16'00, FILE_DESTINATION, 16'05
 OP BTFSC, 16'00, BIT_FILE, 16'18
 OP BTFSS, 16'00, BIT_FILE, 16'1C
 OP IORLW, 16'00, LITERAL8, 16'38
 OP IORWF, 16'00, FILE_DESTINATION, 16'04
 OP MOVLW, 16'00, LITERAL8, 16'30
 OP MOVWF, 16'80, FILE, 16'00
 OP RETLW, 16'00, LITERAL8, 16'34
 OP SLEEP, 16'63, INHERENT, 16'00
 OP SUBLW, 16'00, LITERAL8, 16'3C
 OP SUBWF, 16'00, FILE_DESTINATION, 16'02
 OP SWAPF, 16'00, FILE_DESTINATION, 16'0E
 OP XORLW, 16'00, LITERAL8, 16'3A
 OP XORWF, 16'00, FILE_DESTINATION, 16'06

 MNEMONICS 6
 OP CLRWDT, 16'64, INHERENT, 16'00
 OP DECFSZ, 16'00, FILE_DESTINATION, 16'0B
 OP INCFSZ, 16'00, FILE_DESTINATION, 16'0F
 OP OPTION, 16'62, INHERENT, 16'00
 OP RETFIE, 16'09, INHERENT, 16'00
 OP RETURN, 16'08, INHERENT, 16'00
 END_MNEMONICS

; Destination of a file instruction: bit 7 of the word.
T_DESTINATION:
 TOKEN W, 0
 TOKEN F, 1
 END_TOKENS
 NO_TOKENS

; ---------------------------------------------------------------------
; Operand programs. Each starts with the opcode in the word, so that an
; instruction with a wrong operand still takes its word.

INHERENT:
 ALWAYS
  OPCODE F_WORD, 0
  LEN F_WORD, 2
 GOTO TAIL

; WORD_FIRST name, next: the opcode into the word, then the program next.
 .MACRO WORD_FIRST
%1:
 ALWAYS
  OPCODE F_WORD, 0
  LEN F_WORD, 2
 GOTO %2
 .ENDMACRO

 WORD_FIRST FILE_DESTINATION, FILE_DESTINATION_REGISTER
 WORD_FIRST FILE, FILE_REGISTER
 WORD_FIRST BIT_FILE, BIT_FILE_REGISTER
 WORD_FIRST LITERAL8, LITERAL8_VALUE
 WORD_FIRST ADDRESS, ADDRESS_VALUE
 WORD_FIRST PORT, PORT_VALUE

; REGISTER_BITS: the low 7 bits of the file register just evaluated,
; added into the word (the bank bit is not part of the instruction).
 .MACRO REGISTER_BITS
  VALUE F_SCRATCH, 1
  DO A_AND, F_SCRATCH, 16'7F
  W_FROM F_SCRATCH
  DO A_ADD_W, F_WORD, W_LOW_HIGH
 .ENDMACRO

; A file register (subroutine), 9 bits for the four banks; W or F here is
; not accepted rather than taken for an unknown symbol.
FILE_REGISTER_ADDRESS:
 TOKENS T_DESTINATION
 GOTO REJECTED
 EXPR 9
 RETURN ORERROR

FILE_DESTINATION_REGISTER:
 CALL FILE_REGISTER_ADDRESS
  REGISTER_BITS
 GOTO FILE_DESTINATION_OPTIONAL, ORERROR
; without a destination: F, as Microchip's assembler takes it
FILE_DESTINATION_OPTIONAL:
 ENDS
  ORBYTE F_WORD, 16'80
 DONE ORNEXT
 ALWAYS
 COMMA FILE_DESTINATION_BIT, ORERROR
FILE_DESTINATION_BIT:
 TOKENS T_DESTINATION
  DO A_ADD_SHIFT_TOKEN, F_WORD, 16'87
 GOTO TAIL
 EXPR 1
  DO A_ADD_SHIFT_LOW, F_WORD, 16'87
 GOTO TAIL, ORERROR

FILE_REGISTER:
 CALL FILE_REGISTER_ADDRESS
  REGISTER_BITS
 GOTO TAIL, ORERROR

; bit number b: bit 7 of the low byte and bits 0-1 of the high byte
BIT_FILE_REGISTER:
 CALL FILE_REGISTER_ADDRESS
  REGISTER_BITS
 COMMA BIT_FILE_NUMBER, ORERROR
BIT_FILE_NUMBER:
 EXPR 3
  W_SET 0
  DO A_W_ADD_SHIFT_LOW, 0, 16'87
  DO A_ADD_W, F_WORD, W_LOW_HIGH
 GOTO TAIL, ORERROR

LITERAL8_VALUE:
 SEXPR 7
  DO A_ADD_SHIFT_LOW, F_WORD, 0
 GOTO TAIL
 EXPR 8
  DO A_ADD_SHIFT_LOW, F_WORD, 0
 GOTO TAIL, ORERROR

; 11 bits: the low byte, and bits 8-10 into the high byte
ADDRESS_VALUE:
 EXPR 11
  DO A_ADD_SHIFT_LOW, F_WORD, 0
  VALUE_MSB F_SCRATCH, 2
  DO A_W_SHIFT_B0, F_SCRATCH, 16'88
  DO A_ADD_W, F_WORD, W_LOW_HIGH
 GOTO TAIL, ORERROR

PORT_VALUE:
 EXPRIN PORT_REGISTERS
  DO A_ADD_SHIFT_LOW, F_WORD, 0
 GOTO TAIL, ORERROR

TAIL:
 ENDS
 DONE

REJECTED:
 REJECT

 END_PROCESSOR
