#!/usr/bin/env bash
# Screenshots of printing: the Page Setup and Print dialogs as the print
# tests open them, under Wine on a virtual display, and the first page of
# the two-column job as the PDF printer wrote it. Writes
# docs/wren-page-setup.png, docs/wren-print-dialog.png and
# docs/wren-printed-page.png. Build the x86_64 Windows tree and run its
# print_road test first (it sets up the PDF printer and prints the page).
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

tree=$zede_root/build/windows64
program=$tree/editor/printing/win32/tests/print_win32_tests.exe
[ -f "$program" ] || { echo "screenshot: $program missing; build the windows64 tree" >&2; exit 1; }
export WINEPREFIX=$tree/wineprefix WINEDEBUG=-all WINELOADER=/usr/lib/wine/wine64
wine=/usr/lib/wine/wine64

display=:$((700 + RANDOM % 90))
Xvfb "$display" -screen 0 1000x720x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; wineserver -k 2>/dev/null' EXIT
sleep 1

shoot() {  # shoot <png> <dialog caption> <test case>
  local png=$1 caption=$2 case=$3
  DISPLAY=$display ZEDE_PRINT_PAUSE_MS=6000 "$wine" "$program" --gtest_filter="*.$case" >/dev/null 2>&1 &
  local pid=$!
  for _ in $(seq 1 60); do
    DISPLAY=$display xwininfo -root -tree 2>/dev/null | grep -q "\"$caption\"" && break
    sleep 0.5
  done
  sleep 2
  local id
  id=$(DISPLAY=$display xwininfo -root -tree | grep "\"$caption\"" | head -n 1 | awk '{ print $1 }')
  DISPLAY=$display import -window "$id" "$png"
  wait $pid 2>/dev/null
  echo "screenshot: $png"
}
shoot "$zede_root/docs/wren-page-setup.png" "Page Setup" PageSetupStoresColumnsSpacingAndFrameOnOk
shoot "$zede_root/docs/wren-print-dialog.png" "Print" PrintDialogProposesTheOtherHalfAndCancelReadsTheChoiceBack

pdf=$(ls -t "${HOME:-/root}"/PDF/*road-columns*.pdf 2>/dev/null | head -n 1)
if [ -n "$pdf" ]; then
  pdftoppm -png -r 72 -f 1 -l 1 -singlefile "$pdf" "$zede_root/docs/wren-printed-page"
  echo "screenshot: $zede_root/docs/wren-printed-page.png"
fi
