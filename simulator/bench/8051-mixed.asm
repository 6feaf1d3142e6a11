; 8051-mixed.asm - the simulator benchmark's program for the 8051: register,
; direct, indirect and immediate operands, arithmetic, logic, rotates, a
; multiply, bit operations, the stack, external RAM, a call and branches.
; It never ends: the benchmark stops it after a count of instructions.
        .PROC   8051
        .TITLE  Simulator benchmark loop

SP      = 16'81
ACC     = 16'E0
B       = 16'F0
COUNT   = 16'30

        .LOC    0
RESET:  MOV     SP,#16'50
        MOV     R0,#16'40
        MOV     R7,#0
TURN:   MOV     A,@R0
        ADD     A,#3
        MOV     @R0,A
        MOV     R1,A
        XRL     A,#16'5A
        MOV     COUNT,A
        INC     COUNT
        RL      A
        RRC     A
        MOV     B,#7
        MUL     AB
        PUSH    ACC
        POP     B
        MOV     DPTR,#16'0100
        MOVX    @DPTR,A
        MOVX    A,@DPTR
        INC     DPTR
        SETB    C
        CPL     C
        JC      SKIP
        NOP
SKIP:   ACALL   WORK
        DJNZ    R7,TURN
        SJMP    TURN

WORK:   ORL     A,R1
        ANL     A,#16'7F
        RET
        .END
