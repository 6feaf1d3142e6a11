"""The 68HC11 instruction set as the oracle test generator sees it: every
mnemonic with its addressing modes, and how one operand is written for tarn
and for the oracle (m68hc11-as, which takes direct addressing only for an
operand written *value)."""

import itertools

from isa_common import ghex, zhex

PROC = "HC11"

INHERENT = """ABA ABX ABY ASLA ASLB ASLD ASRA ASRB CBA CLC CLI CLRA CLRB CLV COMA COMB
DAA DECA DECB DES DEX DEY FDIV IDIV INCA INCB INS INX INY LSLA LSLB LSLD LSRA
LSRB LSRD MUL NEGA NEGB NOP PSHA PSHB PSHX PSHY PULA PULB PULX PULY ROLA ROLB
RORA RORB RTI RTS SBA SEC SEI SEV STOP SWI TAB TAP TBA TEST TPA TSTA TSTB TSX
TSY TXS TYS WAI XGDX XGDY""".split()

BRANCHES = """BCC BCS BEQ BGE BGT BHI BHS BLE BLO BLS BLT BMI BNE BPL BRA BRN BSR
BVC BVS""".split()

# immediate size in bytes (0: none), direct mode, extended and indexed always
MEMORY = {}
for m in "ADCA ADCB ADDA ADDB ANDA ANDB BITA BITB CMPA CMPB EORA EORB LDAA LDAB ORAA ORAB SBCA SBCB SUBA SUBB".split():
    MEMORY[m] = (1, True)
for m in "ADDD CPD CPX CPY LDD LDS LDX LDY SUBD".split():
    MEMORY[m] = (2, True)
for m in "STAA STAB STD STS STX STY JSR".split():
    MEMORY[m] = (0, True)
for m in "ASL ASR CLR COM DEC INC JMP LSL LSR NEG ROL ROR TST".split():
    MEMORY[m] = (0, False)

BYTE_VALUES = [0, 1, 0x7F, 0x80, 0xFF]
WORD_VALUES = [0x100, 0x1234, 0x8000, 0xFFFF]
SIGNED_BYTES = [-1, -128]
SIGNED_WORDS = [-1, -32768]


def cases():
    """(tarn line, oracle line) pairs, one instruction each. Branch targets
    are written relative to a label on the branch itself."""
    labels = ("Q%d" % i for i in itertools.count())
    for m in INHERENT:
        yield " %s" % m, "\t%s" % m.lower()
    for m, (imm, direct) in sorted(MEMORY.items()):
        g = m.lower()
        if imm == 1:
            for v in BYTE_VALUES + SIGNED_BYTES:
                yield " %s #%s" % (m, zhex(v)), "\t%s #%s" % (g, ghex(v))
        if imm == 2:
            for v in BYTE_VALUES + WORD_VALUES + SIGNED_WORDS:
                yield " %s #%s" % (m, zhex(v)), "\t%s #%s" % (g, ghex(v))
        for v in BYTE_VALUES:
            oracle = ("*%s" if direct else "%s") % ghex(v)
            yield " %s %s" % (m, zhex(v)), "\t%s %s" % (g, oracle)
        for v in WORD_VALUES:
            yield " %s %s" % (m, zhex(v)), "\t%s %s" % (g, ghex(v))
        # a forward reference is extended even when its value is small
        yield " %s LATER" % m, "\t%s LATER" % g
        for r in "XY":
            yield " %s ,%s" % (m, r), "\t%s 0,%s" % (g, r.lower())
            for v in BYTE_VALUES:
                yield " %s %s,%s" % (m, zhex(v), r), "\t%s %s,%s" % (g, ghex(v), r.lower())
    for m in ("BSET", "BCLR"):
        g = m.lower()
        for a in (0, 0xFF):
            for k in (0, 0x55, 0xFF):
                yield " %s %s,%s" % (m, zhex(a), zhex(k)), "\t%s *%s, #%s" % (g, ghex(a), ghex(k))
            yield " %s %s,#%s" % (m, zhex(a), zhex(0x80)), "\t%s *%s, #0x80" % (g, ghex(a))
        for r in "XY":
            for o in (0, 0xFF):
                yield (" %s %s,%s,%s" % (m, zhex(o), r, zhex(0x81)),
                       "\t%s %s,%s, #0x81" % (g, ghex(o), r.lower()))
    for m in ("BRSET", "BRCLR"):
        g = m.lower()
        for d in (4, -124, 131):
            label = next(labels)
            yield ("%s: %s %s,%s,%s%+d" % (label, m, zhex(0x12), zhex(0x55), label, d),
                   "%s:\t%s *0x12, #0x55, %s%+d" % (label, g, label, d))
        for r, size in (("X", 4), ("Y", 5)):
            for d in (size, size - 128, size + 127):
                label = next(labels)
                yield ("%s: %s %s,%s,%s,%s%+d" % (label, m, zhex(0xFF), r, zhex(0x3), label, d),
                       "%s:\t%s 0xFF,%s, #0x3, %s%+d" % (label, g, r.lower(), label, d))

    for m in BRANCHES:
        # Targets as addresses relative to the instruction's own address:
        # the offset byte is the distance minus the 2 bytes of the branch.
        for d in (2, -126, 129, 0):
            label = next(labels)
            yield "%s: %s %s%+d" % (label, m, label, d), "%s:\t%s %s%+d" % (label, m.lower(), label, d)


def tarn_source(lines):
    return " .PROC %s\n" % PROC + "".join(l + "\n" for l in lines) + "LATER = 16'20\n"


def oracle_source(lines):
    return "".join(l + "\n" for l in lines) + "LATER = 0x20\n"


ORACLE_SOURCE_NAME = "oracle.s"


def oracle_assemble(source_name):
    """The command that only assembles a source (for the benchmark)."""
    return ["m68hc11-as", "-o", "oracle.o", source_name]


def oracle_binary(source, work):
    """Assembles with m68hc11-as and returns the bytes from address 0."""
    import pathlib, subprocess
    work = pathlib.Path(work)
    (work / "oracle.s").write_text(source)
    subprocess.run(["m68hc11-as", "-o", str(work / "oracle.o"), str(work / "oracle.s")], check=True)
    subprocess.run(["m68hc11-objcopy", "-O", "binary", str(work / "oracle.o"), str(work / "oracle.bin")],
                   check=True)
    return (work / "oracle.bin").read_bytes()

