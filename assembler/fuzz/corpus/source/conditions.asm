 .IF 0
 .8 1
 .ELSE
 .8 2
 .ENDIF
 .LISTIF
 .IF 1
 .IF 0
 .IF 1
 .ENDIF
 .ELSE junk
 .ENDIF
 .ENDIF
 .LISTIF 0
 .ELSE
 .ENDIF
L: .IF 1
 .IF UNDEFINED
 .ENDIF
 .IF 1
 .IF 1
 .IF 1
 .IF 1
 .IF 1
 .IF 1
 .IF 1
 .IF 1
 .IF 1
 .IF 1
 .IF 1
 .IF 1
 .IF 1
 .IF 1
 .IF 1
 .IF 1
 .IF 1
 .IF 1
 .IF 1
 .IF 1
 .IF 1
 .IF 1
 .IF 1
 .IF 1
 .IF 1
 .IF 1
 .IF 1
 .IF 1
 .IF 1
 .IF 1
 .IF 1
 .IF 1
 .IF 1
