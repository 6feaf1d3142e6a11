#!/usr/bin/env bash
# The shipped "Simulate" script through wrenbuild.exe under Wine: the HC11
# example built, converted and run in the simulator headless, its report
# on the console; a program that faults fails the download.
#
# Usage: wrenbuild_simulate.sh <installation> <scratch> <wine command...>
set -uo pipefail
installation=$1 scratch=$2
shift 2
wine=("$@")

source "$(dirname "${BASH_SOURCE[0]}")/../../../cmake/road_checks.sh"
has() { grep -qxF "$2" <(tr -d '\r' < "$1"); }

rm -rf "$scratch"
mkdir -p "$scratch/my sources"
cp -R "$installation" "$scratch/inst"
inst=$scratch/inst
src="$scratch/my sources"
cp "$inst/examples/hc11-blink.asm" "$src/"

# wrenbuild takes its paths from the editor's settings when they are there:
# a case of the editor's tests that was ended may have left them naming its
# own installation.
"${wine[@]}" reg delete 'HKCU\Software\Keldane\Wren' /f > /dev/null 2>&1

wrenbuild() {  # wrenbuild <output file> <arguments...>
  local out=$1
  shift
  (cd "$scratch" && "${wine[@]}" "$inst/wrenbuild.exe" "$@") > "$out" 2>&1
}

# LDS 3 + LDX 3 + BSET 7 = 13 cycles to the first change. Half period:
# BSR 6 + DELAY + BCLR 7 on, BSR 6 + DELAY + BRA 3 + BSET 7 off; DELAY =
# LDAB 2 + 10 x (LDY 4 + 7143 x (DEY 4 + BNE 3) + DECB 2 + BNE 3) + RTS 5 =
# 500107 E cycles: 500120 and 500123 in turn, in 2100000 cycles.
wrenbuild "$scratch/blink.txt" --script Simulate --work "$(winpath "$scratch/work")" \
  "$(winpath "$src/hc11-blink.asm")"
status=$?
cat "$scratch/blink.txt"
check "the example simulated: exit 0" test "$status" -eq 0
check "the script is Simulate" has "$scratch/blink.txt" "Script: Simulate"
check "the run stopped at the cycle limit" grep -Eq "^stopped at 0xE0[0-9A-F]{2}: cycle limit reached, [0-9]+ instructions, 210000[0-9] cycles" \
  <(tr -d '\r' < "$scratch/blink.txt")
check "the registers are reported" grep -Eq "^A=[0-9A-F]{2} B=[0-9A-F]{2} IX=1000 IY=[0-9A-F]{4} SP=00F[0-9A-F] PC=E0" \
  <(tr -d '\r' < "$scratch/blink.txt")
n=0
for line in "          13  PORTA  0x40" "      500133  PORTA  0x00" "     1000256  PORTA  0x40" \
            "     1500376  PORTA  0x00" "     2000499  PORTA  0x40"; do
  n=$((n + 1))
  check "PA6 change $n: $line" has "$scratch/blink.txt" "$line"
done
check "five changes of PA6, no more" test "$(tr -d '\r' < "$scratch/blink.txt" | grep -c '  PORTA  0x')" -eq 5
check "the result is Assembly successful" has "$scratch/blink.txt" "Assembly successful"
check "the work directory is gone" test ! -e "$scratch/work"

# NOP, then 0x41: one of the holes of the HC11's first opcode page.
cat > "$src/fault.asm" <<'ASM'
 .PROC HC11
 .LOC 16'E000
RESET:
 NOP
 .8 16'41
 .LOC 16'FFFE
 .16 RESET
 .END
ASM
wrenbuild "$scratch/fault.txt" --script Simulate --work "$(winpath "$scratch/work")" "$(winpath "$src/fault.asm")"
status=$?
cat "$scratch/fault.txt"
check "a fault: exit 2" test "$status" -eq 2
check "a fault: its message" has "$scratch/fault.txt" "fault: undefined opcode 0x41 at 0xE001 (after 1 instructions, 2 cycles)"
check "a fault: the registers at the fault" grep -Eq "^A=.* PC=E001 " <(tr -d '\r' < "$scratch/fault.txt")
check "a fault: \"Could not download data\"" has "$scratch/fault.txt" "Could not download data"

# Settings that cannot be read are said on the console, and nothing runs.
scripts=$inst/modules/scripts.ini
printf '# Wren script file\n#\n#\n[Case]\nDownload SIM HC11 speed=5\n\n[Other]\nDownload SIM Z8000\n\n' > "$scripts"
wrenbuild "$scratch/settings.txt" --script Case --work "$(winpath "$scratch/work")" "$(winpath "$src/hc11-blink.asm")"
status=$?
cat "$scratch/settings.txt"
check "unreadable settings: exit 2" test "$status" -eq 2
check "unreadable settings: the reason" has "$scratch/settings.txt" \
  "Simulator: unknown setting speed=5 (cycles, until, start, load, list, port, plain, input, undocumented)"
wrenbuild "$scratch/cpu.txt" --script Other --work "$(winpath "$scratch/work")" "$(winpath "$src/hc11-blink.asm")"
status=$?
cat "$scratch/cpu.txt"
check "an unknown processor: exit 2" test "$status" -eq 2
check "an unknown processor: the reason" grep -q "^Simulator: There is no simulator for the processor Z8000; it simulates HC11" \
  <(tr -d '\r' < "$scratch/cpu.txt")

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
