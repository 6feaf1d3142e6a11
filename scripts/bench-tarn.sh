#!/usr/bin/env bash
# Throughput benchmark of tarn: builds a release tarn in build/bench,
# generates three sources and assembles each three times, reporting the
# best time as source lines per second and the peak resident memory. Not
# part of the normal test run.
#
#   scripts/bench-tarn.sh [LINES [MACRO_LINES]]
#
#   LINES lines (default 1,000,000) of
#
#   data: labels, assignments, local labels, .8/.16/.32 with arithmetic
#         expressions, strings and comments, no processor
#   code: instructions (immediate, direct, indexed, register and relative
#         operands) of the sample instruction set in assembler/bench
#   MACRO_LINES lines (default 100,000) of
#   macro: a macro call on every line, assembled with a listing and a
#          cross reference (/L/X)
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

lines=${1:-1000000}
macro_lines=${2:-100000}
runs=3
tree=$zede_root/build/bench
work=$tree/run
bench_src=$zede_root/assembler/bench

# Staging stays off: the release tarn must not replace the one in out/.
zede_configure bench -DCMAKE_BUILD_TYPE=Release -DZEDE_TESTS=OFF -DZEDE_STAGE=OFF || exit 1
zede_build bench || exit 1
tarn=$tree/assembler/tarn

# The description writer uses the .PRO builder of the tests, which runs
# assemblies of its own and so needs the core library.
writer=$tree/write_sample_pro
support=$zede_root/assembler/tests/support
writer_sources=("$bench_src/write_sample_pro.cpp" "$bench_src/sample_cpu.cpp" "$support"/*.cpp)
core=$tree/assembler/libtarn_core.a
rebuild=0
[ -x "$writer" ] || rebuild=1
for f in "${writer_sources[@]}" "$core"; do [ "$f" -nt "$writer" ] && rebuild=1; done
if [ $rebuild -eq 1 ]; then
  echo "== bench: building write_sample_pro"
  "${CXX:-c++}" -std=c++17 -O1 -I"$bench_src" -I"$support" -I"$zede_root/assembler/src" \
    "${writer_sources[@]}" "$core" -o "$writer" || exit 1
fi

rm -rf "$work"
mkdir -p "$work"
"$writer" "$work/SAMPLE.PRO" || exit 1
python3 "$bench_src/make_bench_source.py" data "$lines" >"$work/DATA.ASM" || exit 1
python3 "$bench_src/make_bench_source.py" code "$lines" >"$work/CODE.ASM" || exit 1
python3 "$bench_src/make_bench_source.py" macro "$macro_lines" >"$work/MACRO.ASM" || exit 1

# The switches each source is assembled with.
declare -A switches=([DATA]="" [CODE]="" [MACRO]="MACRO/L MACRO/X")

gnu_time=
if /usr/bin/time -f %M true >/dev/null 2>&1; then
  gnu_time=/usr/bin/time
fi

echo "== bench: $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg)"
status=0
for name in DATA CODE MACRO; do
  src=$work/$name.ASM
  count=$(wc -l <"$src")
  best=
  peak=0
  for ((i = 1; i <= runs; i++)); do
    rm -f "$work/$name.MUF"
    if [ -n "$gnu_time" ]; then
      (cd "$work" && "$gnu_time" -f '%e %M' -o "$work/time.txt" "$tarn" "$name.ASM" ${switches[$name]} >"$work/$name.out")
      rc=$?
      read -r secs kb <"$work/time.txt"
      [ "$kb" -gt "$peak" ] && peak=$kb
    else
      start=$(date +%s.%N)
      (cd "$work" && "$tarn" "$name.ASM" ${switches[$name]} >"$work/$name.out")
      rc=$?
      secs=$(awk -v s="$start" -v e="$(date +%s.%N)" 'BEGIN { printf "%.2f", e - s }')
    fi
    # A run with errors measures the error path and writes no object.
    errors=$(sed -n 's|^Lines/Symbols/Errors: *[0-9]*/[0-9]*/\([0-9]*\)$|\1|p' "$work/$name.out")
    if [ $rc -ne 0 ] || [ "${errors:-x}" != 0 ] || [ ! -s "$work/$name.MUF" ]; then
      echo "== $name: tarn failed (exit $rc, errors ${errors:-?}); see $work/$name.out"
      status=1
      continue 2
    fi
    echo "   $name run $i: ${secs}s"
    if [ -z "$best" ] || awk -v a="$secs" -v b="$best" 'BEGIN { exit !(a < b) }'; then best=$secs; fi
  done
  rate=$(awk -v n="$count" -v t="$best" 'BEGIN { if (t > 0) printf "%.0f", n / t; else print "inf" }')
  line="== $name${switches[$name]:+ (${switches[$name]})}: $count lines, best of $runs ${best}s, $rate lines/s"
  if [ -n "$gnu_time" ]; then
    line+=", peak RSS $(awk -v k="$peak" 'BEGIN { printf "%.1f", k / 1024 }') MiB"
  fi
  echo "$line"
  grep -E '^(Macro def|Lines/Symbols/Errors|Global Symbols)' "$work/$name.out" | sed 's/^/   /'
done
exit $status
