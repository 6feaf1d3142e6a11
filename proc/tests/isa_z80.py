"""The Zilog Z80 instruction set as the oracle test generator sees it: every
documented instruction, the CB, DD, ED and FD groups included, and how one
operand is written for tarn (Zilog's syntax) and for the oracle (sdasz80,
which writes immediates #n and indexed operands d(ix))."""

import pathlib
import subprocess

from intel_hex import intel_hex_bytes
from isa_common import relative_jumps, zhex

PROC = "Z80"

IMPLIED = "NOP HALT DI EI DAA CPL CCF SCF RLCA RLA RRCA RRA EXX".split()
EXTENDED = """NEG RETI RETN RLD RRD LDI LDIR LDD LDDR CPI CPIR CPD CPDR INI INIR IND
INDR OUTI OTIR OUTD OTDR""".split()

REGISTERS = "B C D E H L A".split()
ALU = "ADD ADC SUB SBC AND XOR OR CP".split()
ALU_WITH_A = {"ADD", "ADC", "SBC"}        # how Zilog writes them
ROTATES = "RLC RRC RL RR SLA SRA SRL".split()
CONDITIONS = "NZ Z NC C PO PE P M".split()

BYTE_VALUES = [0, 1, 0x7F, 0x80, 0xFF, -1, -128]
PORTS = [0, 1, 0x7F, 0x80, 0xFF]
WORD_VALUES = [0, 0xFF, 0x100, 0x1234, 0x8000, 0xFFFF]
SIGNED_WORDS = [-1, -32768]
DISPLACEMENTS = [0, 1, 0x7F, -1, -128]


def shex(v):
    return ("-" if v < 0 else "") + "0x%X" % abs(v)


def indexed(register):
    """(tarn, oracle) texts of the indexed operands of one index register."""
    r = register.lower()
    yield "(%s)" % register, "0(%s)" % r
    for d in DISPLACEMENTS:
        yield "(%s%s%s)" % (register, "-" if d < 0 else "+", zhex(abs(d))), "%s(%s)" % (shex(d), r)
    yield "(%s+LATER)" % register, "LATER(%s)" % r


def memory_operands():
    """r, (HL), (IX+d), (IY+d): the operands of the 8-bit groups."""
    for r in REGISTERS + ["(HL)"]:
        yield r, r.lower()
    for x in ("IX", "IY"):
        yield from indexed(x)


def loads():
    for d in REGISTERS + ["(HL)"]:
        for s in REGISTERS + ["(HL)"]:
            if d != s or d != "(HL)":
                yield "LD %s,%s" % (d, s), "ld %s,%s" % (d.lower(), s.lower())
        for v in BYTE_VALUES:
            yield "LD %s,%s" % (d, zhex(v)), "ld %s,#%s" % (d.lower(), shex(v))
    for x in ("IX", "IY"):
        for zx, ox in indexed(x):
            for r in REGISTERS:
                yield "LD %s,%s" % (r, zx), "ld %s,%s" % (r.lower(), ox)
                yield "LD %s,%s" % (zx, r), "ld %s,%s" % (ox, r.lower())
            for v in (0, 0x80, 0xFF, -1):
                yield "LD %s,%s" % (zx, zhex(v)), "ld %s,#%s" % (ox, shex(v))
    for p in ("BC", "DE"):
        yield "LD A,(%s)" % p, "ld a,(%s)" % p.lower()
        yield "LD (%s),A" % p, "ld (%s),a" % p.lower()
    for a in WORD_VALUES + ["LATER"]:
        z, o = (zhex(a), shex(a)) if a != "LATER" else (a, a)
        yield "LD A,(%s)" % z, "ld a,(%s)" % o
        yield "LD (%s),A" % z, "ld (%s),a" % o
        for p in ("BC", "DE", "HL", "SP", "IX", "IY"):
            yield "LD %s,(%s)" % (p, z), "ld %s,(%s)" % (p.lower(), o)
            yield "LD (%s),%s" % (z, p), "ld (%s),%s" % (o, p.lower())
    for p in ("BC", "DE", "HL", "SP", "IX", "IY"):
        for v in WORD_VALUES + SIGNED_WORDS:
            yield "LD %s,%s" % (p, zhex(v)), "ld %s,#%s" % (p.lower(), shex(v))
        yield "LD %s,LATER" % p, "ld %s,#LATER" % p.lower()
    for s in ("HL", "IX", "IY"):
        yield "LD SP,%s" % s, "ld sp,%s" % s.lower()
    for r in ("I", "R"):
        yield "LD A,%s" % r, "ld a,%s" % r.lower()
        yield "LD %s,A" % r, "ld %s,a" % r.lower()


