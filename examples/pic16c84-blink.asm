; Blinks an LED on RB0 of a PIC16C84: about 200 ms on, 200 ms off.
;
; The LED hangs between RB0 and ground through a resistor. With a 4 MHz
; crystal an instruction cycle lasts 1 us.
; Assemble with:  tarn PIC16C84-BLINK.ASM PIC16C84-BLINK/L
        .PROC   PIC16C84
        .TITLE  LED blinker for the PIC16C84

STATUS  = 16'03
RP0     = 5                     ; bank select bit in STATUS
PORTB   = 16'06
TRISB   = 16'86                 ; bank 1
COUNT1  = 16'0C                 ; the first general purpose registers
COUNT2  = 16'0D
LED     = 2'00000001            ; RB0

        .LOC    0
RESET:  GOTO    START
        .LOC    4
        RETFIE                  ; no interrupts are enabled

START:  BSF     STATUS,RP0      ; bank 1
        BCF     TRISB,0         ; RB0 drives the LED
        BCF     STATUS,RP0      ; bank 0
        CLRF    PORTB
LOOP:   MOVLW   LED
        XORWF   PORTB,F         ; toggle the LED
        CALL    DELAY
        GOTO    LOOP

; DELAY: about 200 ms: 200 times 1 ms, each 250 passes of 4 cycles
; (NOP, DECFSZ, GOTO of 2).
DELAY:  MOVLW   200
        MOVWF   COUNT2
OUTER$: MOVLW   250
        MOVWF   COUNT1
INNER$: NOP
        DECFSZ  COUNT1,F
        GOTO    INNER$
        DECFSZ  COUNT2,F
        GOTO    OUTER$
        RETURN

; Configuration word: XT oscillator, watchdog off, no code protection.
        .LOC    16'2007
        .16     16'3FF9

        .END
