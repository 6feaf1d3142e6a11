LOOP: MOVE #1,A ; count
VALUE = 5
VALUE equ 5
X=5
        .ORG $100
.INS "defs.asi"
START:  LDA  #"A" ; letter
\title:Demo
^ error here
   ^ indented error
    ; only a comment

LABEL .DB 1,2
Y:  = 3
EQUAL equals
  .proc 6809
MSG: DC "unterminated
	NOP
