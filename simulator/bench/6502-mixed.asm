; 6502-mixed.asm - the simulator benchmark's program for the 6502: zero
; page, absolute, indexed and indirect operands, arithmetic, logic, shifts,
; the stack, a call and branches. It never ends: the benchmark stops it
; after a count of instructions.
        .PROC   6502
        .TITLE  Simulator benchmark loop

VALUE   = 16'10
POINTER = 16'20

        .LOC    16'8000
RESET:  LDX     #16'FF
        TXS
        CLD
        LDA     #16'00
        STA     POINTER
        LDA     #16'02
        STA     POINTER+1
        LDY     #0
TURN:   LDA     VALUE
        CLC
        ADC     #3
        STA     VALUE
        EOR     #16'5A
        STA     16'0300,Y
        LDA     (POINTER),Y
        ASL     A
        ROR     VALUE+1
        PHA
        PLA
        INY
        JSR     WORK
        CPY     #16'80
        BNE     TURN
        LDY     #0
        JMP     TURN

WORK:   ORA     VALUE
        AND     #16'7F
        RTS

        .LOC    16'FFFA
        .16     RESET
        .16     RESET
        .16     RESET
        .END
