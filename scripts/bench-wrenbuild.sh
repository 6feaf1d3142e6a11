#!/usr/bin/env bash
# What the build pipeline adds to its programs: wrenbuild.exe of the 64-bit
# installation (out/wren64) under Wine on a 100,000-line 68HC11 source,
# through a Convert step to Intel Hex and a file Download, against tarn.exe
# and wrenconv.exe run by hand on the same source under the same Wine, best
# of 3 runs each. Prints the time of each phase of the build and the
# overhead of the pipeline. Uses the windows64 tree as it is built (run
# scripts/test.sh windows64 or zede_build windows64 first). Not part of the
# normal test run.
#
#   scripts/bench-wrenbuild.sh [LINES]
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

lines=${1:-100000}
runs=3
installation=$zede_root/out/wren64
work=$zede_root/build/bench-wrenbuild
export WINEPREFIX=$zede_root/build/windows64/wineprefix WINEDEBUG=-all
wine=$(command -v wine64 || command -v wine)

for file in wrenbuild.exe tarn.exe wrenconv.exe proc/HC11.PRO modules/cn_ihex.dll modules/dl_file.dll; do
  [ -e "$installation/$file" ] || { echo "bench-wrenbuild: $installation/$file was not built" >&2; exit 1; }
done
rm -rf "$work"
mkdir -p "$work/src" "$work/byhand"
winpath() { echo "Z:${1//\//\\}"; }

# Five lines a block, three bytes of code each: 20,000 blocks fill 60 KB.
awk -v blocks=$((lines / 5)) 'BEGIN {
  print " .PROC HC11"; print " .LOC 16'"'"'1000"
  for (i = 0; i < blocks - 1; i++) {
    printf "L%d:\n LDAA #16'"'"'5A\n; block %d\nV%d = %d\n NOP\n", i, i, i, i % 30000
  }
}' > "$work/src/big.asm"
echo "source: $(wc -l < "$work/src/big.asm") lines"
cp "$work/src/big.asm" "$work/byhand/"

"$wine" wineboot -i >/dev/null 2>&1 || true
now() { date +%s.%N; }
best=()
best_of() {  # best_of <runs> <command...>: prints the shortest wall time
  local n=$1 shortest="" start end t
  shift
  for ((i = 0; i < n; i++)); do
    start=$(now)
    "$@" >/dev/null 2>&1 || { echo "bench-wrenbuild: failed: $*" >&2; return 1; }
    end=$(now)
    t=$(echo "$end - $start" | bc)
    if [ -z "$shortest" ] || [ "$(echo "$t < $shortest" | bc)" = 1 ]; then shortest=$t; fi
  done
  echo "$shortest"
}

cd "$work/byhand" || exit 1
export ZEDE="$(winpath "$installation");$(winpath "$installation/proc")"
tarn_time=$(best_of $runs "$wine" "$installation/tarn.exe" big.asm big/B) || exit 1
conv_time=$(best_of $runs "$wine" "$installation/wrenconv.exe" --from Muf --to "Intel Hex" BIG.MUF big.hex) || exit 1
unset ZEDE
cd "$work" || exit 1
build() {
  "$wine" "$installation/wrenbuild.exe" --times --script "Intel Hex to a file" --work "$(winpath "$work/wk")" \
    "$(winpath "$work/src/big.asm")"
}
build_time=$(best_of $runs build) || exit 1
build > "$work/phases.txt" 2>&1
[ -s "$work/byhand/big.hex" ] && [ -s "$work/src/big.hex" ] &&
  cmp -s <(srec_cat "$work/byhand/big.hex" -intel -o - -binary 2>/dev/null) \
  <(srec_cat "$work/src/big.hex" -intel -o - -binary 2>/dev/null) ||
  { echo "bench-wrenbuild: the pipeline wrote other bytes than tarn and wrenconv" >&2; exit 1; }

echo "phases of one build (seconds since its start):"
grep '^\[' "$work/phases.txt"
by_hand=$(echo "$tarn_time + $conv_time" | bc)
printf 'tarn.exe by hand:       %6.3f s\n' "$tarn_time"
printf 'wrenconv.exe by hand:   %6.3f s\n' "$conv_time"
printf 'both by hand:           %6.3f s\n' "$by_hand"
printf 'wrenbuild.exe:          %6.3f s\n' "$build_time"
printf 'pipeline overhead:      %6.1f %%\n' "$(echo "($build_time - $by_hand) * 100 / $by_hand" | bc -l)"
