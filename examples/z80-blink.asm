; Blinks an LED on a Z80 board: the LED hangs on bit 0 of an output latch
; at I/O port 16'00, ROM starts at address 0, RAM ends at 16'FFFF, and the
; clock is 4 MHz.
; Assemble with:  tarn Z80-BLINK.ASM Z80-BLINK/L
        .PROC   Z80
        .TITLE  LED blinker for a Z80 with an output latch

LED_PORT = 16'00
LED      = 16'01                ; bit 0 of the latch
STACK_TOP = 16'0000             ; the first push lands at 16'FFFF
HALF_PERIOD = 38462             ; delay turns of 26 T-states, about 250 ms

        .LOC    0
RESET:  DI                      ; no interrupt source is set up
        LD      SP,STACK_TOP
        XOR     A               ; the LED starts dark

BLINK:  XOR     LED
        OUT     (LED_PORT),A
        CALL    DELAY
        JR      BLINK

; DELAY waits HALF_PERIOD turns; A and the flags survive, BC is lost.
DELAY:  PUSH    AF
        LD      BC,HALF_PERIOD
DELAY1: DEC     BC              ; 6 T
        LD      A,B             ; 4 T
        OR      C               ; 4 T
        JR      NZ,DELAY1       ; 12 T taken
        POP     AF
        RET

        .LOC    16'66           ; non-maskable interrupt: ignored
        RETN

        .START  RESET
        .END
