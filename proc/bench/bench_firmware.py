#!/usr/bin/env python3
"""Times tarn on HC11 sources shaped like real firmware rather than
repeated instruction cases.

  bench_firmware.py TARN PRODIR WORKDIR LINES RUNS

1. The firmware source against m68hc11-as: routines with their own labels,
   named variables in the direct page and in extended memory, forward and
   backward branches, subroutine calls, indexed accesses, constants computed
   by expressions, comments and data tables, so that most lines are
   distinct.
2. The cost of macros: the same source calling a macro on a tenth of its
   lines, against that source with the calls expanded by hand (tarn only).

Each pair of programs runs RUNS times, taking turns; the best time counts."""
import os
import pathlib
import random
import re
import subprocess
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from bench_descriptions import run_time  # noqa: E402

DIRECT_VARIABLES = 200     # V0.. in the direct page
EXTENDED_VARIABLES = 1000  # W0.. from 16'1000 on
CONSTANTS = 100            # K0..
ROUTINES_PER_MODULE = 150  # a module stays within 64 KiB: it starts again at 0

# The macro of the macro benchmark and what it stands for.
MACRO = [" .MACRO ADDW", " LDD %1", " ADDD #%2", " STD %1", " .ENDMACRO"]


def expanded_addw(var, const):
    return [" LDD %s" % var, " ADDD #%s" % const, " STD %s" % var]


class Writer:
    """Collects each line in the forms of tarn and of the oracle."""

    def __init__(self, macros):
        self.tarn, self.oracle = [], []
        self.macros = macros  # None: no macro benchmark; "call" or "expand"
        self.count = 0  # instruction lines, for the tenth that calls
        # Lines as the calling form has them: both forms of the macro
        # benchmark stop at the same line, so that they are one program.
        self.size = 0

    def line(self, label, mnemonic, tarn_operand="", oracle_operand=None, comment=""):
        oracle_operand = tarn_operand if oracle_operand is None else oracle_operand
        t = ("%s:" % label if label else "").ljust(10) + " %-6s %s" % (mnemonic, tarn_operand)
        o = ("%s:" % label if label else "").ljust(10) + "\t%s %s" % (mnemonic.lower(), oracle_operand)
        if comment:
            t = t.ljust(34) + " ; " + comment
            o = o.ljust(34) + " ; " + comment
        self.tarn.append(t.rstrip())
        self.size += 1
        self.oracle.append(o.rstrip())

    def raw(self, tarn, oracle):
        self.tarn.append(tarn)
        self.oracle.append(oracle)
        self.size += 1

    def plain(self, rng, mnemonic, tarn_operand="", oracle_operand=None, comment=""):
        """An unlabelled instruction; on every tenth, a macro call in its place."""
        self.count += 1
        if self.macros and self.count % 10 == 0:
            var, const = "W%d" % rng.randrange(EXTENDED_VARIABLES), "K%d" % rng.randrange(CONSTANTS)
            if self.macros == "call":
                self.tarn.append(" ADDW %s,%s" % (var, const))
            else:
                self.tarn.extend(expanded_addw(var, const))
            self.size += 1
            return
        self.line(None, mnemonic, tarn_operand, oracle_operand, comment)


def routine(w, rng, n, last_in_module):
    r = "SUB%d" % n
    v = lambda: rng.randrange(DIRECT_VARIABLES)
    x = lambda: rng.randrange(EXTENDED_VARIABLES)
    k = lambda: rng.randrange(CONSTANTS)
    w.raw("; routine %d: reads V%d, keeps the sum in W%d" % (n, n % DIRECT_VARIABLES, n % EXTENDED_VARIABLES),
          "; routine %d: reads V%d, keeps the sum in W%d" % (n, n % DIRECT_VARIABLES, n % EXTENDED_VARIABLES))
    w.line(r, "PSHX", comment="keep X for the caller")
    a = v()
    w.plain(rng, "LDAA", "V%d" % a, "*V%d" % a)
    c1, c2 = k(), k()
    w.plain(rng, "ADDA", "#(K%d+K%d)" % (c1, c2), "#(K%d+K%d)" % (c1, c2), "two constants")
    a = v()
    w.plain(rng, "STAA", "V%d" % a, "*V%d" % a)
    e = x()
    w.plain(rng, "LDD", "W%d" % e, comment="extended variable %d" % e)
    c1, m = k(), rng.randrange(1, 9)
    w.plain(rng, "ADDD", "#(K%d*%d)+16'%X" % (c1, m, n % 4096), "#(K%d*%d)+0x%X" % (c1, m, n % 4096))
    w.plain(rng, "STD", "W%d" % x())
    w.plain(rng, "LDX", "#T%d" % n, comment="the routine's table")
    w.plain(rng, "LDAB", "#%d" % 8)
    w.line(r + "A", "LDAA", "0,X")
    w.plain(rng, "CMPA", "#K%d" % k())
    w.plain(rng, "BEQ", r + "B", comment="found")
    w.plain(rng, "INX")
    w.plain(rng, "DECB")
    w.plain(rng, "BNE", r + "A")
    w.line(r + "B", "LDY", "#W%d" % x())
    for _ in range(rng.randrange(3, 7)):
        off = rng.randrange(0, 32)
        op = rng.choice(["LDAA", "LDAB", "ADDA", "SUBB", "ORAA", "EORB"])
        w.plain(rng, op, "%d,Y" % off, "%d,y" % off)
    off = rng.randrange(0, 32)
    w.plain(rng, "STAA", "%d,X" % off, "%d,x" % off)
    a = v()
    w.plain(rng, "TST", "V%d" % a, "V%d" % a)
    w.plain(rng, "BMI", r + "C")
    if n % ROUTINES_PER_MODULE:
        w.plain(rng, "JSR", "SUB%d" % (n - 1), comment="the routine before")
    if not last_in_module:
        w.plain(rng, "JSR", "SUB%d" % (n + 1), comment="the routine after")
    a = v()
    w.plain(rng, "LDAA", "V%d" % a, "*V%d" % a)
    mask = rng.randrange(256)
    w.plain(rng, "ANDA", "#16'%X" % mask, "#0x%X" % mask)
    w.line(r + "C", "PULX")
    w.plain(rng, "RTS")
    values = ",".join(str(rng.randrange(256)) for _ in range(8))
    w.raw("T%d:      .8 %s" % (n, values), "T%d:\t.byte %s" % (n, values))
    words = ",".join("W%d" % x() for _ in range(4))
    w.raw("          .16 %s" % words, "\t.word %s" % words)


