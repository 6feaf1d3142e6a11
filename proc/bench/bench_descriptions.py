#!/usr/bin/env python3
"""Times tarn against the reference assembler of each processor description
on the same generated source.

  bench_descriptions.py TARN PRODIR WORKDIR LINES RUNS ISA...

The source repeats the instruction cases of the oracle comparison
(tests/isa_<name>.py), with their labels renamed on each repetition, up to
LINES lines. Each assembler runs RUNS times, the two taking turns so that
a slow moment of the machine falls on both; the best and the median time
are shown, the ratio of the best times counts. Both
only assemble: tarn writes its object file, the oracle its own (the
module's oracle_assemble command), neither links."""
import importlib
import os
import pathlib
import re
import statistics
import subprocess
import sys
import time


def repeated_cases(isa, lines):
    cases = list(isa.cases())
    # The labels of the cases: Q or F and a number, not a hexadecimal
    # number behind its base prefix (16'F0).
    label = re.compile(r"(?<![\w'])([QF])(\d+)\b")
    # Processors whose cases must stay in the first block of their address
    # space go back to address 0 on every repetition (a module's
    # BENCH_RESET: the tarn line and the oracle line, either None).
    reset = getattr(isa, "BENCH_RESET", (None, None))
    out_tarn, out_oracle = [], []
    rep = 0
    while len(out_tarn) < lines:
        rename = lambda m: "%s%dR%d" % (m.group(1), int(m.group(2)), rep)
        if rep and reset[0]:
            out_tarn.append(reset[0])
        if rep and reset[1]:
            out_oracle.append(reset[1])
        for ztext, otext in cases:
            out_tarn.append(label.sub(rename, ztext))
            out_oracle.append(label.sub(rename, otext))
            if len(out_tarn) >= lines:
                break
        rep += 1
    return out_tarn, out_oracle


def run_time(command, cwd, env=None):
    # The oracles' exit status is not checked: some report the wrap of
    # their address space on sources this long, and assemble on.
    start = time.perf_counter()
    subprocess.run(command, cwd=cwd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return time.perf_counter() - start


def interleaved_times(ours, theirs, runs, cwd, env):
    times_ours, times_theirs = [], []
    for _ in range(runs):
        times_ours.append(run_time(ours, cwd, env))
        times_theirs.append(run_time(theirs, cwd))
    return times_ours, times_theirs


def benchmarks(argv):
    """Each processor of the command line as (isa module, work folder, tarn,
    its environment, lines, runs, the oracle's source text), its tarn
    source written and checked to assemble without errors."""
    if len(argv) < 7:
        sys.exit(__doc__)
    tarn, prodir, work = argv[1], pathlib.Path(argv[2]).resolve(), pathlib.Path(argv[3])
    lines, runs = int(argv[4]), int(argv[5])
    sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "tests"))
    for name in argv[6:]:
        isa = importlib.import_module("isa_" + name)
        here = work / name
        here.mkdir(parents=True, exist_ok=True)
        zlines, olines = repeated_cases(isa, lines)
        (here / "B.ASM").write_text(isa.tarn_source(zlines))
        env = dict(os.environ, ZEDE=str(prodir))
        out = subprocess.run([tarn, "B.ASM"], cwd=here, env=env, capture_output=True, text=True).stdout
        errors = re.search(r"Lines/Symbols/Errors: *\d+/\d+/(\d+)", out)
        if not errors or errors.group(1) != "0":
            sys.exit("%s: tarn reports errors on the benchmark source" % isa.PROC)
        source = getattr(isa, "bench_oracle_source", isa.oracle_source)(olines)
        yield isa, here, tarn, env, lines, runs, source


def main():
    for isa, here, tarn, env, lines, runs, source in benchmarks(sys.argv):
        (here / isa.ORACLE_SOURCE_NAME).write_text(source)
        command = isa.oracle_assemble(isa.ORACLE_SOURCE_NAME)
        ours, theirs = interleaved_times([tarn, "B.ASM"], command, runs, here, env)
        print("%-9s %d lines: tarn %.3f s (median %.3f, %.0f lines/s), %s %.3f s (median %.3f, %.0f lines/s), "
              "tarn is %.2f times as fast"
              % (isa.PROC, lines, min(ours), statistics.median(ours), lines / min(ours), command[0], min(theirs),
                 statistics.median(theirs), lines / min(theirs), min(theirs) / min(ours)), flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
