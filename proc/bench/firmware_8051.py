"""8051 firmware for the benchmark: routines over internal RAM and
external RAM, table searches in code memory with local labels and DJNZ,
indirect accesses through R0 and R1, subroutine calls, a macro, debug code
behind a conditional and data tables; the definitions in an include file.
Written for tarn, sdas8051 and as31."""

import firmware_dialects as fd

PROC = "8051"
DIRECT_VARIABLES = 80      # V0.. from 16'30 on
EXTERNAL_VARIABLES = 1000  # W0.. from 16'1000 on, in external RAM
CONSTANTS = 100            # K0..
ACC = 0xE0
ROUTINES_PER_MODULE = 700  # about 54 KiB: a ROM of 20,000 lines is one module


class Operands:
    def reg(self, r):
        return r


class Tarn(Operands, fd.Tarn):
    proc = PROC


class Lower(Operands):
    def reg(self, r):
        return r.lower()


class Sdas(Lower, fd.Sdas):
    name = "sdas8051"


class As31(Lower, fd.As31):
    pass


WRITERS = [Tarn, Sdas, As31]


def addb(w, args):
    var, const = args
    w.ins("MOV", "%s,%s" % (w.reg("A"), var))
    w.ins("ADD", "%s,#%s" % (w.reg("A"), const))
    w.ins("MOV", "%s,%s" % (var, w.reg("A")))


def definitions(w):
    w.comment("variables, constants and macros of the firmware")
    w.equ("DEBUG", "0")
    for i in range(DIRECT_VARIABLES):
        w.equ("V%d" % i, w.hex(0x30 + i))
    for i in range(EXTERNAL_VARIABLES):
        w.equ("W%d" % i, "%s+%d" % (w.hex(0x1000), 2 * i))
    for i in range(CONSTANTS):
        w.equ("K%d" % i, str((i * 37 + 11) % 100))
    w.define_macro("ADDB", ["var", "const"], addb)


def module_start(w, module):
    fd.lookup_page(w, module)


def routine(w, rng, n, first_in_module):
    v = lambda: "V%d" % rng.randrange(DIRECT_VARIABLES)
    x = lambda: "W%d" % rng.randrange(EXTERNAL_VARIABLES)
    k = lambda: "K%d" % rng.randrange(CONSTANTS)
    r = w.reg
    a = r("A")
    w.comment("routine %d: reads V%d, keeps the sum in W%d" % (n, n % DIRECT_VARIABLES, n % EXTERNAL_VARIABLES))
    w.ins("PUSH", w.hex(ACC), label="SUB%d" % n, comment="keep A for the caller")
    w.ins("MOV", "%s,%s" % (a, v()))
    w.ins("ADD", "%s,#(%s+%s)" % (a, k(), k()), comment="two constants")
    w.ins("MOV", "%s,%s" % (v(), a))
    w.ins("MOV", "%s,#%s" % (r("DPTR"), x()))
    w.ins("MOVX", "%s,@%s" % (a, r("DPTR")))
    w.ins("ADD", "%s,#%s+%d" % (a, k(), rng.randrange(150)))
    w.ins("MOVX", "@%s,%s" % (r("DPTR"), a))
    w.call("ADDB", [v(), k()], addb)
    w.ins("MOV", "%s,#TAB%d" % (r("DPTR"), n), comment="the routine's table")
    w.ins("MOV", "%s,#8" % r("R2"))
    w.ins("CLR", a, local="LOOP")
    w.ins("MOVC", "%s,@%s+%s" % (a, a, r("DPTR")))
    w.ins("INC", r("DPTR"))
    w.ins("XRL", "%s,#%s" % (a, k()))
    w.ins("JZ", w.local("FOUND", backward=False), comment="found")
    w.ins("DJNZ", "%s,%s" % (r("R2"), w.local("LOOP")))
    w.ins("MOV", "%s,#%s" % (r("R0"), v()), local="FOUND")
    w.ins("MOV", "%s,#%s" % (r("R1"), v()))
    w.ins("MOV", "%s,@%s" % (a, r("R0")))
    for _ in range(rng.randrange(3, 7)):
        op = rng.choice(["ADD", "ADDC", "ORL", "ANL", "XRL", "SUBB"])
        operand = rng.choice(["@" + r("R1"), v(), r("R%d" % rng.randrange(8)), "#" + k()])
        w.ins(op, "%s,%s" % (a, operand))
    w.ins("MOV", "@%s,%s" % (r("R1"), a))
    traced = v()
    w.conditional("DEBUG", False, lambda w: w.ins("MOV", "%s,%s" % (traced, w.reg("A")), comment="trace"),
                  lambda w: w.ins("NOP"))
    w.ins("RLC", a)
    w.ins("JC", w.local("DONE", backward=False))
    if not first_in_module:
        w.ins("LCALL", "SUB%d" % (n - 1), comment="the routine before")
    w.ins("ANL", "%s,#%s" % (a, w.hex(rng.randrange(256))))
    w.ins("POP", w.hex(ACC), local="DONE")
    w.ins("RET")
    w.data(1, [rng.randrange(256) for _ in range(8)], label="TAB%d" % n)
    w.data(2, [x() for _ in range(4)])
