 .8 1
 .IF 1
 .LIST 1
 .END
 .8 2
