#!/usr/bin/env python3
"""Assembles each bundled example with tarn and runs it in wrensim, checking
what it does at its port: the cycles between the toggles of its LED.

  run_examples.py TARN PRODIR WRENSIM EXAMPLESDIR WORKDIR

The half periods are worked out by hand from each example's delay loop and
the manufacturer's cycle tables (see the rows). A row whose processor this
wrensim does not run yet is reported as skipped."""
import os
import pathlib
import re
import shutil
import subprocess
import sys

# source, cpu, the port the LED hangs on (a pattern over port names), its
# bit, cycles to run, the half periods in turn (they repeat), the cycle of
# the first change when the example fixes it, and a machine map.
EXAMPLES = [
    # LDS 3 + LDX 3 + BSET 7 = 13. Half period: BSR 6 + DELAY + BCLR 7 on,
    # BSR 6 + DELAY + BRA 3 + BSET 7 off; DELAY = LDAB 2 + 10 x (LDY 4 +
    # 7143 x (DEY 4 + BNE 3) + DECB 2 + BNE 3) + RTS 5 = 500107 E cycles:
    # about 250 ms at 2 MHz, as the comment says.
    dict(source="hc11-blink.asm", cpu="HC11", port=r"PORTA", bit=0x40, cycles=2100000,
         halves=[500120, 500123], first=13, map=""),
    # DELAY: LDX 2 + LDY 2 + 88 x (255 x 11 + 10 + DEX 2 + BNE 3) + (255 x
    # 11 + 10 + DEX 2 + BNE 2) = 250983; between two STA VIA_ORB: JSR 6 +
    # DELAY + RTS 6 + JMP 3 + LDA 3 + EOR 2 + STA 3 + STA 4 = 251010 cycles,
    # about 250 ms at 1 MHz.
    dict(source="6502-blink.asm", cpu="6502", port=r"VIA_ORB", bit=0x01, cycles=1100000,
         halves=[251010], first=None,
         map="port VIA_ORB memory 0x6000\nport VIA_DDRB memory 0x6002\n"),
    # Between two OUTs: CALL 17 + PUSH AF 11 + LD BC 10 + (38461 x 26 + 21)
    # + POP AF 10 + RET 10 + JR 12 + XOR 7 + OUT 11 = 1000095 T-states,
    # about 250 ms at 4 MHz.
    dict(source="z80-blink.asm", cpu="Z80", port=r"(?i)^((out|port|io)\s*)?(0x)?0+h?$", bit=0x01,
         cycles=4200000, halves=[1000095], first=None, map=""),
    # Between two CPL P1.0: MOV R5 1 + 2 x (ACALL 2 + DELAY 250753 + DJNZ 2)
    # + SJMP 2 + CPL 1 = 501518 machine cycles; DELAY = MOV 1 + 250 x (MOV 1
    # + 250 x 4 + DJNZ 2) + RET 2. Half a second at 12 MHz.
    dict(source="8051-blink.asm", cpu="8051", port=r"^P1$", bit=0x01, cycles=2100000,
         halves=[501518], first=None, map=""),
    # Between two XORWF PORTB: CALL 2 + DELAY 200803 + GOTO 2 + MOVLW 1 +
    # XORWF 1 = 200809 instruction cycles; DELAY = 2 + 199 x 1004 + 1003 +
    # RETURN 2. About 200 ms at 4 MHz.
    dict(source="pic16c84-blink.asm", cpu="PIC16C84", port=r"^PORTB$", bit=0x01, cycles=900000,
         halves=[200809], first=None, map=""),
]


def toggles(ports_text, port_pattern, bit):
    """(cycle, level) of each change of the LED's bit."""
    result, level = [], None
    for line in ports_text.splitlines():
        fields = line.split()
        if len(fields) < 3:
            continue
        cycle, name, value = int(fields[0]), " ".join(fields[1:-1]), int(fields[-1], 16)
        if not re.search(port_pattern, name):
            continue
        now = bool(value & bit)
        if now != level:
            result.append((cycle, now))
            level = now
    return result


def registered(wrensim, cpu):
    run = subprocess.run([wrensim, "--cpu", cpu, "none"], capture_output=True, text=True)
    return "no processor" not in run.stderr


def check(example, tarn, prodir, wrensim, examples, work):
    source = example["source"]
    stem = pathlib.Path(source).stem.upper()
    env = dict(os.environ, ZEDE="%s:%s" % (prodir, examples))
    run = subprocess.run([tarn, source], cwd=work, env=env, capture_output=True, text=True)
    muf = work / (stem + ".MUF")
    if run.returncode != 0 or not muf.exists():
        return "tarn failed (%d):\n%s" % (run.returncode, run.stdout)
    args = [wrensim, "--cpu", example["cpu"], str(muf), "--cycles", str(example["cycles"]),
            "--ports", str(work / (stem + ".ports"))]
    if example["map"]:
        (work / (stem + ".map")).write_text(example["map"])
        args += ["--map", str(work / (stem + ".map"))]
    run = subprocess.run(args, capture_output=True, text=True)
    if run.returncode != 0:
        return "wrensim exit %d:\n%s%s" % (run.returncode, run.stdout, run.stderr)
    seen = toggles((work / (stem + ".ports")).read_text(), example["port"], example["bit"])
    if len(seen) < 4:
        return "only %d changes of the LED: %s" % (len(seen), seen)
    if example["first"] is not None and seen[0][0] != example["first"]:
        return "the LED first changes at cycle %d, not %d" % (seen[0][0], example["first"])
    halves = example["halves"]
    for i in range(1, len(seen)):
        got = seen[i][0] - seen[i - 1][0]
        want = halves[(i - 1) % len(halves)]
        if got != want:
            return "half period %d is %d cycles, not %d (changes %s)" % (i, got, want, seen)
    return None


def main():
    if len(sys.argv) != 6:
        sys.exit(__doc__)
    tarn, prodir, wrensim, examples, work = (str(pathlib.Path(a).resolve()) for a in sys.argv[1:])
    work = pathlib.Path(work)
    shutil.rmtree(work, ignore_errors=True)
    shutil.copytree(examples, work)
    failures = 0
    for example in EXAMPLES:
        if not registered(wrensim, example["cpu"]):
            print("%s: skipped, this wrensim does not run the %s" % (example["source"], example["cpu"]))
            continue
        problem = check(example, tarn, prodir, wrensim, examples, work)
        print("%s: %s" % (example["source"], problem or "ok"))
        failures += problem is not None
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
