; Counts a byte in memory up to a limit, then stops.
; Assemble with:  tarn DEMO.ASM DEMO/L
        .PROC   DEMO
        .TITLE  Counter demo

COUNTER = 16'80                 ; the byte that is counted
LIMIT   = 10

        .LOC    16'1000
START:  LDA     #0
        STA     COUNTER
LOOP:   LDA     COUNTER
        ADD     #1
        STA     COUNTER
        BRA     LOOP
        NOP
DONE:   RTS

        .ASCIZ  "DEMO"
        .16     START, DONE, LIMIT*2
        .START  START
        .END
