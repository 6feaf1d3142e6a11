; A long run of mixed Z80 instructions for measuring a simulator: 110
; outer turns of 65536 inner turns of 16 instructions, 115,343,804
; instructions in all, then a jump to itself at DONE.
        .PROC   Z80
        .TITLE  Z80 simulator benchmark

TURNS    = 110
TABLE    = 16'8000

        .LOC    0
START:  DI
        LD      SP,16'0000
        LD      D,TURNS
OUTER:  LD      BC,0            ; 65536 inner turns
        LD      HL,TABLE
INNER:  LD      A,(HL)
        ADD     A,C
        LD      (HL),A
        INC     HL
        SET     7,H             ; stays in the table's half
        XOR     E
        LD      E,A
        PUSH    BC
        POP     IX
        RLCA
        EX      DE,HL
        EX      DE,HL
        DEC     BC
        LD      A,B
        OR      C
        JR      NZ,INNER
        DEC     D
        JR      NZ,OUTER
        JP      DONE

        .LOC    16'0100         ; where the measuring runs stop
DONE:   JR      DONE

        .START  START
        .END
