; A counter for the DEMO processor, documented for wrenhelp.
; Assemble with:      tarn COUNTER.ASM COUNTER/L
; Publish its pages:  wrenhelp --out site counter.asm
\title:Counter|Counter demo for the DEMO processor
\b:A byte in memory counts up to a limit; the display module shows it.
\i:Every <b>\b</b> line of this file is a description line, every <b>\i</b> line an info line.
        .PROC   DEMO
        .TITLE  Counter demo

\module:COUNT|Counting module
\b:Keeps the counter and its limit.
\const:COUNTER|Address of the counter
\b:The byte that is counted, in the zero page.
COUNTER = 16'80
\const:LIMIT|Highest value counted
\b:The counter starts again at 0 after this value.
LIMIT   = 10
\var:STEP|Step of the counter
\i:Changed only at assembly time.
STEP    = 1
\macro:BUMP|Adds the step to the accumulator
\in:A = value
\out:A = value + STEP
        .MACRO  BUMP
        ADD     #STEP
        .ENDMACRO

        .LOC    16'1000
\rout:START|Entry point
\b:Clears the counter and falls into the counting loop.
\out:COUNTER = 0
\mod:A
START:  LDA     #0
        STA     COUNTER
\rout:LOOP|Counting loop
\b:Adds the step to the counter, for ever.
\in:COUNTER = current value
\iom:STEP = increment
\out:COUNTER = next value
\mod:A
LOOP:   LDA     COUNTER
        BUMP
        STA     COUNTER
        BRA     LOOP
\table:NAMES|Names of the counter states
\b:Zero-terminated texts, indexed by state.
NAMES:  .ASCIZ  "IDLE"
        .ASCIZ  "RUNNING"

.INS display.asi

\prog:DEMO|The demo program
\b:Runs START; the display routines come from display.asi.
\rout:DONE|End of the program
\b:Returns to the monitor.
DONE:   RTS
        .16     START, DONE, LIMIT*2
        .START  START
        .END
