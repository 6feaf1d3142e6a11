"""Operand texts shared by the instruction-set modules of the oracle test:
ZEDE notation for tarn, C notation for the oracles."""

import itertools


def zhex(v):
    """A value as a ZEDE hexadecimal number."""
    return ("-" if v < 0 else "") + "16'%X" % abs(v)


def ghex(v):
    """A value as a C hexadecimal number."""
    return ("-" if v < 0 else "") + "0x%X" % abs(v)


def number(v):
    """A value as (tarn operand, oracle operand)."""
    return zhex(v), ghex(v)


def instruction(mnemonic, *operands):
    """(tarn line, oracle line) for a mnemonic and (tarn, oracle) operands."""
    z = ",".join(o[0] for o in operands)
    g = ",".join(o[1] for o in operands)
    return " %s %s" % (mnemonic, z), "\t%s %s" % (mnemonic.lower(), g)


def relative_jumps(mnemonics):
    """(tarn line, oracle line) pairs of 2-byte relative jumps to the ends
    of their reach and to themselves. Each mnemonic may end in a condition
    and a comma (`JR NZ,`). The targets are written relative to a label on
    the jump itself: the offset byte is the distance minus 2."""
    labels = ("Q%d" % i for i in itertools.count())
    for m in mnemonics:
        text = m if m.endswith(",") else m + " "
        for d in (2, -126, 129, 0):
            label = next(labels)
            yield ("%s: %s%s%+d" % (label, text, label, d),
                   "%s:\t%s%s%+d" % (label, text.lower(), label, d))


def branch_distances(size):
    """Distances from a branch of SIZE bytes to the ends of its reach and to
    itself: the offset byte counts from the end of the instruction."""
    return (size, size - 128, size + 127, 0)


def sdas_binary(assembler, linker, source, work):
    """Assembles with an assembler of the sdas family, links with its sdld
    to Intel Hex and returns the bytes from address 0."""
    import pathlib
    import subprocess
    from intel_hex import intel_hex_bytes
    work = pathlib.Path(work)
    (work / "oracle.s").write_text(source)
    # without code sdld writes no file: none may be left from a run before
    (work / "oracle.ihx").unlink(missing_ok=True)
    subprocess.run([assembler, "-o", "oracle.rel", "oracle.s"], cwd=work, check=True,
                   capture_output=True)
    subprocess.run([linker, "-i", "oracle.ihx", "oracle.rel"], cwd=work, check=True,
                   capture_output=True)
    hex_file = work / "oracle.ihx"
    return intel_hex_bytes(hex_file.read_text()) if hex_file.exists() else b""


def gpasm_binary(processor, source, work):
    """Assembles with gpasm for PROCESSOR and returns the bytes from
    address 0 of its Intel Hex file (byte addresses)."""
    import pathlib
    import subprocess
    from intel_hex import intel_hex_bytes
    work = pathlib.Path(work)
    (work / "oracle.asm").write_text(source)
    # without code gpasm may write no file: none may be left from a run before
    (work / "oracle.hex").unlink(missing_ok=True)
    run = subprocess.run(["gpasm", "-p", processor, "-w", "2", "-o", "oracle.hex", "oracle.asm"],
                         cwd=work, capture_output=True, text=True)
    if run.returncode != 0:
        raise RuntimeError("gpasm failed:\n" + run.stdout + run.stderr)
    hex_file = work / "oracle.hex"
    return intel_hex_bytes(hex_file.read_text()) if hex_file.exists() else b""
