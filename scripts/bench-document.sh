#!/usr/bin/env bash
# Benchmark of the editor's document model: generates a source of LINES
# lines (1,000,000 by default; assembler lines with labels, operands and
# comments, CR LF ends) and runs bench_document from the native tree on it:
# load; characters and line breaks inserted at the start, in the middle and
# at the end, a character deleted in the middle, ranges of 10,000 lines
# deleted in the middle, at the start and at the end, each edit somewhere
# else than the one before; the undo of each; the peak resident memory
# against the file size. Not part of the normal test run; build the native
# tree first.
#
#   scripts/bench-document.sh [LINES]
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

lines=${1:-1000000}
bench=$zede_root/build/native/editor/document/bench_document
work=$zede_root/build/bench-document
[ -x "$bench" ] || { echo "bench: $bench missing; build the native tree" >&2; exit 1; }
mkdir -p "$work"

source_file=$work/bench.asm
awk -v lines="$lines" 'BEGIN {
  for (i = 0; i < lines; i++) {
    if (i % 50 == 0) printf "\\rout:R%d|Routine %d\r\n", i, i
    else printf "L%d:  LDA  #%d   ; step %d\r\n", i, i % 256, i
  }
}' > "$source_file"
bytes=$(stat -c %s "$source_file")

/usr/bin/time -f '%M' -o "$work/rss" "$bench" "$source_file" 10000 | tee "$work/result" || exit 1
rss_kb=$(cat "$work/rss")
table=$(awk '$1 == "line" && $2 == "table" { print $4 }' "$work/result")
awk -v b="$bytes" -v r="$rss_kb" -v t="$table" 'BEGIN {
  printf "file %.1f MiB, peak RSS %.1f MiB, line table %.1f MiB: RSS = %.2f x file + table\n",
         b / 1048576, r / 1024, t / 1048576, (r * 1024 - t) / b
}'
