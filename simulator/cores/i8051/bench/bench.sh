#!/usr/bin/env bash
# Instructions per second of the 8051 core beside s51 on the same loop of
# mixed instructions (about 100 million), best of 3 interleaved runs each.
# Builds a release tree in build/bench-sim. Not part of the normal test run.
#
#   simulator/cores/i8051/bench/bench.sh
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../../../scripts/lib.sh"

runs=3
tree=$zede_root/build/bench-sim
work=$tree/run-8051
command -v s51 >/dev/null || { echo "s51 is not installed (Debian package sdcc-ucsim)" >&2; exit 1; }
zede_configure bench-sim -DCMAKE_BUILD_TYPE=Release -DZEDE_TESTS=OFF -DZEDE_STAGE=OFF || exit 1
cmake --build "$tree" --parallel "$zede_jobs" --target zede_sim_8051_bench || exit 1
bench=$tree/simulator/cores/i8051/zede_sim_8051_bench

rm -rf "$work" && mkdir -p "$work"
end=$("$bench" --write-hex "$work/loop.hex") || exit 1
printf 'file "%s"\nbreak %s\nrun\nquit\n' "$work/loop.hex" "$end" >"$work/s51.cmd"

best_ours= best_s51=
for _ in $(seq "$runs"); do
  line=$("$bench") || exit 1
  instructions=${line%% instructions*}
  seconds=$(sed -E 's/.* ([0-9.]+) s,.*/\1/' <<<"$line")
  s51_seconds=$( /usr/bin/time -f '%e' -o "$work/time" s51 -b -t 8051 -C "$work/s51.cmd" </dev/null >/dev/null 2>&1; tail -n 1 "$work/time")
  if [ -z "$best_ours" ] || awk -v a="$seconds" -v b="$best_ours" 'BEGIN { exit !(a < b) }'; then best_ours=$seconds; fi
  if [ -z "$best_s51" ] || awk -v a="$s51_seconds" -v b="$best_s51" 'BEGIN { exit !(a < b) }'; then best_s51=$s51_seconds; fi
done
awk -v n="$instructions" -v a="$best_ours" -v b="$best_s51" 'BEGIN {
  printf "8051: %d instructions\n  ours %.3f s, %.1f million per second\n  s51  %.3f s, %.1f million per second\n  ours / s51: %.1f times\n",
         n, a, n / a / 1e6, b, n / b / 1e6, b / a }'
