#!/usr/bin/env bash
# Instructions per second of wrensim on a long program for each processor
# this build simulates, beside the Debian simulator of that processor where
# there is one (s51 for the 8051, sz80 for the Z80, gpsim for the PIC16C84,
# sim65 for the 6502; none runs the HC11), on the same program, in the same
# run: best of RUNS interleaved runs each. gpsim and sim65 stop on a cycle
# count: they run as many cycles as ours took for its instructions. Prints the
# wall time, the instructions per second, the oracle's time divided by ours
# and the peak memory of each. Builds a release tree in build/bench-sim.
# Not part of the normal test run.
#
#   scripts/bench-sim.sh [INSTRUCTIONS] [RUNS]     default: 100000000, 3
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

count=${1:-100000000}
runs=${2:-3}
tree=$zede_root/build/bench-sim
work=$tree/run
programs=$zede_root/simulator/bench

# Staging stays off: the release programs must not replace those in out/.
zede_configure bench-sim -DCMAKE_BUILD_TYPE=Release -DZEDE_TESTS=OFF -DZEDE_STAGE=OFF || exit 1
cmake --build "$tree" --parallel "$zede_jobs" --target wrensim tarn wrenconv processor_descriptions || exit 1
wrensim=$tree/simulator/wrensim/wrensim
tarn=$tree/assembler/tarn
wrenconv=$tree/converters/wrenconv/wrenconv

rm -rf "$work"
mkdir -p "$work"

# cpu, the program in simulator/bench, the oracle.
rows=(
  "HC11 hc11-mixed.asm -"
  "6502 6502-mixed.asm sim65"
  "Z80 z80-mixed.asm sz80"
  "8051 8051-mixed.asm s51"
  "PIC16C84 pic16c84-mixed.asm gpsim"
)

# timed <command...>: "wall cpu peak-KiB" of one run.
timed() {
  local line
  line=$(/usr/bin/time -f '%e %U %S %M' "$@" 2>&1 >/dev/null | tail -n 1) || { echo "failed: $*" >&2; return 1; }
  awk '{ printf "%.3f %.3f %d", $1, $2 + $3, $4 }' <<< "$line"
}

# faster <a> <b>: the one of two "wall cpu peak" lines with the lower wall time.
faster() {
  if [ -z "$2" ] || awk -v a="${1%% *}" -v b="${2%% *}" 'BEGIN { exit !(a < b) }'; then echo "$1"; else echo "$2"; fi
}

# oracle_files <oracle> <stem> <cycles>: what the oracle reads beside the
# Intel Hex file, written before the timed runs.
oracle_files() {
  case $1 in
    # gpsim keeps the watchdog of an unprogrammed configuration word on, and
    # its reset would end the run early: the word gpasm writes for
    # __config 0x3FF9 (watchdog off) goes before the end record.
    gpsim) printf 'break c %d\nrun\nquit\n' "$3" > "$work/$2.stc" &&
           sed '$i :02400E00F93F78' "$work/$2.ihx" > "$work/$2.gpsim.ihx" ;;
    # sim65's program file: its header (version 2, the 6502, the zero-page
    # stack pointer at 0, load and start address 0x8000), then the code.
    sim65) srec_cat "$work/$2.ihx" -intel -crop 0x8000 0xFFFA -offset -0x8000 -o "$work/$2.bin" -binary &&
           { printf 'sim65\x02\x00\x00\x00\x80\x00\x80'; cat "$work/$2.bin"; } > "$work/$2.sim65" ;;
  esac
}

# oracle_run <oracle> <stem> <cycles>: runs the oracle for as many
# instructions as wrensim ran (gpsim and sim65 stop on cycles: as many as
# ours took). /usr/bin/time starts programs, not shell functions: timed
# runs it in a bash of its own, which the exports reach.
oracle_run() {
  case $1 in
    s51) printf 'step %d\nquit\n' "$count" | s51 -t 8051 "$work/$2.ihx" ;;
    sz80) printf 'step %d\nquit\n' "$count" | sz80 "$work/$2.ihx" ;;
    gpsim) gpsim -i -p p16c84 -c "$work/$2.stc" "$work/$2.gpsim.ihx" ;;
    # It ends a run past -x cycles with status 126.
    sim65) sim65 -x "$3" "$work/$2.sim65"; [ $? = 126 ] ;;
  esac
}

export -f oracle_run
export work count
printf '%-9s %12s %9s %11s %9s %9s %11s %9s %7s\n' cpu instructions "ours s" "ours MIPS" "ours MiB" \
  "oracle s" "oracle MIPS" "orac MiB" ratio
status=0
for row in "${rows[@]}"; do
  read -r cpu source oracle <<< "$row"
  if [[ $("$wrensim" --cpu "$cpu" none 2>&1) == *"no processor"* ]]; then
    printf '%-9s not simulated by this build\n' "$cpu"; continue
  fi
  [ -f "$programs/$source" ] || { printf '%-9s no program %s\n' "$cpu" "$source"; continue; }
  stem=$(basename "$source" .asm | tr '[:lower:]' '[:upper:]')
  cp "$programs/$source" "$work/"
  (cd "$work" && ZEDE=$tree/proc "$tarn" "$source" > "$stem.tarn.txt") && [ -s "$work/$stem.MUF" ] ||
    { echo "$cpu: tarn failed"; cat "$work/$stem.tarn.txt"; status=1; continue; }
  "$wrenconv" --from Muf --to "Intel Hex" "$work/$stem.MUF" "$work/$stem.ihx" > /dev/null || { status=1; continue; }
  report=$("$wrensim" --cpu "$cpu" "$work/$stem.MUF" --steps "$count")
  grep -q 'step limit reached' <<< "$report" || { echo "$cpu: $report"; status=1; continue; }
  cycles=$(sed -n 's/.* instructions, \([0-9]*\) cycles$/\1/p' <<< "$report")
  if [ "$oracle" != - ] && ! command -v "$oracle" > /dev/null; then oracle=-; fi
  [ "$oracle" = - ] || oracle_files "$oracle" "$stem" "$cycles" || { echo "$cpu: no files for $oracle"; status=1; continue; }
  best_ours= best_oracle=
  for _ in $(seq "$runs"); do
    best_ours=$(faster "$(timed "$wrensim" --cpu "$cpu" "$work/$stem.MUF" --steps "$count")" "$best_ours")
    [ "$oracle" = - ] ||
      best_oracle=$(faster "$(timed bash -c 'oracle_run "$@"' - "$oracle" "$stem" "$cycles")" "$best_oracle")
  done
  awk -v c="$cpu" -v n="$count" -v a="$best_ours" -v b="${best_oracle:-}" 'BEGIN {
    split(a, x, " "); if (x[1] <= 0) x[1] = 0.001
    line = sprintf("%-9s %12d %9.3f %11.1f %9.1f", c, n, x[1], n / x[1] / 1e6, x[3] / 1024)
    if (b != "") {
      split(b, y, " "); if (y[1] <= 0) y[1] = 0.001
      line = line sprintf(" %9.3f %11.1f %9.1f %6.1fx", y[1], n / y[1] / 1e6, y[3] / 1024, y[1] / x[1])
    } else line = line "         -           -         -       -"
    print line }'
done
exit $status
