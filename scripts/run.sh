#!/usr/bin/env bash
# Sets the machine up, builds the native and both Windows trees (which stage
# out/linux, out/wren and out/wren64), then runs the main job.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

# The main job: the editor's "Assemble/Compile and download" on the 68HC11
# example, run by wrenbuild.exe of the Windows installation out/wren under
# Wine, in a scratch copy of examples/ so that the repository stays clean:
# tarn assembles it in a work directory of the build's own, and the current
# build script converts and writes the result next to the source. Every
# file written is shown.
main_job() {
  local installation=$zede_root/out/wren
  local scratch=$zede_root/build/main-job
  local tool
  for tool in wrenbuild.exe tarn.exe modules/scripts.ini modules/LangAsm.ini proc/HC11.PRO; do
    if [ ! -e "$installation/$tool" ]; then
      echo "main job: $installation/$tool was not built" >&2
      return 1
    fi
  done
  rm -rf "$scratch"
  mkdir -p "$scratch"
  cp -R "$zede_root/examples/." "$scratch/"

  # Checksums rather than times: file times are too coarse to tell a file
  # written a moment after the copy from the copy itself.
  local before
  before=$(cd "$scratch" && find . -type f -exec sha1sum {} + | sort)

  local source="Z:${scratch//\//\\}\\hc11-blink.asm"
  local work="Z:${scratch//\//\\}\\work"
  echo "== main job: wrenbuild.exe --work $work $source"
  local status=0
  (cd "$scratch" && WINEPREFIX=$zede_root/build/windows/wineprefix WINEDEBUG=-all \
    wine "$installation/wrenbuild.exe" --work "$work" "$source") || status=$?
  WINEPREFIX=$zede_root/build/windows/wineprefix wineserver -w 2>/dev/null || true
  echo "== main job: wrenbuild exit status $status"

  local written
  written=$(cd "$scratch" && find . -type f -exec sha1sum {} + | sort |
    comm -13 <(printf '%s\n' "$before") - | cut -c43-)
  if [ -z "$written" ]; then
    echo "== main job: no file written"
  fi
  local file
  while IFS= read -r file; do
    [ -n "$file" ] || continue
    echo "== main job: wrote ${file#./} ($(stat -c %s "$scratch/$file") bytes)"
    if ! LC_ALL=C grep -q '[^[:print:][:space:]]' "$scratch/$file"; then
      cat "$scratch/$file"
      [ -z "$(tail -c 1 "$scratch/$file")" ] || echo
    else
      od -A x -t x1z -v "$scratch/$file" | head -n 64
    fi
  done <<< "$written"
  return "$status"
}

# Then the editor itself on the same example, Wren.exe of out/wren under
# Wine: with a display, in a window of its own until the user closes it;
# without one, on a virtual display of its own, photographed into
# build/main-job/wren.png and ended.
show_editor() {
  local installation=$zede_root/out/wren
  local scratch=$zede_root/build/main-job
  local source="Z:${scratch//\//\\}\\hc11-blink.asm"
  if [ ! -e "$installation/Wren.exe" ]; then
    echo "editor: $installation/Wren.exe was not built" >&2
    return 1
  fi
  export WINEPREFIX=$zede_root/build/windows/wineprefix WINEDEBUG=-all
  if [ -n "${DISPLAY:-}" ] && xwininfo -root >/dev/null 2>&1; then
    echo "== editor: Wren.exe $source (close the editor to end)"
    wine "$installation/Wren.exe" "$source"
    wineserver -w 2>/dev/null || true
    return 0
  fi
  local display=:$((700 + RANDOM % 90))
  local shot=$scratch/wren.png
  Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
  local xvfb=$!
  sleep 1
  echo "== editor: Wren.exe $source on the virtual display $display"
  DISPLAY=$display wine "$installation/Wren.exe" "$source" &
  local shown=1
  for _ in $(seq 1 120); do
    # The frame's own X window; the documents inside it have none.
    if DISPLAY=$display xwininfo -root -tree 2>/dev/null | grep -q '"Wren"'; then
      shown=0
      break
    fi
    sleep 0.5
  done
  # The splash screen's 3 seconds, then the frame with the example (a
  # fresh Wine session on a new display takes a few seconds more).
  sleep 8
  if [ $shown -eq 0 ] && DISPLAY=$display import -window root "$shot"; then
    echo "== editor: screenshot of the frame in $shot"
  else
    echo "== editor: the frame did not show" >&2
  fi
  wineserver -k 2>/dev/null
  wineserver -w 2>/dev/null || true
  # Ended, not closed: what it wrote of its settings is no state to keep.
  wine reg delete 'HKCU\Software\Keldane\Wren' /f >/dev/null 2>&1
  wineserver -w 2>/dev/null || true
  kill $xvfb 2>/dev/null
  return $shown
}

zede_install_deps || exit 1
zede_configure_native && zede_build native || exit 1
zede_configure_windows && zede_build windows || { zede_stop_wine windows; exit 1; }
zede_stop_wine windows
zede_configure_windows64 && zede_build windows64 || { zede_stop_wine windows64; exit 1; }
zede_stop_wine windows64
main_job
status=$?
show_editor || status=1
exit $status
