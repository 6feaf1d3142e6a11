MBDEMO,1DDEMO                         .
CO1,27ZEDE macro assembler v1.5.0 Jul 22 1999.
CO2,27DEMO                            rev   1.
DT19990722165031.
AD8,2,M.
SB1.
ST1,A.
ASL1,00000100.
ASS1,00000003.
CS.
CO3,3ADEMO                                                      .CS.
ASP1,00000100.
LD010203.CS6A.
ASG,00000100.
ME.
