#!/usr/bin/env python3
"""Operand errors of each processor description: the message code on the
right line, and the instruction still taking its place.

  operand_errors.py TARN PRODIR WORKDIR [PROC...]

For each processor (all of CASES without PROC arguments) one source is
assembled: the cases, one a line, then the definitions of DEFINITIONS
(names used before their definition are forward references). The console
error lines "T.ASM line:col code" must name exactly the expected codes on
the expected lines, and the listing addresses must advance by the expected
number of memory units on each line. Exit status 0 when every case holds.

A case is (source line, expected code or None, memory units or None for
a line that is no instruction, such as a .LOC). The codes
follow the operand rules of the descriptions: a value outside its field is
21, a register or operand form the instruction does not have is 41, a
missing comma is 42, a missing expression is 6, an unknown name is 31, a
plain number as a branch target is 32."""
import os
import pathlib
import re
import subprocess
import sys

DEFINITIONS = {
    "8051": ["LATE = 300", "LATE_BYTE = 16'31", "FAR = 16'1000"],
    "PIC16C84": ["LATE = 16'800", "LATE_FILE = 16'200"],
}

CASES = {
    "8051": [
        # values outside their fields
        (" MOV A,#300", 21, 2),
        (" MOV A,#-129", 21, 2),
        (" MOV A,#LATE", 21, 2),
        (" ADD A,300", 21, 2),
        (" MOV 16'30,16'100", 21, 3),
        (" MOV DPTR,#16'10000", 21, 3),
        (" LJMP 16'10000", 21, 3),
        (" CLR 16'100", 21, 2),
        (" PUSH -1", 21, 2),
        # byte.bit: a byte that is not bit-addressable, a bit above 7
        (" SETB 16'31.2", 21, 2),
        (" SETB LATE_BYTE.2", 21, 2),
        (" SETB 16'81.0", 21, 2),
        (" SETB 16'20.8", 21, 2),
        (" JB 16'20.8,APC", 21, 3),
        # branches out of reach (offsets from the next instruction)
        ("B1: SJMP B1+130", 21, 2),
        ("B2: SJMP B2-127", 21, 2),
        ("B3: JB 16'20,B3+131", 21, 3),
        ("B4: CJNE R0,#1,B4+131", 21, 3),
        ("B5: DJNZ 16'30,B5-126", 21, 3),
        (" DJNZ R2,5", 32, 2),
        (" AJMP 16'800", 21, 2),
        (" ACALL FAR", 21, 2),
        # operand forms the instruction does not have
        (" MOVX A,@R2", 41, 1),
        (" XCHD A,R1", 41, 1),
        (" DIV A", 41, 1),
        (" JMP @A+PC", 41, 1),
        (" ADD 16'30,A", 41, 1),
        (" NOP 5", 41, 1),
        # a register name or an immediate where an address belongs
        (" PUSH A", 41, 2),
        (" POP #5", 41, 2),
        (" JB C,APC", 41, 3),
        (" MOV A,AB", 41, 1),
        (" XCH A,#5", 41, 1),
        (" SETB R2", 41, 1),
        (" MOV A,#5 X", 41, 2),
        # missing operands and commas
        (" ADD A,", 6, 2),
        (" ADD A", 42, 1),
        (" MOV A,#", 6, 2),
        (" PUSH", 6, 2),
        (" MOV A,#NOWHERE", 31, 2),
        # a correct instruction between the errors keeps its place
        (" MOV 16'30,#16'41", None, 3),
        # AJMP reaches the 2 KiB block of the next instruction's address
        (" .LOC 16'7FD", None, None),
        (" AJMP 16'7FF", None, 2),
        (" AJMP 16'7FF", 21, 2),
        (" ACALL 16'800", None, 2),
        (" ACALL 16'FFF", None, 2),
        (" ACALL 16'1000", 21, 2),
    ],
    "PIC16C84": [
        (" MOVLW 300", 21, 1),
        (" MOVLW -129", 21, 1),
        (" ADDWF 16'200,W", 21, 1),
        (" ADDWF LATE_FILE,W", 21, 1),
        (" ADDWF 5,2", 21, 1),
        (" BSF 3,8", 21, 1),
        (" GOTO 16'800", 21, 1),
        (" CALL LATE", 21, 1),
        (" TRIS 4", 21, 1),
        (" TRIS 8", 21, 1),
        (" CLRW 5", 41, 1),
        (" MOVWF 5,W", 41, 1),
        (" ADDWF 5,W,1", 41, 1),
        (" BSF 3", 42, 1),
        (" CALL", 6, 1),
        (" MOVLW", 6, 1),
        (" ADDWF 5,", 6, 1),
        (" ADDWF 5,X", 31, 1),
        (" MOVWF W", 41, 1),
        (" BSF F,1", 41, 1),
        (" MOVLW 16'41", None, 1),
    ],
}

ERROR_LINE = re.compile(r"^T\.ASM (\d+):(\d+) (\d+)$")
LISTED_ADDRESS = re.compile(r"^([0-9A-F]{4,8}) ")


def check(proc, tarn, prodir, work):
    cases = CASES[proc]
    lines = [" .PROC %s" % proc] + [c[0] for c in cases] + DEFINITIONS.get(proc, [])
    (work / "T.ASM").write_text("".join(l + "\n" for l in lines))
    env = dict(os.environ, ZEDE=str(prodir))
    run = subprocess.run([tarn, "T.ASM", "T/L"], cwd=work, env=env, capture_output=True, text=True)
    if run.returncode != 0:
        return ["%s: tarn stopped (exit %d):\n%s" % (proc, run.returncode, run.stdout)]
    reported = {}
    for line in run.stdout.splitlines():
        m = ERROR_LINE.match(line)
        if m:
            reported[int(m.group(1))] = int(m.group(3))
    addresses = [int(m.group(1), 16) for m in map(LISTED_ADDRESS.match, (work / "T.LST").read_text().splitlines()) if m]
    # the .PROC line, each case, the first definition
    failures = []
    for i, (text, code, units) in enumerate(cases):
        number = i + 2
        got = reported.pop(number, None)
        if got != code:
            failures.append("%s line %d %r: code %s, expected %s" % (proc, number, text, got, code))
        size = addresses[i + 2] - addresses[i + 1]
        if units is not None and size != units:
            failures.append("%s line %d %r: %d units, expected %d" % (proc, number, text, size, units))
    for number, code in sorted(reported.items()):
        failures.append("%s line %d: unexpected code %d" % (proc, number, code))
    return failures


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    tarn, prodir, work = sys.argv[1:4]
    if os.sep in tarn:
        tarn = str(pathlib.Path(tarn).resolve())  # tarn runs in WORKDIR
    procs = sys.argv[4:] or list(CASES)
    work = pathlib.Path(work)
    work.mkdir(parents=True, exist_ok=True)
    failures = []
    for proc in procs:
        found = check(proc, tarn, pathlib.Path(prodir).resolve(), work)
        failures += found
        if not found:
            print("%s: %d operand error cases hold" % (proc, len(CASES[proc])))
    if failures:
        print("\n".join(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
