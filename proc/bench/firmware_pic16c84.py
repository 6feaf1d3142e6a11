"""PIC16C84 firmware for the benchmark: routines over file registers,
counted loops with local labels, bit tests and skips, subroutine calls, a
macro, debug code behind a conditional and computed-jump tables of RETLW;
the definitions in an include file. Written for tarn and gpasm."""

import firmware_dialects as fd

PROC = "PIC16C84"
REGISTERS = 36             # F0.. from 16'0C on
CONSTANTS = 100            # K0..
PCL, STATUS = 2, 3
ROUTINES_PER_MODULE = 24   # within the 1 K words of program memory


class Tarn(fd.Tarn):
    proc = PROC
    routine_name, table_name = "SUB%d", "TAB%d"

    def dest(self, d):
        return d


class Gpasm(fd.Gpasm):
    # Short enough for its object file: see made_global.
    routine_name, table_name = "S%d", "T%d"

    def dest(self, d):
        return d.lower()

    def header(self):
        # gpasm's default radix is 16; the program's numbers are decimal
        return ["\tprocessor p16c84", "\tradix dec"]


WRITERS = [Tarn, Gpasm]


def addb(w, args):
    var, const = args
    w.ins("MOVLW", const)
    w.ins("ADDWF", "%s,%s" % (var, w.dest("F")))


def definitions(w):
    w.comment("file registers, constants and macros of the firmware")
    w.equ("DEBUG", "0")
    for i in range(REGISTERS):
        w.equ("F%d" % i, w.hex(0x0C + i))
    for i in range(CONSTANTS):
        w.equ("K%d" % i, str((i * 37 + 11) % 100))
    w.define_macro("ADDB", ["var", "const"], addb)


def module_start(w, module):
    pass


def routine(w, rng, n, first_in_module):
    f = lambda: "F%d" % rng.randrange(REGISTERS)
    k = lambda: "K%d" % rng.randrange(CONSTANTS)
    W, F = w.dest("W"), w.dest("F")
    w.comment("routine %d: keeps the sum in F%d" % (n, n % REGISTERS))
    w.ins("MOVF", "%s,%s" % (f(), W), label=w.routine_name % n)
    w.ins("ADDLW", "%s+%s" % (k(), k()), comment="two constants")
    w.ins("MOVWF", f())
    w.call("ADDB", [f(), k()], addb)
    counter, pointer = f(), f()
    w.ins("MOVLW", "8")
    w.ins("MOVWF", counter)
    w.ins("MOVF", "%s,%s" % (pointer, W), local="LOOP")
    w.ins("XORLW", k())
    w.ins("BTFSC", "%d,2" % STATUS, comment="zero: found")
    w.ins("GOTO", w.local("FOUND", backward=False))
    w.ins("INCF", "%s,%s" % (pointer, F))
    w.ins("DECFSZ", "%s,%s" % (counter, F))
    w.ins("GOTO", w.local("LOOP"))
    w.ins("MOVF", "%s,%s" % (f(), W), local="FOUND")
    for _ in range(rng.randrange(3, 7)):
        op = rng.choice(["ANDWF", "IORWF", "XORWF", "SUBWF", "ADDWF", "SWAPF", "RLF", "RRF", "BSF", "BCF"])
        if op in ("BSF", "BCF"):
            w.ins(op, "%s,%d" % (f(), rng.randrange(8)))
        else:
            w.ins(op, "%s,%s" % (f(), rng.choice([W, F])))
    traced = f()
    w.conditional("DEBUG", False, lambda w: w.ins("MOVWF", traced, comment="trace"), lambda w: w.ins("NOP"))
    w.ins("BTFSS", "%s,7" % f())
    w.ins("GOTO", w.local("DONE", backward=False))
    if not first_in_module:
        w.ins("CALL", w.routine_name % (n - 1), comment="the routine before")
    w.ins("ANDLW", w.hex(rng.randrange(256)))
    w.ins("RETURN", local="DONE")
    w.ins("ADDWF", "%d,%s" % (PCL, F), label=w.table_name % n, comment="a table of constants")
    for _ in range(8):
        w.ins("RETLW", str(rng.randrange(256)))
