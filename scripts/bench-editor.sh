#!/usr/bin/env bash
# Benchmark of the document window under Wine on a virtual display: opening
# a generated LINES-line assembler source with the window up to its first
# paint, then typing a character, Enter, Page Down and caret moves in the
# middle of it, each step with its repaint. Goals: under 16 ms a key (one
# frame at 60 Hz), the first paint under 1 s. Build the x86_64 Windows tree
# first; not part of the normal test run.
#
#   scripts/bench-editor.sh [LINES]       default 1000000
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

lines=${1:-1000000}
tree=$zede_root/build/windows64
bench=$tree/editor/view/win32/bench_editor_window.exe
[ -f "$bench" ] || { echo "bench: $bench missing; build the windows64 tree" >&2; exit 1; }
export WINEPREFIX=$tree/wineprefix WINEDEBUG=-all WINELOADER=/usr/lib/wine/wine64
work=$tree/bench-editor
mkdir -p "$work"

source_file=$work/bench.asm
awk -v lines="$lines" 'BEGIN {
  print "\\title:Bench|A long source"
  for (i = 1; i < lines; i++) {
    if (i % 40 == 0) printf "\\rout:R%d|Routine %d\n", i, i
    else printf "L%d:  LDA  #%d   ; step %d\n", i, i % 256, i
  }
}' > "$source_file"

display=:$((700 + RANDOM % 90))
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; wineserver -k 2>/dev/null' EXIT
sleep 1
# The first start of a session boots it; that is not the editor's time.
DISPLAY=$display /usr/lib/wine/wine64 cmd /c exit
DISPLAY=$display /usr/lib/wine/wine64 "$bench" "Z:${source_file//\//\\}"
