#!/usr/bin/env bash
# Builds the libFuzzer targets (build/fuzz, clang) of tarn, of the
# converter readers and of wrenhelp's source filter, and runs each of them
# in turn for a number of seconds. Not part of the normal test run.
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]     default: 600 s, fuzz_source fuzz_processor fuzz_filter
#   converter readers: fuzz_ihex fuzz_srec fuzz_muf fuzz_pdp11 fuzz_hexdump
#   the editor's scripts.ini and module file readers: fuzz_scripts fuzz_modules
#   downloader settings: fuzz_serial_settings fuzz_galep_settings fuzz_mirra_settings fuzz_bramble_settings
#     fuzz_sim_settings (with the listing reader)
#   the editor's document loading: fuzz_document; its document window: fuzz_view
#   the simulator's object loading and every registered core on random code: fuzz_sim;
#     one core: fuzz_sim_hc11 fuzz_sim_6502 fuzz_sim_z80 fuzz_sim_8051 fuzz_sim_pic16c84
#
# The tree is configured as
#   CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja \
#       -DZEDE_FUZZ=ON -DZEDE_TESTS=OFF -DZEDE_STAGE=OFF
# and the fuzz CMakeLists instruments the core library itself.
#
# Each target keeps its growing corpus in build/fuzz/work/<target> (seeded
# from the checked-in or generated seeds) and writes crash, timeout and
# leak reproducers to build/fuzz/artifacts/. One process per target: the
# machines have two cores and builds may be running beside it.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

seconds=${1:-600}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(fuzz_source fuzz_processor fuzz_filter)

tree=$zede_root/build/fuzz
CC=clang CXX=clang++ zede_configure fuzz -DZEDE_FUZZ=ON -DZEDE_TESTS=OFF -DZEDE_STAGE=OFF || exit 1
zede_build fuzz || exit 1

# seeds_of <target>: the seed folder, then the folder of the target's program.
seeds_of() {
  local converters=$zede_root/converters/fuzz/corpus
  case $1 in
    fuzz_source) echo "$zede_root/assembler/fuzz/corpus/source $tree/assembler/fuzz" ;;
    fuzz_processor) echo "$tree/assembler/fuzz/corpus/processor $tree/assembler/fuzz" ;;
    fuzz_ihex|fuzz_srec|fuzz_muf|fuzz_pdp11|fuzz_hexdump)
      echo "$converters/${1#fuzz_} $tree/converters/fuzz" ;;
    fuzz_filter) echo "$zede_root/helptool/fuzz/corpus $tree/helptool/fuzz" ;;
    fuzz_scripts|fuzz_modules) echo "$zede_root/editor/pipeline/data $tree/editor/pipeline/fuzz" ;;
    fuzz_serial_settings|fuzz_galep_settings|fuzz_mirra_settings|fuzz_bramble_settings|fuzz_sim_settings)
      local name=${1#fuzz_}
      echo "$zede_root/downloaders/fuzz/corpus/${name%_settings} $tree/downloaders/fuzz" ;;
    fuzz_document) echo "$zede_root/editor/document/fuzz/corpus $tree/editor/document/fuzz" ;;
    fuzz_view) echo "$zede_root/editor/view/fuzz/corpus $tree/editor/view/fuzz" ;;
    fuzz_sim|fuzz_sim_*) echo "$zede_root/simulator/fuzz/corpus $tree/simulator/fuzz" ;;
    *) echo "fuzz: unknown target $1" >&2; return 1 ;;
  esac
}

# Where each target is built.
status=0
mkdir -p "$tree/artifacts"
for target in "${targets[@]}"; do
  read -r seeds program_dir <<< "$(seeds_of "$target")" || true
  [ -n "${seeds:-}" ] || { status=1; continue; }
  corpus=$tree/work/$target
  log=$tree/$target.log
  mkdir -p "$corpus"
  echo "== $target: ${seconds}s, corpus $corpus, log $log"
  # -timeout: the slowest legitimate input (a source that includes itself
  # until the descriptors run out, repeating .FILL lines on every level)
  # takes a few seconds; a run much longer than that is a hang.
  # A dictionary beside the seed folder (SEEDS.dict) names the tokens of
  # the format, so the fuzzer reaches every record kind early.
  dictionary=()
  [ -f "$seeds.dict" ] && dictionary=(-dict="$seeds.dict")
  "$program_dir/$target" \
    -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 -max_len=8192 \
    -print_final_stats=1 -artifact_prefix="$tree/artifacts/$target-" "${dictionary[@]}" \
    "$corpus" "$seeds" </dev/null >"$log" 2>&1
  rc=$?
  grep -E '^Done [0-9]+ runs|stat::number_of_executed_units|stat::peak_rss_mb' "$log" || true
  if [ $rc -ne 0 ]; then
    echo "== $target: FAILED (exit $rc), see $log and $tree/artifacts/"
    grep -E '^==[0-9]+==ERROR|runtime error|SUMMARY|Test unit written' "$log" | head -10
    status=1
  else
    echo "== $target: no crash"
  fi
done
exit $status
