#!/usr/bin/env bash
# Sets the machine up, builds the native and the Windows trees (which stage
# out/linux and out/wren), then runs the main job.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

# The main job: assemble the bundled example with the native tarn in a
# scratch copy of examples/, so that the repository stays clean, and show
# every file the assembler wrote.
main_job() {
  local tarn=$zede_root/out/linux/bin/tarn
  local scratch=$zede_root/build/main-job
  if [ ! -x "$tarn" ]; then
    echo "main job: $tarn was not built" >&2
    return 1
  fi
  rm -rf "$scratch"
  mkdir -p "$scratch"
  cp -R "$zede_root/examples/." "$scratch/"

  # Checksums rather than times: file times are too coarse to tell a file
  # written a moment after the copy from the copy itself.
  local before
  before=$(cd "$scratch" && find . -type f -exec sha1sum {} + | sort)

  echo "== main job: tarn demo.asm (in $scratch)"
  local status=0
  # tarn looks for its data files along PATH when ZEDE is not set.
  (cd "$scratch" && PATH=$(dirname "$tarn"):$PATH "$tarn" demo.asm) || status=$?
  echo "== main job: tarn exit status $status"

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
main_job
