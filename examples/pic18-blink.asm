; Blinks an LED on a PIC18F452: the LED hangs on port B pin 0 (RB0), the
; program starts at the reset vector at 0, and the clock is a 4 MHz
; crystal: one instruction cycle a microsecond. The LED is on for about
; 250 ms and off for about 250 ms.
; Assemble with:  tarn PIC18-BLINK.ASM PIC18-BLINK/L
        .PROC   PIC18
        .TITLE  LED blinker for a PIC18F452

LATB     = 16'F8A               ; port B output latch
TRISB    = 16'F93               ; port B direction: 0 is an output
LED      = 0                    ; port B pin number

COUNT1   = 16'00                ; access RAM: the delay's counters
COUNT2   = 16'01
COUNT3   = 16'02
HALF_PERIOD = 5                 ; outer turns of 50,115 cycles
MIDDLE   = 65                   ; middle turns of 771 cycles

        .LOC    0
        GOTO    START           ; the reset vector

        .LOC    16'20           ; behind the interrupt vectors
START:  BCF     LATB,LED        ; off before the pin drives it
        BCF     TRISB,LED       ; RB0 is an output
        CLRF    COUNT1

BLINK:  BTG     LATB,LED        ; toggle the LED's pin alone
        RCALL   DELAY
        BRA     BLINK

; DELAY waits HALF_PERIOD times MIDDLE turns of 256 DECFSZ/BRA loops of
; 3 cycles: 5 x 65 x 771 cycles, 251 ms at 1 MHz. COUNT1 comes back 0.
DELAY:  MOVLW   HALF_PERIOD
        MOVWF   COUNT3
DELAY3: MOVLW   MIDDLE
        MOVWF   COUNT2
DELAY1: DECFSZ  COUNT1,F        ; 1 cycle
        BRA     DELAY1          ; 2 cycles
        DECFSZ  COUNT2,F
        BRA     DELAY1
        DECFSZ  COUNT3,F
        BRA     DELAY3
        RETURN

        .START  START
        .END
