#!/usr/bin/env bash
# Screenshots of the document window: the bundled counter example, with an
# error marker line added, shown by the editor's host program under Wine on
# a virtual display, once with the Folio display on and once with it off.
# Writes docs/wren-editor-folio-on.png and docs/wren-editor-folio-off.png.
# Build the x86_64 Windows tree first (its prefix has the Liberation faces).
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

tree=$zede_root/build/windows64
host=$tree/editor/view/win32/wren_editor_host.exe
[ -f "$host" ] || { echo "screenshot: $host missing; build the windows64 tree" >&2; exit 1; }
export WINEPREFIX=$tree/wineprefix WINEDEBUG=-all WINELOADER=/usr/lib/wine/wine64
wine=/usr/lib/wine/wine64
work=$tree/screenshots
mkdir -p "$work"

# The example, with the marker an assembly error would leave above a line.
awk '{ if ($0 ~ /^LIMIT/) print "\\error:10|value out of range: LIMIT"; print }' \
  "$zede_root/examples/counter.asm" > "$work/counter.asm"
cp "$zede_root/examples/display.asi" "$work/"

display=:$((700 + RANDOM % 90))
Xvfb "$display" -screen 0 1000x720x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; wineserver -k 2>/dev/null' EXIT
sleep 1

shoot() {  # shoot <png> [host options]
  local png=$1; shift
  local file="Z:${work//\//\\}\\counter.asm"
  DISPLAY=$display "$wine" "$host" "$@" "$file" &
  local pid=$!
  # Until the window shows (a first start boots the prefix's session).
  for _ in $(seq 1 60); do
    DISPLAY=$display xwininfo -root -tree 2>/dev/null | grep -q '"Wren - ' && break
    sleep 0.5
  done
  sleep 2
  DISPLAY=$display import -window root -crop 900x640+0+0 "$png"
  kill $pid 2>/dev/null
  wineserver -k 2>/dev/null
  wait $pid 2>/dev/null
  echo "screenshot: $png"
}
shoot "$zede_root/docs/wren-editor-folio-on.png"
shoot "$zede_root/docs/wren-editor-folio-off.png" --no-folio
