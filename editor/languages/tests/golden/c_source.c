#include "defs.h"
# include <stdio.h>
int main(void)
{
    int integer = 0; /* start
       still comment
    end */ return integer;
    char *s = "a\"b";  // note
    xint y;
#if X
a/*x*/b
/* one */ /* two
three */
}
