; hc11-blink.asm - blinks an LED on a 68HC11 board.
;
; The LED sits on port A bit 6 (PA6, active high). With an 8 MHz crystal
; (E clock 2 MHz) each half period takes about a quarter of a second.
; Assemble with:  tarn hc11-blink.asm
 .PROC HC11
 .TITLE LED blinker for the 68HC11

REGS = 16'1000          ; register block after reset
PORTA = 16'00           ; port A data, from REGS
LED = 16'40             ; PA6
STACK = 16'00FF         ; top of the internal RAM
HALF_PERIOD = 10        ; outer delay loops per half period

 .LOC 16'E000
RESET:
 LDS #STACK
 LDX #REGS
LOOP:
 BSET PORTA,X,LED       ; LED on
 BSR DELAY
 BCLR PORTA,X,LED       ; LED off
 BSR DELAY
 BRA LOOP

; About 250 ms: HALF_PERIOD times 7143 inner loops of 7 cycles at 0.5 us.
DELAY:
 LDAB #HALF_PERIOD
OUTER:
 LDY #7143
INNER:
 DEY                    ; 4 cycles
 BNE INNER              ; 3 cycles
 DECB
 BNE OUTER
 RTS

 .LOC 16'FFFE           ; reset vector
 .16 RESET
 .START RESET
 .END
