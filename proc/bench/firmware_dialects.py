"""The notations of tarn and of the other assemblers the firmware
benchmark times it against, as writers of one program.

A processor's generator (firmware_<cpu>.py) describes its program once
through the calls of `Writer`; each assembler's writer renders it in its
own notation. What an assembler lacks is rendered with what it has, so
that every rendering assembles to the same bytes: a macro call is
expanded in place, a false conditional branch left out, a local label
made global by the routine's number, a shared include file copied in.

Processor generators add the operand notation (immediate, indexed,
direct page ...) by mixing a class of their own into these writers."""

import random


class Writer:
    """One program in one assembler's notation: the main file, and the
    definitions file it includes."""

    name = None           # the assembler
    main_name = "fw.s"    # the file names it is given
    defs_name = "defs.s"
    macros = True         # what the notation has
    conditionals = True
    locals = True
    includes = True

    def __init__(self, whole=False):
        self.whole = whole     # the whole program, not one module of it alone
        self.main, self.defs = [], []
        self.out = self.main   # where the lines go: main or defs
        self.routine_number = 0
        self.local_numbers = {}

    # ---- the notation: each writer overrides what differs ----
    def hex(self, value):
        return "0x%X" % value

    def equ_line(self, name, expr):
        return "%s = %s" % (name, expr)

    def label_text(self, name):
        return "%s:" % name

    def local_text(self, name):
        return "%s$" % name

    def data_line(self, size, values):
        return "\t%s %s" % ({1: ".byte", 2: ".word"}[size], ",".join(values))

    def if_lines(self, cond):
        return ".if %s" % cond, ".else", ".endif"

    def include_line(self, name):
        return '\t.include "%s"' % name

    def module_line(self, number):
        return "\t.org 0"

    def header(self):
        return []

    def footer(self):
        return []

    def macro_lines(self, name, params):
        return "\t.macro %s %s" % (name, ", ".join(params)), "\t.endm"

    def param(self, name, index):
        return name

    def call_line(self, name, args):
        return "\t%s %s" % (name, ", ".join(args))

    def instruction_text(self, mnemonic, operand):
        return ("%s %s" % (mnemonic.lower(), operand)).rstrip()

    # ---- the program, as the generators describe it ----
    def emit(self, text):
        self.out.append(text)

    def comment(self, text):
        self.emit("; " + text)

    def equ(self, name, expr):
        self.emit(self.equ_line(name, expr))

    def routine(self, number):
        """Starts routine `number`: its local labels are its own."""
        self.routine_number = number
        self.local_numbers = {}

    def made_global(self, name):
        """A local label of the routine where the notation has none."""
        return "R%d_%s" % (self.routine_number, name)

    def local(self, name, backward=True):
        """A local label of the routine, as a reference (backward: it is
        defined before the reference)."""
        return self.local_text(name) if self.locals else self.made_global(name)

    def local_definition(self, name):
        return self.local_text(name) if self.locals else self.made_global(name)

    def ins(self, mnemonic, operand="", label=None, local=None, comment=None):
        """An instruction, with a global label, or a local one, in front."""
        head = ""
        if label:
            head = self.label_text(label)
        elif local:
            head = self.label_text(self.local_definition(local))
        text = head.ljust(10) + "\t" + self.instruction_text(mnemonic, operand)
        if comment:
            text = text.ljust(34) + " ; " + comment
        self.emit(text.rstrip())

    def data(self, size, values, label=None):
        if label:
            self.emit(self.label_text(label))
        self.emit(self.data_line(size, [str(v) for v in values]))

    def conditional(self, cond, taken, when_true, when_false):
        """`.IF cond` with both branches; `taken` is what cond evaluates to."""
        if not self.conditionals:
            (when_true if taken else when_false)(self)
            return
        first, middle, last = self.if_lines(cond)
        self.emit(first)
        when_true(self)
        self.emit(middle)
        when_false(self)
        self.emit(last)

    def define_macro(self, name, params, body):
        """body(writer, operands) writes the lines of one expansion."""
        if not self.macros:
            return
        first, last = self.macro_lines(name, params)
        self.emit(first)
        body(self, [self.param(p, i + 1) for i, p in enumerate(params)])
        self.emit(last)

    def call(self, name, args, body):
        if self.macros:
            self.emit(self.call_line(name, args))
        else:
            body(self, args)

    def definitions(self, write):
        """The definitions file: included where the notation can, else in
        the main file."""
        if self.includes:
            self.out = self.defs
            write(self)
            self.out = self.main
            self.emit(self.include_line(self.defs_name))
        else:
            write(self)

    def module(self, number):
        self.emit(self.module_line(number))

    def files(self):
        """{file name: text} of the program."""
        texts = {self.main_name: "\n".join(self.header() + self.main + self.footer()) + "\n"}
        if self.includes:
            texts[self.defs_name] = "\n".join(self.defs) + "\n"
        return texts


