; pic16c84-mixed.asm - the simulator benchmark's program for the PIC16C84:
; literal and file register operations, both destinations, rotates, bit
; tests that skip and do not, a call and jumps. It never ends: the
; benchmark stops it after a count of instructions.
        .PROC   PIC16C84
        .TITLE  Simulator benchmark loop

STATUS  = 16'03
VALUE   = 16'0C
OTHER   = 16'0D
COUNT   = 16'0E

        .LOC    0
RESET:  CLRF    COUNT
TURN:   MOVF    VALUE,W
        ADDLW   3
        MOVWF   VALUE
        XORLW   16'5A
        MOVWF   OTHER
        INCF    OTHER,F
        RLF     OTHER,F
        RRF     VALUE,W
        SWAPF   OTHER,F
        BSF     OTHER,7
        BCF     OTHER,0
        BTFSC   OTHER,7
        NOP
        BTFSS   OTHER,0
        NOP
        CALL    WORK
        DECFSZ  COUNT,F
        GOTO    TURN
        GOTO    TURN

WORK:   IORWF   OTHER,W
        ANDLW   16'7F
        RETURN
        .END
