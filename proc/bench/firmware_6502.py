"""6502 firmware for the benchmark: routines over zero-page and absolute
variables, table searches with local labels, indirect and indexed
accesses, subroutine calls, a macro, debug code behind a conditional and
data tables; the definitions in an include file. Written for tarn, 64tass
and acme."""

import firmware_dialects as fd

PROC = "6502"
ZERO_PAGE_VARIABLES = 200  # Z0.. from 0
ABSOLUTE_VARIABLES = 1000  # W0.. from 16'200 on
CONSTANTS = 100            # K0..
ROUTINES_PER_MODULE = 600  # about 56 KiB: a ROM of 20,000 lines is one module


class Operands:
    def reg(self, r):
        return r


class Tarn(Operands, fd.Tarn):
    proc = PROC


class Lower(Operands):
    def reg(self, r):
        return r.lower()


class Tass64(Lower, fd.Tass64):
    pass


class Acme(Lower, fd.Acme):
    pass


WRITERS = [Tarn, Tass64, Acme]


def addb(w, args):
    var, const = args
    w.ins("CLC")
    w.ins("LDA", var)
    w.ins("ADC", "#" + const)
    w.ins("STA", var)


def definitions(w):
    w.comment("variables, constants and macros of the firmware")
    w.equ("DEBUG", "0")
    for i in range(ZERO_PAGE_VARIABLES):
        w.equ("Z%d" % i, w.hex(i))
    for i in range(ABSOLUTE_VARIABLES):
        w.equ("W%d" % i, "%s+%d" % (w.hex(0x200), 2 * i))
    for i in range(CONSTANTS):
        w.equ("K%d" % i, str((i * 37 + 11) % 100))
    w.define_macro("ADDB", ["var", "const"], addb)


def module_start(w, module):
    fd.lookup_page(w, module)


def routine(w, rng, n, first_in_module):
    z = lambda: "Z%d" % rng.randrange(ZERO_PAGE_VARIABLES)
    x = lambda: "W%d" % rng.randrange(ABSOLUTE_VARIABLES)
    k = lambda: "K%d" % rng.randrange(CONSTANTS)
    w.comment("routine %d: reads Z%d, keeps the sum in W%d" % (n, n % ZERO_PAGE_VARIABLES, n % ABSOLUTE_VARIABLES))
    w.ins("PHA", label="SUB%d" % n, comment="keep A for the caller")
    w.ins("LDA", z())
    w.ins("CLC")
    w.ins("ADC", "#(%s+%s)" % (k(), k()), comment="two constants")
    w.ins("STA", z())
    w.ins("LDA", x())
    w.ins("ADC", "#%s+%d" % (k(), rng.randrange(150)))
    w.ins("STA", x())
    w.call("ADDB", [x(), k()], addb)
    w.ins("LDX", "#0", comment="search the routine's table")
    w.ins("LDA", "TAB%d,%s" % (n, w.reg("X")), local="LOOP")
    w.ins("CMP", "#" + k())
    w.ins("BEQ", w.local("FOUND", backward=False), comment="found")
    w.ins("INX")
    w.ins("CPX", "#8")
    w.ins("BNE", w.local("LOOP"))
    w.ins("LDY", "#%d" % rng.randrange(16), local="FOUND")
    w.ins("LDA", "(Z%d),%s" % (2 * rng.randrange(ZERO_PAGE_VARIABLES // 2), w.reg("Y")))
    for _ in range(rng.randrange(2, 5)):
        w.ins(rng.choice(["ORA", "EOR", "AND", "ADC"]), "%s,%s" % (z(), w.reg("X")))
        w.ins(rng.choice(["ORA", "EOR", "AND", "SBC"]), "%s,%s" % (x(), w.reg("Y")))
    w.ins("STA", "%s,%s" % (x(), w.reg("X")))
    traced = x()
    w.conditional("DEBUG", False, lambda w: w.ins("STA", traced, comment="trace"), lambda w: w.ins("NOP"))
    w.ins("BIT", z())
    w.ins("BMI", w.local("DONE", backward=False))
    if not first_in_module:
        w.ins("JSR", "SUB%d" % (n - 1), comment="the routine before")
    w.ins("LDA", z())
    w.ins("AND", "#" + w.hex(rng.randrange(256)))
    w.ins("PLA", local="DONE")
    w.ins("RTS")
    w.data(1, [rng.randrange(256) for _ in range(8)], label="TAB%d" % n)
    w.data(2, [x() for _ in range(4)])
