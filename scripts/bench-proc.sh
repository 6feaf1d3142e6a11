#!/usr/bin/env bash
# Speed of tarn against the reference assembler of each processor
# description, on the same generated source of LINES lines (default
# 1,000,000): builds a release tarn, wrenconv and the descriptions in
# build/bench, then runs proc/bench/bench_descriptions.py, for the 6502, Z80
# and 8051 proc/bench/bench_peers.py (the assemblers of another syntax),
# and with the HC11 proc/bench/bench_firmware.py (the cost of macros on
# firmware; scripts/bench-tarn-peers.sh times that firmware against the
# other assemblers). Not part of the normal test run.
#
#   scripts/bench-proc.sh [LINES [RUNS [ISA...]]]     ISA: hc11 z80 6502 ...
#
# ca65 (the 6502 oracle) slows down faster than its source grows: a
# 1,000,000-line source takes it minutes.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

lines=${1:-1000000}
runs=${2:-3}
shift 2 2>/dev/null || shift $#
isas=("$@")
[ ${#isas[@]} -gt 0 ] || isas=(hc11 z80 6502)

tree=$zede_root/build/bench
zede_install_deps || exit 1
zede_configure bench -DCMAKE_BUILD_TYPE=Release -DZEDE_TESTS=OFF -DZEDE_STAGE=OFF || exit 1
zede_build bench || exit 1

echo "== bench: $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg)"
python3 "$zede_root/proc/bench/bench_descriptions.py" "$tree/assembler/tarn" "$tree/proc" \
  "$tree/proc-run" "$lines" "$runs" "${isas[@]}" || exit 1
# The peers of another syntax than the oracle's, where there are any.
peered=()
for isa in "${isas[@]}"; do
  case $isa in 6502|z80|8051) peered+=("$isa") ;; esac
done
if [ ${#peered[@]} -gt 0 ]; then
  python3 "$zede_root/proc/bench/bench_peers.py" "$tree/assembler/tarn" "$tree/proc" \
    "$tree/peers-run" "$lines" "$runs" "${peered[@]}" 2>&1 | grep -E '^[A-Z0-9]+ +[0-9]+ lines:' || exit 1
fi
# The cost of macros, on the HC11 firmware.
if [[ " ${isas[*]} " == *" hc11 "* ]]; then
  python3 "$zede_root/proc/bench/bench_firmware.py" "$tree/assembler/tarn" "$tree/proc" \
    "$tree/firmware-run" "$lines" "$runs"
fi
