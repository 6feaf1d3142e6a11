#!/usr/bin/env bash
# Instructions per second of the 6502 and Z80 cores against the Debian
# simulators on the same program in the same run: a loop of mixed
# instructions of over 100 million instructions per processor
# (simulator/cores/*/bench/*-bench.asm), assembled by our own tarn, run on
# our core (zede_sim_core_bench) and on sz80 (Z80) and sim65 (6502),
# interleaved, best of 3 runs each. Builds a release tree in
# build/bench-sim. Not part of the normal test run.
#
#   scripts/bench-sim-cores.sh
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

runs=3
tree=$zede_root/build/bench-sim
work=$tree/run

zede_install_packages sdcc-ucsim cc65 || exit 1
zede_configure bench-sim -DCMAKE_BUILD_TYPE=Release -DZEDE_TESTS=OFF -DZEDE_STAGE=OFF || exit 1
cmake --build "$tree" --parallel "$zede_jobs" --target tarn wrenconv processor_descriptions zede_sim_core_bench || exit 1
bench=$tree/simulator/cores/z80/zede_sim_core_bench

rm -rf "$work"
mkdir -p "$work"
cp "$zede_root/simulator/cores/z80/bench/z80-bench.asm" "$work/Z80BENCH.ASM"
cp "$zede_root/simulator/cores/m6502/bench/6502-bench.asm" "$work/M6502BEN.ASM"
(cd "$work" && ZEDE=$tree/proc "$tree/assembler/tarn" Z80BENCH.ASM >/dev/null && \
  ZEDE=$tree/proc "$tree/assembler/tarn" M6502BEN.ASM >/dev/null) || { echo "tarn failed" >&2; exit 1; }
"$tree/converters/wrenconv/wrenconv" --from 8 --to "Intel Hex" "$work/Z80BENCH.MUF" "$work/z80.ihx" >/dev/null || exit 1
"$tree/converters/wrenconv/wrenconv" --from 8 --to Binary "$work/M6502BEN.MUF" "$work/6502.bin" >/dev/null || exit 1
# sim65's program file: its header, then the bytes from 16'0200 on.
{ printf 'sim65\x02\x00\x00\x00\x02\x00\x02'; cat "$work/6502.bin"; } >"$work/6502.sim65"

# The Z80 program ends in a jump to itself at DONE, 16'0100; sz80 stops at a breakpoint there.
z80_done=0100
printf 'set option analyzer 0\nfile "%s"\nbreak 0x%s\nrun\nquit\n' "$work/z80.ihx" "$z80_done" >"$work/sz80.cmd"

# seconds <command...>: user + system seconds of one run.
seconds() { /usr/bin/time -f '%U %S' "$@" 2>&1 >/dev/null | tail -n 1 | awk '{ printf "%.3f", $1 + $2 }'; }
best() { grep . | sort -n | head -n 1; }

declare -A times
for _ in $(seq "$runs"); do
  times[z80_ours]+="$(seconds "$bench" Z80 "$work/Z80BENCH.MUF" "$z80_done")"$'\n'
  times[z80_sz80]+="$(seconds sz80 -C "$work/sz80.cmd" </dev/null)"$'\n'
  times[m6502_ours]+="$(seconds "$bench" 6502 "$work/M6502BEN.MUF" FFF9)"$'\n'
  times[m6502_sim65]+="$(seconds sim65 "$work/6502.sim65")"$'\n'
done

"$bench" Z80 "$work/Z80BENCH.MUF" "$z80_done"
"$bench" 6502 "$work/M6502BEN.MUF" FFF9
z80_instructions=$("$bench" Z80 "$work/Z80BENCH.MUF" "$z80_done" | awk '{ print $2 }')
m6502_instructions=$("$bench" 6502 "$work/M6502BEN.MUF" FFF9 | awk '{ print $2 }')
report() {  # name instructions ours-seconds theirs-seconds oracle
  awk -v n="$1" -v i="$2" -v a="$3" -v b="$4" -v o="$5" 'BEGIN {
    printf "%-5s ours %6.2f s %7.1f M instructions/s   %-5s %6.2f s %6.1f M/s   ours %.1f times as fast\n",
      n, a, i / a / 1e6, o, b, i / b / 1e6, b / a }'
}
report Z80 "$z80_instructions" "$(best <<<"${times[z80_ours]}")" "$(best <<<"${times[z80_sz80]}")" sz80
report 6502 "$m6502_instructions" "$(best <<<"${times[m6502_ours]}")" "$(best <<<"${times[m6502_sim65]}")" sim65
