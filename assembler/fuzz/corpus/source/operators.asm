A = 5
B == -7
 .32 A+B*2, A-B/2, B .MOD. 2, -7/2, 5/0, 2**10, -2**3, 3**256, 0**0
 .32 A .AND. B .OR. 1 .XOR. 3, .NOT. A, 1 .SL. -1, 1 .RR. 1, 1 .RL. 33
 .32 -8 .ASR. 1, -8 .SR. 1, 1 .ASL. 4, .BIT. 31, .BIT. 32, .LOG2. 1, .LOG2. 0
 .32 .SQRT. 17, .SQRT. -1, .SQR. 65536, .HIGH16. 16'12345678, .LOW16. -1
 .32 .HIGH8. 16'1234, .LOW8. 16'1234, .EQ0. 0, .DEFINED. A, .DEFINED. NOWHERE
 .32 2 .LT. -1, 2 .LO. -1, 1 .EQ. 1, 1 .NE. 1, 3 .GE. 4, 3 .HS. 4, 1 .HI. 0
 .32 1+(1+(1+(1+(1+(1+(1+(1+(1+(1+(1+(1+(1+(1+(1+(1+(1)))))))))))))))))
 .32 (1+2, 65536*65536, -65536*65536, APC, SYSDATE, SYSTIME, TRUE, FALSE
 .32 TABLE+{X}
 .IF A .GT. 1 .AND. 2
 .ENDIF
