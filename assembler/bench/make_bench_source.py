#!/usr/bin/env python3
"""Writes a benchmark source for tarn to standard output.

  make_bench_source.py data LINES    labels, assignments, local labels, data
                                     with arithmetic, strings and comments
  make_bench_source.py code LINES    instructions of the sample instruction
                                     set (bench/sample_cpu.h), loaded as SAMPLE
  make_bench_source.py macro LINES   a macro call on every line: qualifiers,
                                     defaults, local names, text functions
                                     and the .IF text=text rewrite

Both assemble without errors: a run with errors would measure the error
path and leave no object file behind.
"""
import sys


def data_block(i):
    # Local names carry the block number modulo 10000; a suffix that
    # changes every 10000 blocks keeps them unique.
    loop = "LOOP%d$" % (i // 10000)
    return [
        "; block %d: assignments, labels and data" % i,
        "SYM%d = %d * 3 + 7 ; assignment" % (i, i),
        "LBL%d: .8 %d .AND. 255, (SYM%d + 1) .MOD. 256" % (i, i, i),
        " .16 LBL%d .AND. 16'FFFF, SYM%d .AND. 16'7FFF, 2'1010 .OR. 8'17" % (i, i),
        "%s: .32 SYM%d * 1000 + LBL%d, .NOT. SYM%d, %s - LBL%d" % (loop, i, i, i, loop, i),
        ' .ASCII "block %d, with ""quotes"" and <<angles>>"' % i,
        " .DATA.8.16 1, 16'1234, H'7F, -2 \\ the other comment",
        "VAR%d == SYM%d .SL. 2 + (%d .DIV. 7) - .HIGH8. SYM%d" % (i % 97, i, i, i),
        " .32 VAR%d + LBL%d - APC, .LOW16. -%d" % (i % 97, i, i),
        " .ASCIZ \"x<%d .AND. 127>y\"" % i,
    ]


def code_block(i):
    loop = "LP%d$" % (i // 10000)
    return [
        "V%d = %d .AND. 16'3FFF ; operand value" % (i, i),
        "L%d: LDA #%d .AND. 255" % (i, i),
        " ADD V%d" % i,
        " STA V%d+2,X" % i,
        "%s: INC A" % loop,
        " BNE %s" % loop,
        " SUB #(%d .MOD. 200) + 1 ; immediate" % i,
        " DEC X",
        " BEQ L%d" % i,
        " JMP L%d .AND. 16'FFFF" % i,
    ]


MACRO_DEFINITIONS = [
    " .MACRO STORE.16,0,0",
    " .LOCALMACRO NEXT",
    "NEXT: .%0 %1, %2 + NEXT - APC ; a local label per call",
    " .ENDMACRO",
    " .MACRO NAMED,X",
    " .IF EMPTY(%2)=TRUE",
    ' .ASCII "item %1"',
    " .ELSE",
    ' .ASCII "%1=%2"',
    " .ENDIF",
    " .8 LENGTH(%1), POS(E,%1)",
    " .ENDMACRO",
]


def macro_block(i):
    return [
        "L%d: STORE.32 L%d, %d" % (i, i, i),
        " NAMED ITEM%d" % i,
        " STORE %d .AND. 16'7FFF ; default qualifier" % i,
        " NAMED <KEY%d>, VALUE%d" % (i, i),
    ]


BLOCKS = {"data": data_block, "code": code_block, "macro": macro_block}
PRELUDES = {"data": [], "code": [" .PROC SAMPLE"], "macro": MACRO_DEFINITIONS}


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in BLOCKS:
        sys.exit(__doc__)
    kind, wanted = sys.argv[1], int(sys.argv[2])
    block = BLOCKS[kind]
    out = sys.stdout
    out.write("".join(line + "\n" for line in PRELUDES[kind]))
    written = len(PRELUDES[kind])
    i = 0
    while written < wanted:
        lines = block(i)
        out.write("\n".join(lines) + "\n")
        written += len(lines)
        i += 1
    out.write(" .END\n")


if __name__ == "__main__":
    main()
