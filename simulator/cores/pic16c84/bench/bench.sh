#!/usr/bin/env bash
# Instructions per second of the PIC16C84 core beside gpsim on the same loop of
# mixed instructions (about 100 million), best of 3 interleaved runs each.
# Builds a release tree in build/bench-sim. Not part of the normal test run.
#
#   simulator/cores/pic16c84/bench/bench.sh
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../../../scripts/lib.sh"

runs=3
tree=$zede_root/build/bench-sim
work=$tree/run-pic16c84
command -v gpsim >/dev/null && command -v gpasm >/dev/null || { echo "gpsim or gpasm is not installed (Debian packages gpsim, gputils)" >&2; exit 1; }
zede_configure bench-sim -DCMAKE_BUILD_TYPE=Release -DZEDE_TESTS=OFF -DZEDE_STAGE=OFF || exit 1
cmake --build "$tree" --parallel "$zede_jobs" --target zede_sim_pic16c84_bench || exit 1
bench=$tree/simulator/cores/pic16c84/zede_sim_pic16c84_bench

rm -rf "$work" && mkdir -p "$work"
end=$("$bench" --write-asm "$work/loop.asm") || exit 1
gpasm -o "$work/loop.hex" "$work/loop.asm" >/dev/null || exit 1
printf 'break e %s\nrun\nquit\n' "$end" >"$work/gpsim.stc"

best_ours= best_oracle=
for _ in $(seq "$runs"); do
  line=$("$bench") || exit 1
  instructions=${line%% instructions*}
  seconds=$(sed -E 's/.* ([0-9.]+) s,.*/\1/' <<<"$line")
  oracle_seconds=$( /usr/bin/time -f '%e' -o "$work/time" gpsim -i -s "$work/loop.cod" -c "$work/gpsim.stc" </dev/null >/dev/null 2>&1; tail -n 1 "$work/time")
  if [ -z "$best_ours" ] || awk -v a="$seconds" -v b="$best_ours" 'BEGIN { exit !(a < b) }'; then best_ours=$seconds; fi
  if [ -z "$best_oracle" ] || awk -v a="$oracle_seconds" -v b="$best_oracle" 'BEGIN { exit !(a < b) }'; then best_oracle=$oracle_seconds; fi
done
awk -v n="$instructions" -v a="$best_ours" -v b="$best_oracle" 'BEGIN {
  printf "PIC16C84: %d instructions\n  ours  %.3f s, %.1f million per second\n  gpsim %.3f s, %.1f million per second\n  ours / gpsim: %.1f times\n",
         n, a, n / a / 1e6, b, n / b / 1e6, b / a }'
