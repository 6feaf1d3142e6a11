#!/usr/bin/env bash
# Screenshots of editing in Wren.exe, as its driver tests leave them: the
# caret, the error markers right after F7 and after the fix, the project
# tree after Save As and a cut-off tree entry's tooltip. Runs those cases
# under Wine on a virtual display of their own and writes the pictures to
# build/screenshots/*.png. Build the x86_64 Windows tree first.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

tree=$zede_root/build/windows64
tests=$tree/editor/shell/win32/tests/wren_driver_tests.exe
[ -f "$tests" ] || { echo "screenshot: $tests missing; build the windows64 tree" >&2; exit 1; }
export WINEPREFIX=$tree/wineprefix WINEDEBUG=-all WINELOADER=/usr/lib/wine/wine64
out=$zede_root/build/screenshots
mkdir -p "$out"

display=:$((700 + RANDOM % 90))
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null' EXIT
sleep 1

cases='WrenEditing.TheCaret*:WrenEditing.Markers*:WrenEditing.SaveAs*:WrenEditing.ATreeEntry*'
(cd "$(dirname "$tests")" && DISPLAY=$display /usr/lib/wine/wine64 "$tests" --gtest_filter="$cases")
status=$?
for bmp in "$(dirname "$tests")"/wren_driver/*/*.bmp; do
  [ -f "$bmp" ] || continue
  png=$out/$(basename "${bmp%.bmp}").png
  convert "$bmp" "$png" && echo "screenshot: $png"
done
exit $status
