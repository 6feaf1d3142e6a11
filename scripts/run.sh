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

zede_install_deps || exit 1
zede_configure_native && zede_build native || exit 1
zede_configure_windows && zede_build windows || { zede_stop_wine windows; exit 1; }
zede_stop_wine windows
zede_configure_windows64 && zede_build windows64 || { zede_stop_wine windows64; exit 1; }
zede_stop_wine windows64
main_job
