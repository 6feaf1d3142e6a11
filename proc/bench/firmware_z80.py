"""Z80 firmware for the benchmark: routines over memory variables, table
searches with local labels and DJNZ, indexed accesses through IX and IY,
16-bit arithmetic, subroutine calls, a macro, debug code behind a
conditional and data tables; the definitions in an include file. Written
for tarn, pasmo, sdasz80 and z80asm."""

import firmware_dialects as fd

PROC = "Z80"
VARIABLES = 1000           # W0.. from 16'8000 on
CONSTANTS = 100            # K0..
ROUTINES_PER_MODULE = 600  # about 56 KiB: a ROM of 20,000 lines is one module


class Zilog:
    """Zilog's notation: immediates bare, indexed operands (IX+d)."""

    def reg(self, r):
        return r

    def imm(self, expr):
        return expr

    def indexed(self, register, offset):
        return "(%s+%d)" % (self.reg(register), offset)


class Tarn(Zilog, fd.Tarn):
    proc = PROC


class Lower(Zilog):
    def reg(self, r):
        return r.lower()


class Pasmo(Lower, fd.Pasmo):
    pass


class Z80asm(Lower, fd.Z80asm):
    pass


class Sdas(Lower, fd.Sdas):
    name = "sdasz80"

    def imm(self, expr):
        return "#" + expr

    def indexed(self, register, offset):
        return "%d(%s)" % (offset, register.lower())


WRITERS = [Tarn, Pasmo, Sdas, Z80asm]


def addw(w, args):
    var, const = args
    w.ins("LD", "%s,(%s)" % (w.reg("HL"), var))
    w.ins("LD", "%s,%s" % (w.reg("DE"), w.imm(const)))
    w.ins("ADD", "%s,%s" % (w.reg("HL"), w.reg("DE")))
    w.ins("LD", "(%s),%s" % (var, w.reg("HL")))


def definitions(w):
    w.comment("variables, constants and macros of the firmware")
    w.equ("DEBUG", "0")
    for i in range(VARIABLES):
        w.equ("W%d" % i, "%s+%d" % (w.hex(0x8000), 2 * i))
    for i in range(CONSTANTS):
        w.equ("K%d" % i, str((i * 37 + 11) % 100))
    w.define_macro("ADDW", ["var", "const"], addw)


def module_start(w, module):
    fd.lookup_page(w, module)


def routine(w, rng, n, first_in_module):
    x = lambda: "W%d" % rng.randrange(VARIABLES)
    k = lambda: "K%d" % rng.randrange(CONSTANTS)
    r = w.reg
    w.comment("routine %d: keeps the sum in W%d" % (n, n % VARIABLES))
    w.ins("PUSH", r("BC"), label="SUB%d" % n, comment="keep BC for the caller")
    w.ins("LD", "%s,(%s)" % (r("A"), x()))
    w.ins("ADD", "%s,%s" % (r("A"), w.imm("%s+%s" % (k(), k()))), comment="two constants")
    w.ins("LD", "(%s),%s" % (x(), r("A")))
    w.ins("LD", "%s,(%s)" % (r("HL"), x()))
    w.ins("LD", "%s,%s" % (r("DE"), w.imm("%s*%d+%s" % (k(), rng.randrange(1, 9), w.hex(n % 4096)))))
    w.ins("ADD", "%s,%s" % (r("HL"), r("DE")))
    w.ins("LD", "(%s),%s" % (x(), r("HL")))
    w.call("ADDW", [x(), k()], addw)
    w.ins("LD", "%s,%s" % (r("HL"), w.imm("TAB%d" % n)), comment="the routine's table")
    w.ins("LD", "%s,%s" % (r("B"), w.imm("8")))
    w.ins("LD", "%s,(%s)" % (r("A"), r("HL")), local="LOOP")
    w.ins("CP", w.imm(k()))
    w.ins("JR", "%s,%s" % (r("Z"), w.local("FOUND", backward=False)), comment="found")
    w.ins("INC", r("HL"))
    w.ins("DJNZ", w.local("LOOP"))
    w.ins("LD", "%s,%s" % (r("IX"), w.imm(x())), local="FOUND")
    w.ins("LD", "%s,%s" % (r("IY"), w.imm(x())))
    for _ in range(rng.randrange(3, 7)):
        op = rng.choice(["ADD A,", "SUB ", "AND ", "XOR ", "OR ", "CP "])
        operand = w.indexed(rng.choice(["IX", "IY"]), rng.randrange(32))
        if op == "ADD A,":
            w.ins("ADD", "%s,%s" % (r("A"), operand))
        else:
            w.ins(op.strip(), operand)
    w.ins("LD", "%s,%s" % (w.indexed("IX", rng.randrange(32)), r("A")))
    traced = x()
    w.conditional("DEBUG", False, lambda w: w.ins("LD", "(%s),%s" % (traced, w.reg("A")), comment="trace"),
                  lambda w: w.ins("NOP"))
    w.ins("BIT", "7,%s" % r("A"))
    w.ins("JR", "%s,%s" % (r("NZ"), w.local("DONE", backward=False)))
    if not first_in_module:
        w.ins("CALL", "SUB%d" % (n - 1), comment="the routine before")
    w.ins("AND", w.imm(w.hex(rng.randrange(256))))
    w.ins("POP", r("BC"), local="DONE")
    w.ins("RET")
    w.data(1, [rng.randrange(256) for _ in range(8)], label="TAB%d" % n)
    w.data(2, [x() for _ in range(4)])
