#!/usr/bin/env bash
# tarn against the other assemblers of each of its five processors (HC11:
# m68hc11-as; 6502: 64tass, acme; Z80: pasmo, sdasz80, z80asm; 8051:
# sdas8051, as31; PIC16C84: gpasm), on firmware written for each of them by
# one generator per processor (proc/bench/firmware_*.py), every module's
# bytes compared before anything is timed. Builds a release tarn in
# build/bench and writes the table as markdown. Not part of the normal test
# run.
#
#   scripts/bench-tarn-peers.sh [options]
#     --sizes LIST        lines of tarn's source (default 20000,100000,1000000,4000000)
#     --cpus LIST         hc11,6502,z80,8051,pic16c84 (default all)
#     --runs N            interleaved runs of each assembler (default 5)
#     --callgrind-up-to N instruction counts for sizes up to N lines (default 1000000)
#     --callgrind-seconds S ... and assemblers whose best run takes at most S s (default 2)
#     --timeout S         a run longer than S seconds stops that assembler (default 300)
#     --table FILE        where the table goes (default build/bench/tarn-peers.md)
#     --quick             20,000 lines, one run, no callgrind
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

tree=$zede_root/build/bench
sizes=20000,100000,1000000,4000000
cpus=hc11,6502,z80,8051,pic16c84
runs=5
callgrind=1000000
callgrind_seconds=2
timeout=300
table=$tree/tarn-peers.md
while [ $# -gt 0 ]; do
  case $1 in
    --sizes) sizes=$2; shift 2 ;;
    --cpus) cpus=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --callgrind-up-to) callgrind=$2; shift 2 ;;
    --callgrind-seconds) callgrind_seconds=$2; shift 2 ;;
    --timeout) timeout=$2; shift 2 ;;
    --table) table=$2; shift 2 ;;
    --quick) sizes=20000 runs=1 callgrind=0; shift ;;
    *) echo "usage: $0 [--sizes LIST] [--cpus LIST] [--runs N] [--callgrind-up-to N] [--callgrind-seconds S]" \
            "[--timeout S] [--table FILE] [--quick]" >&2
       exit 2 ;;
  esac
done

zede_install_deps || exit 1
zede_install_packages "${zede_bench_packages[@]}" || exit 1
# Staging stays off: the release tarn must not replace the one in out/.
zede_configure bench -DCMAKE_BUILD_TYPE=Release -DZEDE_TESTS=OFF -DZEDE_STAGE=OFF || exit 1
zede_build bench || exit 1

build_type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$tree/CMakeCache.txt")
compiler=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$tree/CMakeCache.txt")
echo "== bench: $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg)"
python3 "$zede_root/proc/bench/bench_table.py" "$tree/assembler/tarn" "$tree/proc" "$tree/peers-table-run" \
  "$table" --sizes "$sizes" --cpus "$cpus" --runs "$runs" --callgrind-up-to "$callgrind" \
  --callgrind-seconds "$callgrind_seconds" --timeout "$timeout" --jobs "$zede_jobs" \
  --note "tarn: the native build, $build_type ($($compiler --version | head -n 1)), commit $(git -C "$zede_root" rev-parse --short HEAD)."
