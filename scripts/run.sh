#!/usr/bin/env bash
# Sets the machine up, builds the native and both Windows trees (which stage
# out/linux, out/wren and out/wren64), then runs the main job.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

# The main job: assemble the 68HC11 example with the native tarn and turn
# its object into Intel Hex with wrenconv, in a scratch copy of examples/
# so that the repository stays clean, and show every file written.
main_job() {
  local bin=$zede_root/out/linux/bin
  local scratch=$zede_root/build/main-job
  local tool
  for tool in tarn wrenconv HC11.PRO; do
    if [ ! -e "$bin/$tool" ]; then
      echo "main job: $bin/$tool was not built" >&2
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

  echo "== main job: tarn hc11-blink.asm BLINK/L (in $scratch)"
  local status=0
  # tarn looks for its processor descriptions and messages along PATH when
  # ZEDE is not set.
  (cd "$scratch" && PATH=$bin:$PATH tarn hc11-blink.asm BLINK/L) || status=$?
  echo "== main job: tarn exit status $status"
  if [ $status -eq 0 ]; then
    echo "== main job: wrenconv --from Muf --to \"Intel Hex\" HC11-BLINK.MUF BLINK.HEX"
    (cd "$scratch" && "$bin/wrenconv" --from Muf --to "Intel Hex" HC11-BLINK.MUF BLINK.HEX) || status=$?
  fi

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
