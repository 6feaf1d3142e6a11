#!/usr/bin/env python3
"""Times tarn against the assemblers of each processor that take another
syntax than its oracle's: the oracle's benchmark source (bench_descriptions)
rewritten for each of them, their bytes checked against the oracle's before
any timing. A peer whose bytes differ, or that rejects the source (most of
them stop at the end of a 64 KiB address space), is reported and not timed.

  bench_peers.py TARN PRODIR WORKDIR LINES RUNS ISA...

Each pair runs RUNS times, taking turns; best and median are shown, the
ratio of the best times counts."""
import re
import statistics
import subprocess
import sys

from bench_descriptions import benchmarks, interleaved_times

HEX = re.compile(r"\b0x([0-9A-Fa-f]+)\b")


def suffixed_hex(text):
    """0x1F as 01Fh, which every peer here reads."""
    return HEX.sub(lambda m: "0%sh" % m.group(1), text)


def mos_6502(line):
    line = re.sub(r"\(\((\$[0-9A-F]+)\)\)", r"(\1)", line)
    line = re.sub(r"\(\((\$[0-9A-F]+)\)\+(\d+),x\)", r"(\1+\2,x)", line)
    return line.replace(".org 0", "* = 0")


def for_64tass(line):
    return re.sub(r"\ba:", "@w ", mos_6502(line))


def for_acme(line):
    line = mos_6502(line)
    line = re.sub(r"^(\s*(?:\S+:)?\s*)([a-z]{3}) a:", r"\1\2+2 ", line)
    return re.sub(r"^(\s*(?:\S+:)?\s*)(asl|lsr|rol|ror) a$", r"\1\2", line)


def zilog(line):
    if line.strip().startswith(".area"):
        return ""
    line = re.sub(r"^(\w+) = (.*)$", r"\1: equ \2", line)
    line = line.replace(".org", "org")
    line = line.replace("#", "")
    # d(ix) as (ix+d)
    line = re.sub(r"(-?)([0-9A-Za-z]+)\((i[xy])\)", lambda m: "(%s%s%s)" % (m.group(3), m.group(1) or "+", m.group(2)),
                  line)
    return suffixed_hex(line)


def for_as31(line):
    if line.strip().startswith(".area"):
        return ""
    line = re.sub(r"^(\w+) = (.*)$", r".equ \1, \2", line)
    return suffixed_hex(line)


# processor: [(peer, rewrite of an oracle line, command given source and output names, output is the binary)]
PEERS = {
    "6502": [("64tass", for_64tass, lambda s, o: ["64tass", "-q", "--nostart", "-o", o, s]),
             ("acme", for_acme, lambda s, o: ["acme", "-f", "plain", "-o", o, s])],
    "z80": [("pasmo", zilog, lambda s, o: ["pasmo", s, o]),
            ("z80asm", zilog, lambda s, o: ["z80asm", "-o", o, s])],
    "8051": [("as31", for_as31, lambda s, o: ["as31", "-Fbin", "-O" + o, s])],
}


def main():
    for isa, here, tarn, env, lines, runs, source in benchmarks(sys.argv):
        name = isa.__name__[len("isa_"):]
        try:
            reference = bytes(isa.oracle_binary(source, here))
        except (subprocess.CalledProcessError, OSError) as e:
            print("%-9s %d lines: no reference bytes from the oracle (%s)" % (isa.PROC, lines, e), flush=True)
            continue
        for peer, rewrite, command in PEERS[name]:
            peer_source = "peer_%s.s" % peer
            (here / peer_source).write_text("\n".join(rewrite(l) for l in source.splitlines()) + "\n")
            cmd = command(peer_source, "peer_%s.bin" % peer)
            done = subprocess.run(cmd, cwd=here, capture_output=True)
            out = here / ("peer_%s.bin" % peer)
            produced = out.read_bytes() if out.exists() else b""
            if done.returncode != 0 or produced != reference:
                print("%-9s %d lines: %s not timed (exit %d, %s)" % (
                    isa.PROC, lines, peer, done.returncode,
                    "no output" if not produced else "%d bytes, the oracle's %d, %s" % (
                        len(produced), len(reference), "same" if produced == reference else "different")), flush=True)
                continue
            ours, theirs = interleaved_times([tarn, "B.ASM"], cmd, runs, here, env)
            print("%-9s %d lines: tarn %.3f s (median %.3f), %s %.3f s (median %.3f), tarn is %.2f times as fast"
                  % (isa.PROC, lines, min(ours), statistics.median(ours), peer, min(theirs), statistics.median(theirs),
                     min(theirs) / min(ours)), flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