class Tarn(Writer):
    name = "tarn"
    main_name = "FW.ASM"
    defs_name = "DEFS.ASI"
    proc = None

    def hex(self, value):
        return "16'%X" % value

    def local_text(self, name):
        # tarn tells the blocks of local labels apart by their number
        # modulo 10,000, and a routine opens two (its own and its table's):
        # the names change every 4,000 routines, or a long program would
        # define one name twice.
        return "%s%d$" % (name, self.routine_number // 4000)

    def data_line(self, size, values):
        return "\t.%d %s" % (8 * size, ",".join(values))

    def if_lines(self, cond):
        return "\t.IF %s" % cond, "\t.ELSE", "\t.ENDIF"

    def include_line(self, name):
        return "\t.INS %s" % name

    def module_line(self, number):
        return "\t.LOC 0"

    def header(self):
        return ["\t.PROC %s" % self.proc]

    def macro_lines(self, name, params):
        return "\t.MACRO %s" % name, "\t.ENDMACRO"

    def param(self, name, index):
        return "%%%d" % index

    def call_line(self, name, args):
        return "\t%s %s" % (name, ",".join(args))

    def instruction_text(self, mnemonic, operand):
        return ("%s %s" % (mnemonic.upper(), operand)).rstrip()


class Tass64(Writer):
    name = "64tass"

    def hex(self, value):
        return "$%X" % value

    def local_text(self, name):
        return "_" + name.lower()

    def label_text(self, name):
        return name

    def if_lines(self, cond):
        return "\t.if %s" % cond, "\t.else", "\t.endif"

    def module_line(self, number):
        return "* = 0"

    def macro_lines(self, name, params):
        return "%s\t.macro" % name, "\t.endm"

    def param(self, name, index):
        return "\\%d" % index

    def call_line(self, name, args):
        return "\t#%s %s" % (name, ",".join(args))


class Acme(Writer):
    name = "acme"
    main_name = "fw.a"
    defs_name = "defs.a"

    def hex(self, value):
        return "$%X" % value

    def local_text(self, name):
        return "@" + name.lower()

    def label_text(self, name):
        return name

    def data_line(self, size, values):
        return "\t%s %s" % ({1: "!byte", 2: "!word"}[size], ",".join(values))

    def if_lines(self, cond):
        return "\t!if %s {" % cond, "\t} else {", "\t}"

    def include_line(self, name):
        return '\t!source "%s"' % name

    def module_line(self, number):
        # Each module overlays the one before at the same addresses.
        return "* = 0, overlay"

    def macro_lines(self, name, params):
        return "!macro %s %s {" % (name, ", ".join("." + p for p in params)), "}"

    def param(self, name, index):
        return "." + name

    def call_line(self, name, args):
        return "\t+%s %s" % (name, ", ".join(args))


class Intel(Writer):
    """Notations of the Intel family: 0FFh, NAME EQU value, no `.`."""

    def hex(self, value):
        return "0%Xh" % value

    def equ_line(self, name, expr):
        return "%s\tEQU %s" % (name, expr)

    def data_line(self, size, values):
        return "\t%s %s" % ({1: "DEFB", 2: "DEFW"}[size], ",".join(values))

    def if_lines(self, cond):
        return "\tIF %s" % cond, "\tELSE", "\tENDIF"

    def include_line(self, name):
        return "\tINCLUDE %s" % name

    def module_line(self, number):
        return "\tORG 0"

    def macro_lines(self, name, params):
        return "%s\tMACRO %s" % (name, ", ".join(params)), "\tENDM"

    def footer(self):
        return ["\tEND"]


class Pasmo(Intel):
    name = "pasmo"
    locals = False


class Z80asm(Intel):
    name = "z80asm"
    # Its macros with two parameters are refused ("empty macro argument")
    # and the run never ends: calls are written expanded.
    macros = locals = False

    def equ_line(self, name, expr):
        return "%s:\tequ %s" % (name, expr)

    def include_line(self, name):
        return '\tinclude "%s"' % name

    def macro_lines(self, name, params):
        return "%s:\tmacro %s" % (name, ", ".join(params)), "\tendm"

    def footer(self):
        return []


class Sdas(Writer):
    """The sdas family: locals are numbers, n$, within a routine's block."""

    def local_text(self, name):
        number = self.local_numbers.setdefault(name, len(self.local_numbers) + 1)
        return "%d$" % number

    def data_line(self, size, values):
        return "\t%s %s" % ({1: ".db", 2: ".dw"}[size], ",".join(values))

    def header(self):
        return ["\t.area CODE (ABS)"]


class As31(Writer):
    name = "as31"
    macros = conditionals = locals = includes = False

    def hex(self, value):
        return "0%Xh" % value

    def equ_line(self, name, expr):
        return ".equ %s, %s" % (name, expr)

    def data_line(self, size, values):
        return "\t%s %s" % ({1: ".db", 2: ".dw"}[size], ",".join(values))


class Gas(Writer):
    """GNU as: locals are numbers, referred to as n b(ackward) or n f(orward)."""

    def local(self, name, backward=True):
        number = self.local_numbers.setdefault(name, len(self.local_numbers) + 1)
        return "%d%s" % (number, "b" if backward else "f")

    def local_definition(self, name):
        return "%d" % self.local_numbers.setdefault(name, len(self.local_numbers) + 1)

    def module_line(self, number):
        # A section per module: the location counter of one section never
        # goes back, and each module starts at 0 of its own.
        return '\t.section .text.m%d,"ax"' % number

    def param(self, name, index):
        return "\\" + name


class Gpasm(Writer):
    name = "gpasm"
    main_name = "fw.asm"
    defs_name = "defs.inc"
    locals = False

    def made_global(self, name):
        # Names of up to 8 characters stay out of the string table of its
        # object file, which a long program fills (gpasm then aborts).
        return "R%d%s" % (self.routine_number, name[0])

    def equ_line(self, name, expr):
        return "%s\tequ %s" % (name, expr)

    def label_text(self, name):
        return name

    def if_lines(self, cond):
        return "\tif %s" % cond, "\telse", "\tendif"

    def include_line(self, name):
        return '\tinclude "%s"' % name

    def module_line(self, number):
        return "M%d\tcode" % number if self.whole else "\torg 0"

    def macro_lines(self, name, params):
        return "%s\tmacro %s" % (name, ", ".join(params)), "\tendm"

    def footer(self):
        return ["\tend"]


def crc8_table():
    """The CRC-8 (polynomial 7) of every byte."""
    table = []
    for byte in range(256):
        crc = byte
        for _ in range(8):
            crc = ((crc << 1) ^ 7 if crc & 0x80 else crc << 1) & 0xFF
        table.append(crc)
    return table


def lookup_page(w, module):
    """A CRC table of 256 bytes at the start of a module: code after it is
    beyond the first page, where assemblers differ on the short forms
    they choose for references not yet defined."""
    table = crc8_table()
    w.comment("CRC-8 table of module %d" % module)
    for row in range(0, 256, 16):
        w.data(1, table[row:row + 16], label="CRC%d" % module if row == 0 else None)


def render(generator, writer, lines=None, routines=None, first=0):
    """Writes a processor's firmware with `writer`: either enough routines
    for `lines` lines of tarn's source, or exactly `routines` routines
    numbered from `first` (one module of the whole, for the byte check).
    Each module starts at address 0 and calls only routines of its own.
    Returns the number of routines written."""
    writer.definitions(generator.definitions)
    n = first
    per_module = generator.ROUTINES_PER_MODULE
    while (n < first + routines) if routines is not None else (len(writer.main) + len(writer.defs) < lines):
        if n == first or n % per_module == 0:
            writer.module(n // per_module)
            generator.module_start(writer, n // per_module)
        writer.routine(n)
        generator.routine(writer, random.Random(n * 7919 + 1999), n, n % per_module == 0)
        n += 1
    return n - first
