#!/usr/bin/env bash
# Benchmark of wrenhelp's command-line mode: generates a documented source
# of MODULES modules with 100 routines each (40 lines a routine: markers and
# code) and publishes it as a site three times with the staged native
# wrenhelp, reporting the best time, lines per second and the peak resident
# memory. Not part of the normal test run; build the native tree first.
#
#   scripts/bench-wrenhelp.sh [MODULES]       default 50 (about 200,000 lines)
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

modules=${1:-50}
runs=3
wrenhelp=$zede_root/out/linux/bin/wrenhelp
work=$zede_root/build/bench-wrenhelp
[ -x "$wrenhelp" ] || { echo "bench: $wrenhelp missing; build the native tree" >&2; exit 1; }
mkdir -p "$work"

source_file=$work/bench.asm
awk -v modules="$modules" 'BEGIN {
  print "\\title:Bench|Benchmark documentation"
  for (m = 0; m < modules; m++) {
    printf "\\module:M%d|Module %d\n", m, m
    for (r = 0; r < 100; r++) {
      printf "\\rout:R%d_%d|Routine %d of module %d\n", m, r, r, m
      print "\\b:Does something <b>useful</b>."
      print "\\in:A = value"
      print "\\out:A = result"
      for (k = 0; k < 36; k++) printf "L%d_%d_%d:  LDA  #%d   ; step %d\n", m, r, k, k, k
    }
  }
}' > "$source_file"
lines=$(wc -l < "$source_file")

best=
for run in $(seq 1 $runs); do
  rm -rf "$work/site"
  /usr/bin/time -f '%e %M' -o "$work/time" "$wrenhelp" --out "$work/site" "$source_file" >/dev/null || exit 1
  read -r seconds rss_kb < "$work/time"
  if [ -z "$best" ] || awk -v a="$seconds" -v b="$best" 'BEGIN { exit !(a < b) }'; then
    best=$seconds
    best_rss=$rss_kb
  fi
done
pages=$(find "$work/site" -name '*.html' | wc -l)
awk -v l="$lines" -v s="$best" -v p="$pages" -v r="$best_rss" 'BEGIN {
  printf "wrenhelp: %d lines, %d pages in %.2f s (best of 3): %.0f lines/s, peak RSS %.1f MiB\n",
         l, p, s, (s > 0 ? l / s : 0), r / 1024
}'
