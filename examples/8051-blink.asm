; Blinks an LED on port 1, bit 0, of an 8051: half a second on, half a
; second off.
;
; The LED hangs between P1.0 and +5 V through a resistor, so a 0 on the
; pin lights it. With a 12 MHz crystal a machine cycle lasts 1 us.
; Assemble with:  tarn 8051-BLINK.ASM 8051-BLINK/L
        .PROC   8051
        .TITLE  LED blinker for the 8051

SP      = 16'81                 ; stack pointer
P1      = 16'90                 ; port 1, bit-addressable
STACK   = 16'30                 ; the stack above the bit-addressable bytes

        .LOC    0
RESET:  LJMP    START           ; the reset vector; interrupt vectors follow

        .LOC    16'30
START:  MOV     SP,#STACK-1
LOOP:   CPL     P1.0            ; toggle the LED
        MOV     R5,#2
HALF$:  ACALL   DELAY           ; 2 x 250 ms
        DJNZ    R5,HALF$
        SJMP    LOOP

; DELAY: 250 ms at 12 MHz: 250 times 1 ms, each 250 passes of 4 cycles
; (NOP, NOP, DJNZ of 2). Uses R6 and R7.
DELAY:  MOV     R7,#250
OUTER$: MOV     R6,#250
INNER$: NOP
        NOP
        DJNZ    R6,INNER$
        DJNZ    R7,OUTER$
        RET

        .END
