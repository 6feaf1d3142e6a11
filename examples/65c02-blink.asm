; Blinks an LED on a 65C02 board: the LED hangs on bit 0 of port B of a
; 65C22 VIA at 16'6000, the program runs from ROM at 16'8000 with the
; processor's vectors at its top, and the clock is 1 MHz. The LED is on
; for about 250 ms and off for about 250 ms.
; Assemble with:  tarn 65C02-BLINK.ASM 65C02-BLINK/L
        .PROC   65C02
        .TITLE  LED blinker for a 65C02 with a 65C22 VIA

VIA_ORB  = 16'6000              ; output register B
VIA_DDRB = 16'6002              ; data direction register B
LED      = 16'01                ; port B bit 0

HALF_PERIOD = 89                ; outer delay loops, about 250 ms

        .LOC    16'8000
RESET:  SEI                     ; no interrupt source is set up
        CLD
        LDX     #16'FF
        TXS
        STZ     VIA_ORB         ; LED off before the pin drives it
        LDA     #LED
        STA     VIA_DDRB        ; bit 0 is an output, the rest inputs

; TSB and TRB change only the LED's bit of port B: the other pins keep
; whatever other code writes there. A holds the LED's bit throughout.
BLINK:  TSB     VIA_ORB         ; on
        JSR     DELAY
        TRB     VIA_ORB         ; off
        JSR     DELAY
        BRA     BLINK

; DELAY waits HALF_PERIOD times 256 turns of 11 cycles. A is kept, X and
; Y come back as 0.
DELAY:  LDX     #HALF_PERIOD
        LDY     #0
DELAY1: NOP                     ; 2 cycles
        NOP                     ; 2 cycles
        NOP                     ; 2 cycles
        DEY                     ; 2 cycles
        BNE     DELAY1          ; 3 cycles taken (4 across a page)
        DEX
        BNE     DELAY1
        RTS

IGNORE: RTI                     ; NMI and IRQ are not used

        .LOC    16'FFFA
        .16     IGNORE          ; NMI
        .16     RESET           ; reset
        .16     IGNORE          ; IRQ and BRK
        .START  RESET
        .END
