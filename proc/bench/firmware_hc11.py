"""68HC11 firmware for the benchmark: routines over direct-page and
extended variables, lookup loops with local labels, subroutine calls,
indexed accesses, constants computed by expressions, a macro, debug code
behind a conditional and data tables; the definitions in an include file.
Written for tarn and for m68hc11-as."""

import firmware_dialects as fd

PROC = "HC11"

DIRECT_VARIABLES = 200     # V0.. in the direct page
EXTENDED_VARIABLES = 1000  # W0.. from 16'1000 on
CONSTANTS = 100            # K0..
ROUTINES_PER_MODULE = 600  # about 56 KiB: a ROM of 20,000 lines is one module


class Operands:
    def direct(self, name):
        return name

    def indexed(self, offset, register):
        return "%d,%s" % (offset, register)


class Tarn(Operands, fd.Tarn):
    proc = PROC


class Gas(Operands, fd.Gas):
    name = "m68hc11-as"

    def direct(self, name):
        # m68hc11-as takes direct addressing only when it is asked for.
        return "*" + name

    def indexed(self, offset, register):
        return "%d,%s" % (offset, register.lower())


WRITERS = [Tarn, Gas]


def addw(w, args):
    var, const = args
    w.ins("LDD", var)
    w.ins("ADDD", "#" + const)
    w.ins("STD", var)


def definitions(w):
    w.comment("variables, constants and macros of the firmware")
    w.equ("DEBUG", "0")
    for i in range(DIRECT_VARIABLES):
        w.equ("V%d" % i, w.hex(i))
    for i in range(EXTENDED_VARIABLES):
        w.equ("W%d" % i, "%s+%d" % (w.hex(0x1000), 2 * i))
    for i in range(CONSTANTS):
        w.equ("K%d" % i, str((i * 37 + 11) % 100))
    w.define_macro("ADDW", ["var", "const"], addw)


def module_start(w, module):
    # The table fills the direct page: no routine of the module is within
    # reach of JSR's direct form, which the two assemblers choose alike only
    # for a known address.
    fd.lookup_page(w, module)


def routine(w, rng, n, first_in_module):
    v = lambda: "V%d" % rng.randrange(DIRECT_VARIABLES)
    x = lambda: "W%d" % rng.randrange(EXTENDED_VARIABLES)
    k = lambda: "K%d" % rng.randrange(CONSTANTS)
    w.comment("routine %d: reads V%d, keeps the sum in W%d" % (n, n % DIRECT_VARIABLES, n % EXTENDED_VARIABLES))
    w.ins("PSHX", label="SUB%d" % n, comment="keep X for the caller")
    w.ins("LDAA", w.direct(v()))
    w.ins("ADDA", "#(%s+%s)" % (k(), k()), comment="two constants")
    w.ins("STAA", w.direct(v()))
    w.ins("LDD", x())
    w.ins("ADDD", "#(%s*%d)+%s" % (k(), rng.randrange(1, 9), w.hex(n % 4096)))
    w.ins("STD", x())
    w.call("ADDW", [x(), k()], addw)
    w.ins("LDX", "#TAB%d" % n, comment="the routine's table")
    w.ins("LDAB", "#8")
    w.ins("LDAA", w.indexed(0, "X"), local="LOOP")
    w.ins("CMPA", "#" + k())
    w.ins("BEQ", w.local("FOUND", backward=False), comment="found")
    w.ins("INX")
    w.ins("DECB")
    w.ins("BNE", w.local("LOOP"))
    w.ins("LDY", "#" + x(), local="FOUND")
    for _ in range(rng.randrange(3, 7)):
        w.ins(rng.choice(["LDAA", "LDAB", "ADDA", "SUBB", "ORAA", "EORB"]), w.indexed(rng.randrange(32), "Y"))
    w.ins("STAA", w.indexed(rng.randrange(32), "X"))
    traced = v()
    w.conditional("DEBUG", False, lambda w: w.ins("STAA", w.direct(traced), comment="trace"),
                  lambda w: w.ins("NOP"))
    w.ins("TST", v())
    w.ins("BMI", w.local("DONE", backward=False))
    if not first_in_module:
        w.ins("JSR", "SUB%d" % (n - 1), comment="the routine before")
    w.ins("LDAA", w.direct(v()))
    w.ins("ANDA", "#" + w.hex(rng.randrange(256)))
    w.ins("PULX", local="DONE")
    w.ins("RTS")
    w.data(1, [rng.randrange(256) for _ in range(8)], label="TAB%d" % n)
    w.data(2, [x() for _ in range(4)])
