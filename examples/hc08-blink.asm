; Blinks an LED on a 68HC908QY4: the LED hangs on port B bit 0 (PTB0),
; the program runs from the flash at 16'EE00 with the reset vector at
; 16'FFFE, and the internal oscillator gives a 3.2 MHz bus clock. The LED
; is on for about 250 ms and off for about 250 ms.
; Assemble with:  tarn HC08-BLINK.ASM HC08-BLINK/L
        .PROC   HC08
        .TITLE  LED blinker for a 68HC908QY4

PTB      = 16'01                ; port B data
DDRB     = 16'05                ; port B data direction
CONFIG1  = 16'1F                ; written once after reset
COPD     = 16'01                ; CONFIG1: the watchdog is off
LED      = 0                    ; port B bit number

COUNT    = 16'80                ; direct page: outer delay turns
HALF_PERIOD = 4                 ; outer turns of 197,376 bus cycles

        .LOC    16'EE00
RESET:  MOV     #COPD,CONFIG1   ; no watchdog to feed in the delay
        RSP                     ; stack at the top of the direct page
        BCLR    LED,PTB         ; off before the pin drives it
        BSET    LED,DDRB        ; PTB0 is an output

BLINK:  BRSET   LED,PTB,LIT     ; toggle the LED's bit alone
        BSET    LED,PTB
        BRA     WAITED
LIT:    BCLR    LED,PTB
WAITED: BSR     DELAY
        BRA     BLINK

; DELAY waits HALF_PERIOD times 256 turns of 256 DBNZA loops of 3 cycles
; (and a DBNZX of 3 cycles per turn): 4 x 197,376 cycles, 247 ms at
; 3.2 MHz. A and X come back as 0.
DELAY:  MOV     #HALF_PERIOD,COUNT
        CLRA
        CLRX
DELAY1: DBNZA   DELAY1          ; 3 cycles, 256 times from 0
        DBNZX   DELAY1          ; 3 cycles
        DBNZ    COUNT,DELAY1    ; 5 cycles
        RTS

        .LOC    16'FFFE
        .16     RESET           ; reset vector
        .START  RESET
        .END
