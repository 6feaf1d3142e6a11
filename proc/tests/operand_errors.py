#!/usr/bin/env python3
"""Assembles instructions with wrong operands and checks that each reports
the expected error code on its own line and still occupies the size of its
usual form.

  operand_errors.py PROC TARN PRODIR WORKDIR

The expected codes follow the rules of the operand machine: a value that
fails the range of an expression test is 21; a test without an expression
(a register name, a parenthesis, the end of the operand) that fails is 41;
a missing comma is 42; an operand in parentheses where the instruction has
no memory or indirect form is 41; an expression that cannot be read gives its own
code (6 where a value is missing, 31 for a name that is never defined).
An expression error is held while the operand is read on; a later failed
test without an expression then reports 41 instead. `APC` is the location
counter, for branch targets."""
import os
import pathlib
import re
import subprocess
import sys

# (instruction, error code, size in bytes)
CASES = {
    "HC11": [
        ("LDAA #300", 21, 2),
        ("LDAA #", 6, 2),
        ("LDD #16'10000", 21, 3),
        ("LDAA", 6, 3),
        ("STAA #5", 41, 3),  # the pending 6 is not reported: the end test fails first
        ("LDAA 300,X", 21, 2),
        ("LDAA 16'12,Z", 41, 2),
        ("LDAA 16'12,Y Q", 41, 3),
        ("INX 5", 41, 1),
        ("XGDY X", 41, 2),
        ("BNE APC+300", 21, 2),
        ("BNE", 6, 2),
        ("BSET 300,1", 21, 3),
        ("BSET 16'12", 42, 3),
        ("BRSET 16'12,16'55", 42, 4),
        ("BRSET 5,Y,1", 42, 5),
    ],
    "6502": [
        # out of range
        ("LDA #300", 21, 2),
        ("LDA #-129", 21, 2),
        ("CPY #16'100", 21, 2),
        ("LDA 16'10000", 21, 3),
        ("STY 16'1234,X", 21, 2),       # zero page,X only
        ("STX 16'100,Y", 21, 2),        # zero page,Y only
        ("LDA (16'100),Y", 21, 2),
        ("LDA (16'100,X)", 21, 2),
        ("JMP (16'10000)", 21, 3),
        ("JSR 16'10000", 21, 3),
        ("BNE APC+200", 21, 2),
        ("BEQ APC-127", 21, 2),
        # wrong register or mode
        ("LDA (16'12),X", 41, 2),
        ("LDA (16'12,Y)", 41, 2),
        ("LDX 16'12,X", 41, 2),
        ("STA 16'12,Z", 41, 2),
        ("ASL Y", 31, 3),
        ("INC A", 31, 3),               # no INC A on the 6502
        ("NOP 5", 41, 1),
        ("LDX (16'12)", 41, 3),         # no indirect mode
        ("JSR (16'1234)", 41, 3),
        # missing operand or part of it
        ("LDA", 6, 3),
        ("LDA #", 6, 2),
        ("BNE", 6, 2),
        ("LDA 16'12,", 41, 2),
        ("LDA (16'12", 41, 2),
        ("JMP (16'1234", 41, 3),
    ],
    "Z80": [
        # out of range
        ("LD A,300", 21, 2),
        ("LD A,-129", 21, 2),
        ("LD B,(IX+128)", 21, 3),
        ("LD (IY-129),5", 21, 4),
        ("LD (IX+1),256", 21, 4),
        ("LD HL,16'10000", 21, 3),
        ("LD HL,-32769", 21, 3),
        ("LD IX,16'10000", 21, 4),
        ("LD (16'10000),A", 21, 3),
        ("JP 16'10000", 21, 3),
        ("CALL NZ,-1", 21, 3),
        ("JR APC+130", 21, 2),
        ("DJNZ APC-127", 21, 2),
        ("BIT 8,A", 21, 2),
        ("SET 8,(IX+1)", 21, 4),
        ("IM 3", 21, 2),
        ("RST 16'100", 21, 1),
        ("IN A,(16'100)", 21, 2),
        ("OUT (16'100),A", 21, 2),
        # wrong register
        ("RST 5", 41, 1),                # not a restart address
        ("PUSH SP", 41, 1),
        ("INC IZ", 41, 1),
        ("EX DE,BC", 41, 1),
        ("EX (SP),BC", 41, 1),
        ("ADD HL,IX", 41, 1),
        ("ADD IX,HL", 41, 2),
        ("IN B,(16'12)", 41, 2),
        ("OUT (C),(HL)", 41, 2),
        ("BIT 3,I", 41, 2),
        ("RET Q", 41, 1),
        ("NEG A", 41, 2),
        ("LD (HL),(HL)", 41, 2),         # would be HALT
        ("LD B,(5)", 41, 2),             # only A loads from (nn)
        ("ADD A,(5)", 41, 2),
        ("LD (IX+1),(5)", 41, 4),
        ("JP (16'1234)", 41, 3),
        ("ADC IX,BC", 41, 2),            # IX reads as a value; the rest fails
        # missing operand or part of it
        ("LD A", 42, 1),
        ("LD A,", 6, 2),
        ("LD (16'1234)", 42, 3),
        ("LD A,(IX+5", 41, 3),
        ("JP NZ", 42, 3),
        ("JR NZ", 42, 2),
        ("BIT 3", 42, 2),
        ("BIT", 6, 2),
        ("EX", 41, 1),
        ("OUT (16'12)", 41, 2),
    ],
}

ERROR_LINE = re.compile(r"^T\.ASM (\d+):(\d+) (\d+)$")
LABEL_LINE = re.compile(r"^([0-9A-F]{4}) .*\bC(\d+):")


def check(proc, cases, tarn, prodir, work):
    """Returns the list of failures, empty when every case holds."""
    lines = [" .PROC %s" % proc] + ["C%d: %s" % (i, text) for i, (text, _, _) in enumerate(cases)]
    lines.append("C%d:" % len(cases))
    (work / "T.ASM").write_text("\n".join(lines) + "\n")
    env = dict(os.environ, ZEDE=str(prodir))
    run = subprocess.run([tarn, "T.ASM", "T/L"], cwd=work, env=env, capture_output=True, text=True)
    reported = {}
    for line in run.stdout.splitlines():
        m = ERROR_LINE.match(line)
        if m:
            reported.setdefault(int(m.group(1)), int(m.group(3)))
    addresses = {}
    for line in (work / "T.LST").read_text(errors="replace").splitlines():
        m = LABEL_LINE.match(line)
        if m:
            addresses[int(m.group(2))] = int(m.group(1), 16)
    failures = []
    for i, (text, code, size) in enumerate(cases):
        got_code = reported.pop(i + 2, None)
        got_size = addresses.get(i + 1, -1) - addresses.get(i, 0)
        if got_code != code or got_size != size:
            failures.append("%-20s expected error %d, size %d; got %s, size %d" % (text, code, size, got_code, got_size))
    for line, code in sorted(reported.items()):
        failures.append("line %d: unexpected error %d" % (line, code))
    return failures


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    proc, tarn, prodir, work = sys.argv[1:]
    work = pathlib.Path(work)
    work.mkdir(parents=True, exist_ok=True)
    cases = CASES[proc]
    failures = check(proc, cases, tarn, pathlib.Path(prodir).resolve(), work)
    for f in failures:
        print(f)
    print("%s: %d operand error cases, %d wrong" % (proc, len(cases), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
