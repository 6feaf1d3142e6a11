#!/usr/bin/env bash
# Throughput of the native wrenconv against srecord's srec_cat on the same
# machine in the same run: a random image of MIB MiB (default 64) converted
# binary -> S3 records, S3 records -> binary and binary -> binary, best of 3
# runs each. Prints the wall times, the throughput and srec_cat's time
# divided by ours, and the same ratio of processor time (user + system), which
# other work on a shared machine disturbs less. Builds a release tree in
# build/bench-converters. Not part of the normal test run.
#
#   scripts/bench-converters.sh [MIB]
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

mib=${1:-64}
runs=3
tree=$zede_root/build/bench-converters
work=$tree/run

zede_install_packages srecord || exit 1
# Staging stays off: the release wrenconv must not replace the one in out/.
zede_configure bench-converters -DCMAKE_BUILD_TYPE=Release -DZEDE_TESTS=OFF -DZEDE_STAGE=OFF || exit 1
cmake --build "$tree" --parallel "$zede_jobs" --target wrenconv || exit 1
wrenconv=$tree/converters/wrenconv/wrenconv

rm -rf "$work"
mkdir -p "$work"
head -c $((mib * 1048576)) /dev/urandom >"$work/image.bin"
# The S3 input of the reading runs, the same file for both programs.
srec_cat "$work/image.bin" -binary -o "$work/image.s37" -motorola -address-length=4 -obs=32 \
  -disable=data-count || exit 1

# best_of <command...>: "wall cpu" in seconds of the fastest of $runs runs.
best_of() {
  local best= line
  for _ in $(seq "$runs"); do
    line=$(/usr/bin/time -f '%e %U %S' "$@" 2>&1 >/dev/null | tail -n 1) || { echo "failed: $*" >&2; return 1; }
    line=$(awk '{ printf "%.3f %.3f", $1, $2 + $3 }' <<< "$line")
    if [ -z "$best" ] || awk -v a="${line% *}" -v b="${best% *}" 'BEGIN { exit !(a < b) }'; then best=$line; fi
  done
  echo "$best"
}

status=0
printf '%-16s %9s %9s %11s %11s %7s %9s %9s %7s\n' case "ours s" "srec s" "ours MiB/s" "srec MiB/s" ratio \
  "ours cpu" "srec cpu" "ratio"
bench() {
  local name=$1; shift
  local split
  for ((split = 1; split <= $#; split++)); do [ "${!split}" = "--" ] && break; done
  local ours=("${@:1:split-1}") theirs=("${@:split+1}")
  local t_ours t_theirs
  t_ours=$(best_of "${ours[@]}") || { status=1; return; }
  t_theirs=$(best_of "${theirs[@]}") || { status=1; return; }
  awk -v n="$name" -v a="$t_ours" -v b="$t_theirs" -v m="$mib" 'BEGIN {
    split(a, x, " "); split(b, y, " ")
    for (i = 1; i <= 2; i++) { if (x[i] <= 0) x[i] = 0.001; if (y[i] <= 0) y[i] = 0.001 }
    printf "%-16s %9.3f %9.3f %11.1f %11.1f %6.1fx %9.3f %9.3f %6.1fx\n",
      n, x[1], y[1], m / x[1], m / y[1], y[1] / x[1], x[2], y[2], y[2] / x[2] }'
}

bench "binary -> S3" \
  "$wrenconv" --from 1 --to 5 --settings 3+32 "$work/image.bin" "$work/ours.s37" -- \
  srec_cat "$work/image.bin" -binary -o "$work/theirs.s37" -motorola -address-length=4 -obs=32 \
  -disable=data-count -execution-start-address=0
bench "S3 -> binary" \
  "$wrenconv" --from 5 --to 1 "$work/image.s37" "$work/ours.bin" -- \
  srec_cat "$work/image.s37" -motorola -o "$work/theirs.bin" -binary
bench "binary -> binary" \
  "$wrenconv" --from 1 --to 1 "$work/image.bin" "$work/ours.copy" -- \
  srec_cat "$work/image.bin" -binary -o "$work/theirs.copy" -binary

# Both programs must have made the same bytes for the comparison to count.
# The S3 files differ only in their header record, where srec_cat names
# itself.
same() {
  cmp -s "$2" "$3" || { echo "   $1: the outputs differ" >&2; status=1; }
}
same "binary -> S3" <(tail -n +2 "$work/ours.s37") <(tail -n +2 "$work/theirs.s37")
same "S3 -> binary" "$work/ours.bin" "$work/theirs.bin"
same "S3 -> binary" "$work/ours.bin" "$work/image.bin"
same "binary -> binary" "$work/ours.copy" "$work/theirs.copy"
exit $status
