#!/usr/bin/env python3
"""Times tarn against the other assemblers of each processor on firmware
written for each of them by one generator per processor
(firmware_<cpu>.py), and writes the figures as a markdown table.

  bench_table.py TARN PRODIR WORKDIR TABLE [--cpus hc11,6502,...]
                 [--sizes 20000,100000,...] [--runs N] [--callgrind-up-to LINES]
                 [--callgrind-seconds S] [--timeout S] [--jobs N] [--note TEXT]

Before anything is timed, every module of the program (each starts at
address 0 and fits one 64 KiB address space) is assembled alone by each
peer and its bytes compared with that module's bytes in the object tarn
writes for the whole program: a difference fails the run, it does not
become a row. A peer that refuses the whole program (as31 knows only one
64 KiB address space) gets a row that says so.

Each assembler runs N times, all of a processor's taking turns, so that
a slow moment of the machine falls on all of them: best and median wall
time; peak resident memory in one more run under GNU time; the
instructions callgrind counts in one run, for sizes up to LINES and
assemblers whose best run takes at most S seconds (callgrind is some 50
times slower). A run longer than the timeout stops that assembler for
this size and the larger ones."""
import argparse
import concurrent.futures
import datetime
import os
import pathlib
import re
import shutil
import statistics
import subprocess
import sys
import threading
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import firmware_6502  # noqa: E402
import firmware_8051  # noqa: E402
import firmware_dialects  # noqa: E402
import firmware_hc11  # noqa: E402
import firmware_pic16c84  # noqa: E402
import firmware_z80  # noqa: E402
from firmware_peers import PEERS, tarn_modules  # noqa: E402

GENERATORS = {"hc11": firmware_hc11, "6502": firmware_6502, "z80": firmware_z80, "8051": firmware_8051,
              "pic16c84": firmware_pic16c84}


class Failure(Exception):
    """The bytes of a peer differ from tarn's, or tarn fails."""


def write_files(writer, folder):
    folder.mkdir(parents=True, exist_ok=True)
    for name, text in writer.files().items():
        (folder / name).write_text(text)


class TooLong(Exception):
    pass


