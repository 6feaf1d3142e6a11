; macro definitions, calls and text functions
        .LAYOUTMACRO LIST,ERROR,COMPRESS
        .MACRO  PUT.B,1,2
        .LOCALMACRO HERE
HERE:   .8      %1, %2, LENGTH(%1), POS(A,%1)
        .ASCII  "COPY(%1,2,LENGTH(%1)-1)UPCASE(%0)"
        .IF     %0=B
        .8      %MC, %ML
        .ELSE
        .EXITMACRO
        .ENDIF
        .VARMACRO 1,%1
        .8      %V1
        .ENDMACRO
        .MACRO  TWICE
        PUT     %1
        PUT.W   <%1>>2>,"%2"
        .ENDMACRO
        PUT     ABC
        PUT.X   ,7
        TWICE   12,34
        .SYSCALL.16 OPEN
        .END