def firmware(lines, macros=None):
    """(tarn source, oracle source) of about `lines` lines."""
    rng = random.Random(1999)
    w = Writer(macros)
    w.raw(" .PROC HC11", "")
    if macros == "call":
        w.tarn.extend(MACRO)
    if macros:
        w.size += len(MACRO)
    for i in range(DIRECT_VARIABLES):
        w.raw("V%d = 16'%X" % (i, i), "V%d = 0x%X" % (i, i))
    for i in range(EXTENDED_VARIABLES):
        w.raw("W%d = 16'1000+%d" % (i, 2 * i), "W%d = 0x1000+%d" % (i, 2 * i))
    for i in range(CONSTANTS):
        value = rng.randrange(0, 100)
        w.raw("K%d = %d" % (i, value), "K%d = %d" % (i, value))
    n = 0
    while w.size < lines:
        if n % ROUTINES_PER_MODULE == 0:
            w.raw(" .LOC 0", "")
        routine(w, rng, n, n % ROUTINES_PER_MODULE == ROUTINES_PER_MODULE - 1)
        n += 1
    if n % ROUTINES_PER_MODULE:  # the one the last routine calls
        w.line("SUB%d" % n, "RTS")
    return "\n".join(w.tarn) + "\n", "\n".join(w.oracle) + "\n"


def tarn_errors(tarn, here, env):
    out = subprocess.run([tarn, "B.ASM"], cwd=here, env=env, capture_output=True, text=True).stdout
    found = re.search(r"Lines/Symbols/Errors: *(\d+)/\d+/(\d+)", out)
    if not found or found.group(2) != "0":
        sys.exit("tarn reports errors on %s:\n%s" % (here / "B.ASM", out[-2000:]))
    return int(found.group(1))


def best_of_turns(first, second, runs, env):
    """Each of (command, directory) `first` and `second`."""
    best = [None, None]
    for _ in range(runs):
        for i, (command, cwd) in enumerate((first, second)):
            t = run_time(command, cwd, env)
            best[i] = t if best[i] is None else min(best[i], t)
    return best


def main():
    if len(sys.argv) < 6:
        sys.exit(__doc__)
    tarn, prodir, work = sys.argv[1], pathlib.Path(sys.argv[2]).resolve(), pathlib.Path(sys.argv[3])
    lines, runs = int(sys.argv[4]), int(sys.argv[5])
    env = dict(os.environ, ZEDE=str(prodir))

    here = work / "firmware"
    here.mkdir(parents=True, exist_ok=True)
    tarn_text, oracle_text = firmware(lines)
    (here / "B.ASM").write_text(tarn_text)
    (here / "oracle.s").write_text(oracle_text)
    count = tarn_errors(tarn, here, env)
    distinct = len(set(tarn_text.splitlines()))
    ours, theirs = best_of_turns(([tarn, "B.ASM"], here), (["m68hc11-as", "-o", "oracle.o", "oracle.s"], here), runs,
                                 env)
    print("firmware  %d lines (%d distinct): tarn %.2f s, m68hc11-as %.2f s, tarn is %.1f times as fast"
          % (count, distinct, ours, theirs, theirs / ours), flush=True)

    timed = {}
    for form in ("call", "expand"):
        d = work / ("macros-" + form)
        d.mkdir(parents=True, exist_ok=True)
        (d / "B.ASM").write_text(firmware(lines, form)[0])
        tarn_errors(tarn, d, dict(env, SOURCE_DATE_EPOCH="0"))
    # One program in two forms, or the times compare two programs.
    if (work / "macros-call" / "B.MUF").read_bytes() != (work / "macros-expand" / "B.MUF").read_bytes():
        sys.exit("the two forms of the macro benchmark assemble to different objects")
    called, expanded = best_of_turns(([tarn, "B.ASM"], work / "macros-call"), ([tarn, "B.ASM"], work / "macros-expand"),
                                     runs, env)
    print("macros    a call on a tenth of the lines: %.2f s, expanded by hand: %.2f s, macros cost %.2f times"
          % (called, expanded, called / expanded), flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
