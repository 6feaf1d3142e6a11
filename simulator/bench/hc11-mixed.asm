; hc11-mixed.asm - the simulator benchmark's program for the 68HC11: a
; loop of loads and stores in every addressing mode, 8- and 16-bit
; arithmetic, shifts, a multiply, bit operations, the stack, a call and
; branches, taken and not. It never ends: the benchmark stops it after a
; count of instructions.
 .PROC HC11
 .TITLE Simulator benchmark loop

 .LOC 16'E000
RESET:
 LDS #16'01FF
 LDX #16'0040
 LDY #16'0080
TURN:
 LDAA 0,X
 ADDA #3
 STAA 0,X
 LDAB 1,Y
 EORB #16'5A
 STAB 1,Y
 LDD 16'0100
 ADDD #16'0123
 STD 16'0100
 ASLA
 RORB
 MUL
 PSHA
 PULB
 BSET 2,X,16'81
 BCLR 2,X,16'01
 BRSET 2,X,16'80,SKIP
 NOP
SKIP:
 BSR WORK
 INX
 DEX
 CPX #16'0041
 BEQ TURN
 BRA TURN
WORK:
 INY
 DEY
 XGDY
 XGDY
 RTS

 .LOC 16'FFFE
 .16 RESET
 .END
