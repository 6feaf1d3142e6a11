#!/usr/bin/env bash
# Screenshots of Editor options (each of its pages) and Configure document:
# the dialog tests take them themselves when ZEDE_SCREENSHOT_DIR names a
# folder, on a virtual display of their own. Writes docs/wren-editor-options-*.png
# and docs/wren-configure-document.png. Build the x86_64 Windows tree first.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

tree=$zede_root/build/windows64
tests=$tree/editor/shell/dialogs/win32/tests/editor_dialogs_tests.exe
[ -f "$tests" ] || { echo "screenshot: $tests missing; build the windows64 tree" >&2; exit 1; }
export WINEPREFIX=$tree/wineprefix WINEDEBUG=-all WINELOADER=/usr/lib/wine/wine64

display=:$((700 + RANDOM % 90))
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; wineserver -k 2>/dev/null' EXIT
sleep 1

DISPLAY=$display ZEDE_SCREENSHOT_DIR=$zede_root/docs /usr/lib/wine/wine64 "$tests" \
  --gtest_filter='*Screenshot*'
