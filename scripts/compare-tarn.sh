#!/usr/bin/env bash
# Compares two tarn binaries byte for byte: the object, listing, symbol
# file, error file and console output of each on the benchmark sources of
# every processor, the firmware of each processor (with the file it
# includes) and a faulty form, each without switches, with /L/S, with /E
# and with /X (the files they name without a word in front start with a dot). Both use the
# processor descriptions of the first binary's folder. A refactor of the
# assembler must leave every file the same.
#
#   scripts/compare-tarn.sh REFERENCE_TARN NEW_TARN [LINES]
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
ref=$(realpath "$1") new=$(realpath "$2") lines=${3:-100000}
work=${COMPARE_WORK:-/tmp/compare-tarn}
sources=$work/sources-$lines
if [ ! -f "$sources/done" ]; then
  python3 "$root/scripts/compare-tarn-sources.py" "$sources" "$lines" || exit 1
  touch "$sources/done"
fi
export ZEDE=$(dirname "$ref") SOURCE_DATE_EPOCH=946684800
# Without descriptions both binaries stop at the first .PROC alike, and
# every run would compare the same.
if ! ls "$ZEDE" | grep -qi '\.pro$'; then
  echo "no processor descriptions (.PRO) beside $ref" >&2
  exit 2
fi
status=0 compared=0
for src in "$sources"/*/B.ASM; do
  name=$(basename "$(dirname "$src")")
  for switches in "" "/L/S" "/E" "/X"; do
    tag=$name${switches//\//_}
    for side in ref new; do
      d=$work/run/$tag/$side
      rm -rf "$d" && mkdir -p "$d" && cp "$(dirname "$src")"/* "$d/"
      bin=$ref; [ $side = new ] && bin=$new
      (cd "$d" && "$bin" B.ASM $switches >console.txt 2>&1; echo "exit $?" >>console.txt)
    done
    if diff -r -q "$work/run/$tag/ref" "$work/run/$tag/new" >/dev/null; then
      compared=$((compared + 1))
    else
      echo "DIFFERENT: $name with '${switches:-no switches}'"
      diff -r -q "$work/run/$tag/ref" "$work/run/$tag/new"
      status=1
    fi
  done
done
echo "$compared runs the same$([ $status = 0 ] || echo ', some different')"
exit $status
