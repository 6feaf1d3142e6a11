"""How the oracle test generators write numbers and instructions: ZEDE
notation for tarn, C notation for the oracles."""


def zhex(v):
    return ("-" if v < 0 else "") + "16'%X" % abs(v)


def ghex(v):
    return ("-" if v < 0 else "") + "0x%X" % abs(v)


def number(v):
    """A value as (tarn operand, oracle operand)."""
    return zhex(v), ghex(v)


def instruction(mnemonic, *operands):
    """(tarn line, oracle line) for a mnemonic and (tarn, oracle) operands."""
    z = ",".join(o[0] for o in operands)
    g = ",".join(o[1] for o in operands)
    return " %s %s" % (mnemonic, z), "\t%s %s" % (mnemonic.lower(), g)