def arithmetic():
    for m in ALU:
        g = m.lower() + (" a," if m in ALU_WITH_A else " ")
        for zt, ot in memory_operands():
            yield "%s %s" % (m, zt), g + ot
            yield "%s A,%s" % (m, zt), g + ot
        for v in BYTE_VALUES + ["LATER"]:
            z, o = (zhex(v), shex(v)) if v != "LATER" else (v, v)
            yield "%s %s" % (m, z), "%s#%s" % (g, o)
    for m in ("INC", "DEC"):
        for zt, ot in memory_operands():
            yield "%s %s" % (m, zt), "%s %s" % (m.lower(), ot)
        for p in ("BC", "DE", "HL", "SP", "IX", "IY"):
            yield "%s %s" % (m, p), "%s %s" % (m.lower(), p.lower())
    for m, dests in (("ADD", ("HL", "IX", "IY")), ("ADC", ("HL",)), ("SBC", ("HL",))):
        for d in dests:
            for s in ("BC", "DE", d, "SP"):
                yield "%s %s,%s" % (m, d, s), "%s %s,%s" % (m.lower(), d.lower(), s.lower())


def bit_groups():
    for m in ROTATES:
        for zt, ot in memory_operands():
            yield "%s %s" % (m, zt), "%s %s" % (m.lower(), ot)
    for m in ("BIT", "SET", "RES"):
        for b in range(8):
            for zt, ot in memory_operands():
                yield "%s %d,%s" % (m, b, zt), "%s %d,%s" % (m.lower(), b, ot)


def control():
    for a in WORD_VALUES + ["LATER"]:
        z, o = (zhex(a), shex(a)) if a != "LATER" else (a, a)
        for m in ("JP", "CALL"):
            yield "%s %s" % (m, z), "%s %s" % (m.lower(), o)
            for c in CONDITIONS:
                yield "%s %s,%s" % (m, c, z), "%s %s,%s" % (m.lower(), c.lower(), o)
    for t in ("(HL)", "(IX)", "(IY)"):
        yield "JP %s" % t, "jp %s" % t.lower()
    yield "RET", "ret"
    for c in CONDITIONS:
        yield "RET %s" % c, "ret %s" % c.lower()
    for p in range(0, 0x40, 8):
        yield "RST %s" % zhex(p), "rst %s" % shex(p)
    yield from relative_jumps(("JR", "JR NZ,", "JR Z,", "JR NC,", "JR C,", "DJNZ"))


def inputs_outputs():
    for p in PORTS + ["LATER"]:
        z, o = (zhex(p), shex(p)) if p != "LATER" else (p, p)
        yield "IN A,(%s)" % z, "in a,(%s)" % o
        yield "OUT (%s),A" % z, "out (%s),a" % o
    for r in REGISTERS:
        yield "IN %s,(C)" % r, "in %s,(c)" % r.lower()
        yield "OUT (C),%s" % r, "out (c),%s" % r.lower()
    for m in range(3):
        yield "IM %d" % m, "im %d" % m


def cases():
    """(tarn line, oracle line) pairs, one instruction each."""
    for m in IMPLIED + EXTENDED:
        yield " " + m, "\t" + m.lower()
    yield " EX DE,HL", "\tex de,hl"
    yield " EX AF,AF'", "\tex af,af'"
    for r in ("HL", "IX", "IY"):
        yield " EX (SP),%s" % r, "\tex (sp),%s" % r.lower()
    for m in ("PUSH", "POP"):
        for p in ("BC", "DE", "HL", "AF", "IX", "IY"):
            yield " %s %s" % (m, p), "\t%s %s" % (m.lower(), p.lower())
    for group in (loads(), arithmetic(), bit_groups(), control(), inputs_outputs()):
        for z, o in group:
            if ":" in z:
                yield z, o
            else:
                yield " " + z, "\t" + o


def tarn_source(lines):
    return " .PROC %s\n" % PROC + "".join(l + "\n" for l in lines) + "LATER = 16'20\n"


def oracle_source(lines):
    return "\t.area CODE (ABS)\n\t.org 0\n" + "".join(l + "\n" for l in lines) + "LATER = 0x20\n"


ORACLE_SOURCE_NAME = "oracle.s"


def oracle_assemble(source_name):
    """The command that only assembles a source (for the benchmark)."""
    return ["sdasz80", "-o", "oracle.rel", source_name]


def oracle_binary(source, work):
    """Assembles with sdasz80, links with sdldz80 to Intel Hex and returns
    the bytes from address 0."""
    work = pathlib.Path(work)
    (work / "oracle.s").write_text(source)
    ihx = work / "oracle.ihx"
    ihx.unlink(missing_ok=True)
    subprocess.run(["sdasz80", "-o", str(work / "oracle.rel"), str(work / "oracle.s")], check=True)
    subprocess.run(["sdldz80", "-i", str(ihx), str(work / "oracle.rel")], check=True,
                   stdout=subprocess.DEVNULL)
    # Without any code the linker writes no file.
    return intel_hex_bytes(ihx.read_text()) if ihx.exists() else b""
