#!/usr/bin/env python3
"""The cost of macros to tarn, on the HC11 firmware of the benchmark table
(firmware_hc11.py; bench_table.py times it against m68hc11-as): the
program as written, with a macro call in every routine, against the same
program with the calls expanded by hand.

  bench_firmware.py TARN PRODIR WORKDIR LINES RUNS

The two forms must assemble to the same object, or the times compare two
programs. They run RUNS times, taking turns; the best time counts."""
import os
import pathlib
import subprocess
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import firmware_dialects  # noqa: E402
import firmware_hc11  # noqa: E402
from bench_descriptions import run_time  # noqa: E402
from bench_table import Failure, tarn_run, write_files  # noqa: E402


class Expanded(firmware_hc11.Tarn):
    macros = False


def main():
    if len(sys.argv) < 6:
        sys.exit(__doc__)
    tarn, prodir = str(pathlib.Path(sys.argv[1]).resolve()), pathlib.Path(sys.argv[2]).resolve()
    work = pathlib.Path(sys.argv[3])
    lines, runs = int(sys.argv[4]), int(sys.argv[5])
    # A fixed date: the objects of the two forms are compared byte for byte.
    env = dict(os.environ, ZEDE=str(prodir), SOURCE_DATE_EPOCH="0")
    called, expanded = firmware_hc11.Tarn(), Expanded()
    routines = firmware_dialects.render(firmware_hc11, called, lines=lines)
    firmware_dialects.render(firmware_hc11, expanded, routines=routines)
    folders = {"call": work / "macros-call", "expand": work / "macros-expand"}
    for form, writer in (("call", called), ("expand", expanded)):
        write_files(writer, folders[form])
        try:
            tarn_run(tarn, folders[form], env)
        except Failure as e:
            sys.exit(str(e))
    if (folders["call"] / "FW.MUF").read_bytes() != (folders["expand"] / "FW.MUF").read_bytes():
        sys.exit("the two forms of the macro benchmark assemble to different objects")
    times = {"call": [], "expand": []}
    for _ in range(runs):
        for form, folder in folders.items():
            times[form].append(run_time([tarn, "FW.ASM"], folder, env))
    best = {form: min(t) for form, t in times.items()}
    print("macros    a call in every routine: %.3f s, expanded by hand: %.3f s, macros cost %.2f times"
          % (best["call"], best["expand"], best["call"] / best["expand"]), flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