def measured(command, cwd, env, limit):
    """(wall seconds, exit status) of one run, stopped after `limit`. The
    wait blocks: subprocess's own timeout polls, in steps that end up
    coarser than the shortest runs."""
    start = time.perf_counter()
    child = subprocess.Popen(command, cwd=cwd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    watchdog = threading.Timer(limit, child.kill)
    watchdog.start()
    status = child.wait()
    seconds = time.perf_counter() - start
    watchdog.cancel()
    if seconds >= limit:
        raise TooLong()
    return seconds, status


def peak_memory(command, cwd, env=None):
    """Peak resident KiB of one run. Through GNU time, not wait4: a forked
    child inherits the high-water mark of the forking Python."""
    report = pathlib.Path(cwd) / "peak.txt"
    subprocess.run(["/usr/bin/time", "-f", "%M", "-o", str(report), *command], cwd=cwd, env=env,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return int(report.read_text().split()[-1])


def instructions(command, cwd, env=None):
    done = subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null", *command],
                          cwd=cwd, env=env, capture_output=True, text=True, errors="replace")
    found = re.search(r"Collected : (\d+)", done.stderr)
    return int(found.group(1)) if found else None


class Contestant:
    def __init__(self, name, command, folder, env=None):
        self.name, self.command, self.folder, self.env = name, command, folder, env
        self.times, self.peak, self.instructions = [], 0, None
        self.refusal = None  # why the program was not assembled


def tarn_run(tarn, folder, env):
    out = subprocess.run([tarn, "FW.ASM"], cwd=folder, env=env, capture_output=True, text=True).stdout
    found = re.search(r"Lines/Symbols/Errors: *(\d+)/\d+/(\d+)", out)
    if not found or found.group(2) != "0" or not (folder / "FW.MUF").exists():
        raise Failure("tarn reports errors on %s:\n%s" % (folder / "FW.ASM", out[-1500:]))
    return tarn_modules((folder / "FW.MUF").read_text())


def check_module(generator, writer_class, peer, folder, first, count, expected):
    """None when the module's bytes are tarn's, else what differs."""
    writer = writer_class()
    firmware_dialects.render(generator, writer, routines=count, first=first)
    write_files(writer, folder)
    try:
        got = peer.module_bytes(folder)
    except (RuntimeError, OSError) as e:
        return "%s: %s" % (folder, e)
    if got == expected:
        shutil.rmtree(folder)
        return None
    at = next((i for i in range(min(len(got), len(expected))) if got[i] != expected[i]), min(len(got), len(expected)))
    return "%s: %d bytes, tarn's %d; first difference at %04X (%s, tarn %s)" % (
        folder, len(got), len(expected), at, got[at:at + 4].hex(" "), expected[at:at + 4].hex(" "))


def prepare(generator, lines, here, tarn, env, jobs, limit, given_up):
    """The contestants of one processor and size, their bytes checked; a
    peer in `given_up` (name: why) is not run."""
    tarn_writer = generator.WRITERS[0]()
    routines = firmware_dialects.render(generator, tarn_writer, lines=lines)
    write_files(tarn_writer, here / "tarn")
    count = len(tarn_writer.main) + len(tarn_writer.defs)
    modules = tarn_run(tarn, here / "tarn", env)
    per_module = generator.ROUTINES_PER_MODULE
    if len(modules) != (routines + per_module - 1) // per_module:
        raise Failure("tarn's object holds %d modules, the program %d" % (
            len(modules), (routines + per_module - 1) // per_module))
    contestants = [Contestant("tarn", [tarn, "FW.ASM"], here / "tarn", env)]
    for writer_class in generator.WRITERS[1:]:
        peer = PEERS[writer_class.name]
        if writer_class.name in given_up:
            contestant = Contestant(writer_class.name, peer.command, None)
            contestant.refusal = given_up[writer_class.name]
            contestants.append(contestant)
            continue
        whole = writer_class(whole=True)
        firmware_dialects.render(generator, whole, routines=routines)
        folder = here / writer_class.name
        write_files(whole, folder)
        contestant = Contestant(writer_class.name, peer.command, folder)
        contestants.append(contestant)
        with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
            checks = [pool.submit(check_module, generator, writer_class, peer, folder / ("module%d" % k),
                                  k * per_module, min(per_module, routines - k * per_module), modules[k])
                      for k in range(len(modules))]
            differences = [c.result() for c in checks if c.result()]
        if differences:
            raise Failure("%s and tarn differ on %d of %d modules:\n  %s" % (
                writer_class.name, len(differences), len(modules), "\n  ".join(differences[:5])))
        try:
            subprocess.run(peer.command, cwd=folder, capture_output=True, text=True, errors="replace", check=True,
                           timeout=limit)
        except subprocess.TimeoutExpired:
            contestant.refusal = "not timed: a run takes longer than %d s" % limit
        except subprocess.CalledProcessError as e:
            message = [l for l in (e.stdout + e.stderr).splitlines() if re.search("error", l, re.I)]
            contestant.refusal = "refuses the whole program: %s" % (message[0].strip() if message else
                                                                    "exit %d" % e.returncode)
    return count, len(modules), contestants


def timed(contestants, runs, limit, callgrind_limit):
    """Interleaved runs; a contestant whose run takes longer than `limit`
    seconds is stopped and gets a refusal. Callgrind counts those whose
    best run takes at most `callgrind_limit` seconds (it runs some 50
    times slower)."""
    for _ in range(runs):
        for c in contestants:
            if c.refusal:
                continue
            try:
                seconds, status = measured(c.command, c.folder, c.env, limit)
            except TooLong:
                if c.name == "tarn":
                    raise Failure("tarn took longer than %d s in %s" % (limit, c.folder))
                c.refusal = "not timed: a run takes longer than %d s" % limit
                continue
            if status != 0:
                raise Failure("%s failed (exit %d) in a timed run in %s" % (c.name, status, c.folder))
            c.times.append(seconds)
    for c in contestants:
        if c.refusal:
            continue
        c.peak = peak_memory(c.command, c.folder, c.env)
        if min(c.times) <= callgrind_limit:
            c.instructions = instructions(c.command, c.folder, c.env)


def seconds(value):
    return "%.3f" % value if value < 10 else "%.1f" % value


def mib(kib):
    return "%.1f" % (kib / 1024)


def millions(count):
    return "%.0f M" % (count / 1e6) if count else "not counted"


def rows(cpu, count, modules, contestants):
    ours = contestants[0]
    for peer in contestants[1:]:
        if peer.refusal:
            yield "| %s | %s | %s | %s / %s | - | - | %s | - | %s | - | %s |" % (
                cpu, format(count, ","), peer.name, seconds(min(ours.times)), seconds(statistics.median(ours.times)),
                mib(ours.peak), millions(ours.instructions), peer.refusal)
            continue
        ratio = min(peer.times) / min(ours.times)
        yield "| %s | %s | %s | %s / %s | %s / %s | %.2f | %s | %s | %s | %s | %s |" % (
            cpu, format(count, ","), peer.name, seconds(min(ours.times)), seconds(statistics.median(ours.times)),
            seconds(min(peer.times)), seconds(statistics.median(peer.times)), ratio, mib(ours.peak), mib(peer.peak),
            millions(ours.instructions), millions(peer.instructions),
            "%d module%s, bytes equal" % (modules, "" if modules == 1 else "s"))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("tarn")
    parser.add_argument("prodir")
    parser.add_argument("work")
    parser.add_argument("table")
    parser.add_argument("--cpus", default=",".join(GENERATORS))
    parser.add_argument("--sizes", default="20000,100000,1000000,4000000")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--callgrind-up-to", type=int, default=1000000)
    parser.add_argument("--callgrind-seconds", type=float, default=2.0)
    parser.add_argument("--timeout", type=int, default=300)
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--note", default="")
    args = parser.parse_args()
    cpus = args.cpus.split(",")
    unknown = [c for c in cpus if c not in GENERATORS]
    if unknown:
        sys.exit("unknown processor %s; known: %s" % (", ".join(unknown), ", ".join(GENERATORS)))
    sizes = [int(s) for s in args.sizes.split(",")]
    tarn = str(pathlib.Path(args.tarn).resolve())
    env = dict(os.environ, ZEDE=str(pathlib.Path(args.prodir).resolve()))
    work = pathlib.Path(args.work).resolve()

    table = ["# tarn against the other assemblers, on firmware-shaped sources", "",
             "%s UTC, %d cores, load average %s at the start; runs of each, interleaved: %d. %s" % (
                 datetime.datetime.utcnow().strftime("%Y-%m-%d %H:%M"), os.cpu_count(),
                 " ".join(open("/proc/loadavg").read().split()[:3]), args.runs, args.note), "",
             "Times in seconds, best / median; ratio: the peer's best time divided by tarn's; peak resident "
             "memory in MiB; instructions counted by callgrind in one run, up to %s lines and for assemblers "
             "whose best run takes at most %g s (\"not counted\" beyond); a run longer than %d s stops "
             "that assembler for the size and the larger ones." % (
                 format(args.callgrind_up_to, ","), args.callgrind_seconds, args.timeout), "",
             "| CPU | lines | peer | tarn s | peer s | peer/tarn | tarn MiB | peer MiB | tarn instr. "
             "| peer instr. | notes |",
             "|---|---|---|---|---|---|---|---|---|---|---|"]
    summary = {}  # (processor, peer): {size: peer/tarn}
    status = 0
    for cpu in cpus:
        generator = GENERATORS[cpu]
        given_up = {}
        for lines in sizes:
            here = work / cpu / str(lines)
            shutil.rmtree(here, ignore_errors=True)
            try:
                count, modules, contestants = prepare(generator, lines, here, tarn, env, args.jobs, args.timeout,
                                                      given_up)
                timed(contestants, args.runs, args.timeout,
                      args.callgrind_seconds if lines <= args.callgrind_up_to else -1)
            except Failure as e:
                print("%s %d lines: FAILED: %s" % (generator.PROC, lines, e), flush=True)
                table.append("| %s | %s | - | FAILED: %s |" % (generator.PROC, format(lines, ","),
                                                               str(e).splitlines()[0]))
                status = 1
                for writer_class in generator.WRITERS[1:]:
                    summary.setdefault((generator.PROC, writer_class.name), {})[lines] = "FAILED"
                continue
            for c in contestants[1:]:
                summary.setdefault((generator.PROC, c.name), {})[lines] = (
                    "%.2f" % (min(c.times) / min(contestants[0].times)) if not c.refusal else "-")
            for row in rows(generator.PROC, count, modules, contestants):
                print(row, flush=True)
                table.append(row)
            for c in contestants:
                if c.refusal and c.name not in given_up:
                    given_up[c.name] = "not run, as at %s lines: %s" % (format(lines, ","), c.refusal)
            shutil.rmtree(here, ignore_errors=True)
    # The ratios alone, a processor and peer to a row, first.
    overview = ["| CPU / peer | %s |" % " | ".join("%s lines" % format(n, ",") for n in sizes),
                "|---|%s" % ("---|" * len(sizes))]
    for (cpu, peer), ratios in summary.items():
        overview.append("| %s / %s | %s |" % (cpu, peer, " | ".join(ratios.get(n, "-") for n in sizes)))
    table[6:6] = ["Peer time divided by tarn's (best of the runs; - where the peer was not timed):", ""] + overview + [""]
    pathlib.Path(args.table).write_text("\n".join(table) + "\n")
    print("table written to %s" % args.table)
    return status


if __name__ == "__main__":
    sys.exit(main())
