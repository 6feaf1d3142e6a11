; Blinks an LED on a 6502 board: the LED hangs on bit 0 of port B of a
; 6522 VIA at 16'6000, the program runs from ROM at 16'8000 with the
; processor's vectors at its top, and the clock is 1 MHz.
; Assemble with:  tarn 6502-BLINK.ASM 6502-BLINK/L
        .PROC   6502
        .TITLE  LED blinker for a 6502 with a 6522 VIA

VIA_ORB  = 16'6000              ; output register B
VIA_DDRB = 16'6002              ; data direction register B
LED      = 16'01                ; port B bit 0

STATE    = 16'10                ; zero page: what port B shows now
HALF_PERIOD = 89                ; outer delay loops, about 250 ms

        .LOC    16'8000
RESET:  SEI                     ; no interrupt source is set up
        CLD
        LDX     #16'FF
        TXS
        LDA     #LED
        STA     VIA_DDRB        ; bit 0 is an output, the rest inputs
        LDA     #0
        STA     STATE

BLINK:  LDA     STATE
        EOR     #LED
        STA     STATE
        STA     VIA_ORB
        JSR     DELAY
        JMP     BLINK

; DELAY waits HALF_PERIOD times 256 turns of 11 cycles. A and the flags
; are lost, X and Y come back as 0.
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
