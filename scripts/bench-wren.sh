#!/usr/bin/env bash
# The editor as a user meets it: Wren.exe of the 64-bit installation
# (out/wren64) under Wine on a virtual display, timed by bench_wren.exe from
# its start to the frame showing the 68HC11 example, and from F7 on it to
# the "Result" box; beside them the start of a program that does nothing,
# which is what Wine itself costs. The splash screen's 3 seconds are left
# out (ZEDE_WREN_SPLASH_MS=0, set by bench_wren). Each run starts with a
# fresh settings key in the tree's private prefix. Uses the windows64 tree
# as it is built. Not part of the normal test run.
#
#   scripts/bench-wren.sh [RUNS]
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

runs=${1:-7}
tree=$zede_root/build/windows64
bench=$tree/editor/shell/win32/bench_wren.exe
work=$tree/bench-wren
for file in "$zede_root/out/wren64/Wren.exe" "$bench"; do
  [ -f "$file" ] || { echo "bench-wren: $file was not built" >&2; exit 1; }
done
export WINEPREFIX=$tree/wineprefix WINEDEBUG=-all WINELOADER=/usr/lib/wine/wine64
wine=/usr/lib/wine/wine64

# A copy of the installation, so the stored paths and the work directory
# are the benchmark's own.
rm -rf "$work"
mkdir -p "$work/src"
cp -R "$zede_root/out/wren64" "$work/inst"
cp "$zede_root/examples/hc11-blink.asm" "$work/src/"
winpath() { echo "Z:${1//\//\\}"; }

display=:$((700 + RANDOM % 90))
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; wineserver -k 2>/dev/null' EXIT
sleep 1
# A session already up, so that no run pays for booting one.
DISPLAY=$display "$wine" cmd /c exit >/dev/null 2>&1
# Without a window manager, Wine waits up to 2 seconds for one whenever a
# window it counts as managed goes away (the splash screen, the progress
# dialog); there is none on a user's desktop. ZEDE_BENCH_WM_WAIT=1 keeps
# that wait in the figures.
x11key='HKCU\Software\Wine\X11 Driver'
if [ "${ZEDE_BENCH_WM_WAIT:-0}" != 1 ]; then
  "$wine" reg add "$x11key" /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
  trap 'DISPLAY=$display "$wine" reg delete "$x11key" /v Managed /f >/dev/null 2>&1; kill $xvfb 2>/dev/null; wineserver -k 2>/dev/null' EXIT
fi

DISPLAY=$display "$wine" "$bench" "$(winpath "$work/inst")" "$(winpath "$work/src/hc11-blink.asm")" "$runs"
