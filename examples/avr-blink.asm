; Blinks an LED on an ATmega328P: the LED hangs on port B pin 5 (PB5,
; the LED of the usual boards), the program starts at the reset vector at
; word 0, and the clock is a 16 MHz crystal. The LED is on for about
; 250 ms and off for about 250 ms.
; Assemble with:  tarn AVR-BLINK.ASM AVR-BLINK/L
        .PROC   AVR
        .TITLE  LED blinker for an ATmega328P

PINB     = 16'03                ; I/O: writing 1 toggles the output pin
DDRB     = 16'04                ; I/O: port B data direction
SPL      = 16'3D                ; I/O: stack pointer, low and high byte
SPH      = 16'3E
RAMEND   = 16'08FF
LED      = 5                    ; port B pin number

HALF_PERIOD = 20                ; outer turns of 197,376 cycles

        .LOC    0
        RJMP    RESET           ; the reset vector

RESET:  LDI     R16,RAMEND .AND. 16'FF
        OUT     SPL,R16
        LDI     R16,RAMEND / 256
        OUT     SPH,R16
        SBI     DDRB,LED        ; PB5 is an output, low: the LED is off

BLINK:  SBI     PINB,LED        ; toggle the LED's pin alone
        RCALL   DELAY
        RJMP    BLINK

; DELAY waits HALF_PERIOD times 256 turns of 256 DEC/BRNE loops of 3
; cycles: 20 x 197,376 cycles, 247 ms at 16 MHz. R17 to R19 come back 0.
DELAY:  LDI     R19,HALF_PERIOD
        CLR     R18
        CLR     R17
DELAY1: DEC     R17             ; 1 cycle
        BRNE    DELAY1          ; 2 cycles taken
        DEC     R18
        BRNE    DELAY1
        DEC     R19
        BRNE    DELAY1
        RET

        .START  RESET
        .END
