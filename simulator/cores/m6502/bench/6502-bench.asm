; A long run of mixed 6502 instructions for measuring a simulator: 200
; outer turns of 256 x 256 inner turns of 8 instructions, then a jump to
; 16'FFF9, where sim65 ends a program.
        .PROC   6502
        .TITLE  6502 simulator benchmark

TURNS    = 200
TABLE    = 16'0300
COUNT    = 16'10                ; zero page: outer turns left

        .LOC    16'0200
START:  LDX     #16'FF
        TXS
        CLD
        LDA     #TURNS
        STA     COUNT
OUTER:  LDY     #0
MIDDLE: LDX     #0
INNER:  LDA     TABLE,X
        ADC     #16'11
        STA     TABLE,X
        EOR     COUNT
        PHA
        PLA
        INX
        BNE     INNER
        DEY
        BNE     MIDDLE
        DEC     COUNT
        BNE     OUTER
        JMP     16'FFF9

        .START  START
        .END
