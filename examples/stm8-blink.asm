; Blinks an LED on an STM8S103F3: the LED hangs on port B pin 5 (PB5,
; lit when the pin is low, as on the common small boards), the program
; runs from the flash at 16'8080 behind the interrupt vectors at 16'8000,
; and the clock is the reset one, the internal 16 MHz oscillator divided
; by 8: 2 MHz. The LED is on for about 250 ms and off for about 250 ms.
; Assemble with:  tarn STM8-BLINK.ASM STM8-BLINK/L
        .PROC   STM8
        .TITLE  LED blinker for an STM8S103F3

PB_ODR   = 16'5005              ; port B output data
PB_DDR   = 16'5007              ; port B data direction
PB_CR1   = 16'5008              ; port B control 1: push-pull outputs
LED      = 5                    ; port B pin number

HALF_PERIOD = 4                 ; outer turns of 41,666 inner turns
INNER    = 41666                ; 3 cycles a turn: 62.5 ms at 2 MHz

        .LOC    16'8000
        INT     RESET           ; the reset vector: an INT instruction

        .LOC    16'8080
RESET:  LDW     X,#16'03FF      ; stack at the top of the RAM
        LDW     SP,X
        BSET    PB_ODR,#LED     ; off before the pin drives it
        BSET    PB_DDR,#LED     ; PB5 is an output
        BSET    PB_CR1,#LED     ; push-pull

BLINK:  BCPL    PB_ODR,#LED     ; toggle the LED's pin alone
        CALL    DELAY
        JRA     BLINK

; DELAY waits HALF_PERIOD times INNER turns of 3 cycles, 250 ms at
; 2 MHz. A and X come back as 0.
DELAY:  LD      A,#HALF_PERIOD
DELAY1: LDW     X,#INNER
DELAY2: DECW    X               ; 1 cycle
        JRNE    DELAY2          ; 2 cycles taken
        DEC     A
        JRNE    DELAY1
        RET

        .START  RESET
        .END
