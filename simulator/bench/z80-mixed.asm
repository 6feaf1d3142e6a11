; z80-mixed.asm - the simulator benchmark's program for the Z80: loads
; through HL and IX, 8- and 16-bit arithmetic, logic, rotates, exchanges,
; the stack, a call and branches. It never ends: the benchmark stops it
; after a count of instructions.
        .PROC   Z80
        .TITLE  Simulator benchmark loop

        .LOC    0
RESET:  LD      SP,16'0000
        LD      HL,16'4000
        LD      IX,16'4100
        LD      DE,16'0123
        LD      B,0
TURN:   LD      A,(HL)
        ADD     A,3
        LD      (HL),A
        LD      C,A
        XOR     16'5A
        LD      (IX+2),A
        INC     (IX+2)
        RLCA
        RR      C
        PUSH    AF
        POP     AF
        ADD     HL,DE
        OR      A
        SBC     HL,DE
        EX      DE,HL
        EX      DE,HL
        CALL    WORK
        DJNZ    TURN
        JR      TURN

WORK:   AND     16'7F
        CP      C
        RET
        .END
