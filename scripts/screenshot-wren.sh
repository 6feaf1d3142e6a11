#!/usr/bin/env bash
# A screenshot of the editor: Wren.exe of out/wren64 under Wine on a virtual
# display, with two examples open (the second handed over by a second start,
# as a double click in the Explorer would) and the project tree beside them.
# Writes docs/wren-frame.png, and docs/wren-splash.png, docs/wren-about.png,
# docs/wren-select-language.png and the Tools menu's dialogs over the frame
# (docs/wren-frame-configure.png, -editor-options.png, -installation.png). Build the x86_64 Windows tree first
# (its prefix has the Liberation faces).
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

tree=$zede_root/build/windows64
installation=$zede_root/out/wren64
[ -f "$installation/Wren.exe" ] || { echo "screenshot: $installation/Wren.exe missing; build the windows64 tree" >&2; exit 1; }
export WINEPREFIX=$tree/wineprefix WINEDEBUG=-all WINELOADER=/usr/lib/wine/wine64
bench=$tree/editor/shell/win32/bench_wren.exe
wine=/usr/lib/wine/wine64
work=$tree/screenshots/wren
rm -rf "$work"
mkdir -p "$work"
cp "$zede_root/examples/counter.asm" "$zede_root/examples/display.asi" "$zede_root/examples/hc11-blink.asm" "$work/"
# A fresh settings key: the editor starts as at its first start.
"$wine" reg delete 'HKCU\Software\Keldane\Wren' /f >/dev/null 2>&1

display=:$((700 + RANDOM % 90))
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; wineserver -k 2>/dev/null' EXIT
sleep 1

winpath() { echo "Z:${1//\//\\}"; }
docs=${1:-$zede_root/docs}
shoot() {  # shoot <name> [geometry]
  DISPLAY=$display import -window root ${2:+-crop "$2"} "$docs/$1"
  echo "screenshot: $docs/$1"
}
# The splash screen stays its full 3 seconds here.
DISPLAY=$display "$wine" "$installation/Wren.exe" "$(winpath "$work/hc11-blink.asm")" &
sleep 1.5
shoot wren-splash.png
for _ in $(seq 1 60); do
  DISPLAY=$display xwininfo -root -tree 2>/dev/null | grep -q 'hc11-blink.asm' && break
  sleep 0.5
done
sleep 1
ZEDE_WREN_SPLASH_MS=0 DISPLAY=$display "$wine" "$installation/Wren.exe" "$(winpath "$work/counter.asm")"
sleep 3
DISPLAY=$display "$wine" "$bench" --command 40003   # Window > Tile
sleep 1
shoot wren-frame.png 770x580+0+0
DISPLAY=$display "$wine" "$bench" --command 40005
sleep 2
shoot wren-about.png
DISPLAY=$display "$wine" "$bench" --press "About Wren" 1
DISPLAY=$display "$wine" "$bench" --command 57600
sleep 2
shoot wren-select-language.png
DISPLAY=$display "$wine" "$bench" --press "Select language" 2
# The Tools menu's dialogs over the frame, as the frame opens them.
for dialog in "40019 Language/Download Options wren-frame-configure.png" \
              "40022 Editor options wren-frame-editor-options.png" \
              "40021 Installation wren-frame-installation.png"; do
  command=${dialog%% *} rest=${dialog#* }
  name=${rest##* } caption=${rest% *}
  DISPLAY=$display "$wine" "$bench" --command "$command"
  sleep 3
  shoot "$name"
  DISPLAY=$display "$wine" "$bench" --press "$caption" 2
done
