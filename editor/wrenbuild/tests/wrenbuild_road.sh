#!/usr/bin/env bash
# One build end to end under Wine through wrenbuild.exe and the shipped
# installation: an assembler source and the file it includes copied into a
# work directory, tarn, the MUF reader, the Intel Hex writer and the file
# downloader; errors in both files; and each way a build fails.
#
# Usage: wrenbuild_road.sh <installation> <scratch> <wine command...>
set -uo pipefail
installation=$1 scratch=$2
shift 2
wine=("$@")

source "$(dirname "${BASH_SOURCE[0]}")/../../../cmake/road_checks.sh"

rm -rf "$scratch"
mkdir -p "$scratch/src"
# An installation of our own, whose module and script files the failure
# cases change.
cp -R "$installation" "$scratch/inst"
inst=$scratch/inst

cat > "$scratch/src/main.asm" <<'ASM'
 .PROC HC11
 .INS defs.asm
 .LOC 16'E000
RESET:
 LDS #STACK
 LDAA #VALUE
 STAA 16'10
 BRA RESET
ASM
cat > "$scratch/src/defs.asm" <<'ASM'
STACK = 16'00FF
VALUE = 16'5A
ASM

wrenbuild() {  # wrenbuild <output file> <arguments...>
  local out=$1
  shift
  (cd "$scratch" && "${wine[@]}" "$inst/wrenbuild.exe" "$@") > "$out" 2>&1
}

# --- the road of one build
wrenbuild "$scratch/road.txt" --script "Intel Hex to a file" --work "$(winpath "$scratch/work")" \
  "$(winpath "$scratch/src/main.asm")"
status=$?
cat "$scratch/road.txt"
check "a good build exits 0" test "$status" -eq 0
check "the result is Assembly successful" grep -q "^Assembly successful" "$scratch/road.txt"
check "every phase is shown" bash -c "grep -q '^Building' '$scratch/road.txt' && grep -q '^Converting data' '$scratch/road.txt' && grep -q '^Downloading data' '$scratch/road.txt'"
check "the work directory is gone" test ! -e "$scratch/work"
check "the source directory holds no copy" test ! -e "$scratch/src/MAIN.MUF"

# The oracle: the same source assembled by tarn and converted by wrenconv by
# hand, both Intel Hex files read by srec_cat.
mkdir -p "$scratch/byhand"
cp "$scratch/src/main.asm" "$scratch/src/defs.asm" "$scratch/byhand/"
(cd "$scratch/byhand" && ZEDE="$(winpath "$inst");$(winpath "$inst/proc")" WINEPATH= \
  "${wine[@]}" "$inst/tarn.exe" main.asm main/B > tarn.txt 2>&1 &&
  "${wine[@]}" "$inst/wrenconv.exe" --from Muf --to "Intel Hex" MAIN.MUF byhand.hex > conv.txt 2>&1)
check "tarn and wrenconv by hand make Intel Hex" test -s "$scratch/byhand/byhand.hex"
# The program starts at E000; the offset spares the binary 56 KiB of padding.
srec_cat "$scratch/byhand/byhand.hex" -intel -offset -0xE000 -o "$scratch/byhand.bin" -binary 2>/dev/null
srec_cat "$scratch/src/main.hex" -intel -offset -0xE000 -o "$scratch/road.bin" -binary 2>/dev/null
check "the downloaded file holds the bytes of the hand-made one" cmp "$scratch/byhand.bin" "$scratch/road.bin"
check "the bytes are the program" test "$(od -An -tx1 -N4 "$scratch/road.bin" | tr -d ' ')" = "8e00ff86"

# --- errors in the source and in the included file
printf ' .PROC HC11\n .INS defs.asm\n BOGUS\n NOP\n' > "$scratch/src/bad.asm"
printf 'STACK = 16%s00FF\n ALSOBAD\n' "'" > "$scratch/src/defs.asm"
wrenbuild "$scratch/errors.txt" --work "$(winpath "$scratch/work")" "$(winpath "$scratch/src/bad.asm")"
status=$?
cat "$scratch/errors.txt"
check "errors in the source exit 1" test "$status" -eq 1
check "the errors message" grep -q "^Errors were found in the source, updating files" "$scratch/errors.txt"
check "the main file's error names its line" grep -Eiq 'bad\.asm\(3,[0-9]+\): .+' "$scratch/errors.txt"
check "the included file's error names its line" grep -Eiq 'defs\.asm\(2,[0-9]+\): .+' "$scratch/errors.txt"
printf 'STACK = 16%s00FF\nVALUE = 16%s5A\n' "'" "'" > "$scratch/src/defs.asm"

# --- each failure message
scripts=$inst/modules/scripts.ini
cp "$scripts" "$scratch/scripts.ini.orig"
failure_case() {  # failure_case <what> <expected message> <script steps...>
  local what=$1 message=$2
  shift 2
  { printf '# Wren script file\n#\n#\n[Case]\n'; printf '%s\n' "$@"; printf '\n'; } > "$scripts"
  wrenbuild "$scratch/case.txt" --script Case --work "$(winpath "$scratch/work")" "$(winpath "$scratch/src/main.asm")"
  local status=$?
  check "$what: exit 2" test "$status" -eq 2
  check "$what: \"$message\"" grep -qxF "$message" <(tr -d '\r' < "$scratch/case.txt")
  check "$what: the work directory is gone" test ! -e "$scratch/work"
}
failure_case "a format no converter reads" "Could not convert data" "Convert 77"
failure_case "an unknown downloader" "Could not download data" "Download NOSUCH x"
# The file downloader's box is printed and answered, never waited for.
failure_case "a file that cannot be written" "Could not download data" "Convert 3 32" \
  "Download FILE $(winpath "$scratch/no such folder/x.hex")"
check "a file that cannot be written: the box's caption and text are printed" \
  grep -qxF "File output: Could not open $(winpath "$scratch/no such folder/x.hex")" <(tr -d '\r' < "$scratch/case.txt")
# The first Extern step puts a folder where the second writes dummy.dat.
failure_case "dummy.dat cannot be written" "Could not open temporary file" \
  "Extern cmd /c del \$(datafile) & mkdir \$(datafile)" "Extern cmd /c rem \$(datafile)"
cp "$scratch/scripts.ini.orig" "$scripts"

modules=$inst/modules/LangAsm.ini
cp "$modules" "$scratch/LangAsm.ini.orig"
sed -i 's/^OBJECTNAME=.*/OBJECTNAME=nothing.MUF/' "$modules"
wrenbuild "$scratch/case.txt" --work "$(winpath "$scratch/work")" "$(winpath "$scratch/src/main.asm")"
status=$?
check "missing output: exit 2" test "$status" -eq 2
check "missing output: \"Could not open assembler output\"" grep -qx "Could not open assembler output" <(tr -d '\r' < "$scratch/case.txt")
cp "$scratch/LangAsm.ini.orig" "$modules"

# --- Ctrl+C while the assembler runs: the program it runs is ended
if [ -n "${ZEDE_RUNNER_CHILD:-}" ]; then
  late=$scratch/late.txt
  # ENVIRON keeps the backslashes of the Windows paths as they are.
  CMDLINE="CMDLINE=\"$(winpath "$ZEDE_RUNNER_CHILD")\" wait 3000 \"$(winpath "$late")\"" \
    awk '/^CMDLINE=/ { print ENVIRON["CMDLINE"]; next } { print }' "$scratch/LangAsm.ini.orig" > "$modules"
  (cd "$scratch" && exec "${wine[@]}" "$inst/wrenbuild.exe" --work "$(winpath "$scratch/work")" \
    "$(winpath "$scratch/src/main.asm")") > "$scratch/ctrlc.txt" 2>&1 &
  build=$!
  for _ in $(seq 1 200); do grep -q '^Building' "$scratch/ctrlc.txt" && break; sleep 0.05; done
  sleep 0.5
  kill -INT "$build"
  interrupted=$(date +%s%N)
  wait "$build"
  status=$?
  ended=$(( ($(date +%s%N) - interrupted) / 1000000 ))
  echo "Ctrl+C to exit: $ended ms"
  # Past the time the assembler would have written its file had it lived.
  sleep 3
  cat "$scratch/ctrlc.txt"
  check "Ctrl+C: exit 2" test "$status" -eq 2
  check "Ctrl+C: \"Assembly canceled\"" grep -qx "Assembly canceled" <(tr -d '\r' < "$scratch/ctrlc.txt")
  check "Ctrl+C: the work directory is gone" test ! -e "$scratch/work"
  check "Ctrl+C: the assembler was ended before it finished" test ! -e "$late"
  check "Ctrl+C: the build ends at once" test "$ended" -lt 1000

  # --- a build killed outright: what it ran ends with it, and the work
  # directory it left is the next build's to clear
  rm -f "$late"
  (cd "$scratch" && exec "${wine[@]}" "$inst/wrenbuild.exe" --work "$(winpath "$scratch/work")" \
    "$(winpath "$scratch/src/main.asm")") > "$scratch/killed.txt" 2>&1 &
  build=$!
  for _ in $(seq 1 200); do grep -q '^Building' "$scratch/killed.txt" && break; sleep 0.05; done
  sleep 0.5
  kill -KILL "$build"
  wait "$build" 2>/dev/null
  sleep 3.5
  check "killed: the assembler it ran was ended too" test ! -e "$late"
  check "killed: the work directory stays behind" test -e "$scratch/work/_wrenbuild.own"
  cp "$scratch/LangAsm.ini.orig" "$modules"
  wrenbuild "$scratch/after.txt" --work "$(winpath "$scratch/work")" "$(winpath "$scratch/src/main.asm")"
  status=$?
  cat "$scratch/after.txt"
  check "killed: the next build in the same work directory succeeds" test "$status" -eq 0
  check "killed: and clears it afterwards" test ! -e "$scratch/work"
  cp "$scratch/LangAsm.ini.orig" "$modules"
fi

# --- warnings are printed when the build succeeds
if [ -n "${ZEDE_RUNNER_CHILD:-}" ]; then
  CMDLINE="CMDLINE=\"$(winpath "$ZEDE_RUNNER_CHILD")\" print careful" \
    awk '/^CMDLINE=/ { print ENVIRON["CMDLINE"]; print "ERR=Wout $m"; next } { print }' "$scratch/LangAsm.ini.orig" > "$modules"
  wrenbuild "$scratch/warned.txt" --assemble-only --work "$(winpath "$scratch/work")" "$(winpath "$scratch/src/main.asm")"
  status=$?
  cat "$scratch/warned.txt"
  check "a warning: the build succeeds" test "$status" -eq 0
  check "a warning: it is printed after the result" grep -Eiq 'main\.asm\(0,1\): warning: careful$' <(tr -d '\r' < "$scratch/warned.txt")
  cp "$scratch/LangAsm.ini.orig" "$modules"
fi

# --- an assembler source whose name has a blank: tarn names it in its
# messages as it was given, blank and all
printf ' .PROC HC11\n FROB 5\n' > "$scratch/src/my prog.asm"
wrenbuild "$scratch/blankasm.txt" --assemble-only --work "$(winpath "$scratch/work")" "$(winpath "$scratch/src/my prog.asm")"
status=$?
cat "$scratch/blankasm.txt"
check "an assembler name with a blank: its error is found and named" \
  grep -Eiq 'my prog\.asm\(2,[0-9]+\): Unknown mnemonic' "$scratch/blankasm.txt"
check "an assembler name with a blank: errors exit 1" test "$status" -eq 1
rm -f "$scratch/src/my prog.asm"

# --- a C source whose name has a blank, through the shipped GCC module
if [ -x /usr/bin/avr-gcc ]; then
  printf 'int main(void)\n{\n  return 0;\n}\n' > "$scratch/src/my prog.c"
  wrenbuild "$scratch/blank.txt" --assemble-only --work "$(winpath "$scratch/work")" "$(winpath "$scratch/src/my prog.c")"
  status=$?
  cat "$scratch/blank.txt"
  check "a name with a blank: the build succeeds" test "$status" -eq 0
  printf 'int main(void)\n{\n  return 0\n}\n' > "$scratch/src/my prog.c"
  wrenbuild "$scratch/blank.txt" --assemble-only --work "$(winpath "$scratch/work")" "$(winpath "$scratch/src/my prog.c")"
  status=$?
  cat "$scratch/blank.txt"
  check "a name with a blank: its error is reported by its name" grep -Eq 'my prog\.c\([34],[0-9]+\): ' "$scratch/blank.txt"
  check "a name with a blank: errors exit 1" test "$status" -eq 1
fi

# --- a Work path holding the user's files is refused and kept
mkdir -p "$scratch/mine"
echo "my notes" > "$scratch/mine/notes.txt"
wrenbuild "$scratch/case.txt" --work "$(winpath "$scratch/mine")" "$(winpath "$scratch/src/main.asm")"
status=$?
check "a Work path holding files: exit 2" test "$status" -eq 2
check "a Work path holding files: refused" grep -q "already exists" "$scratch/case.txt"
check "a Work path holding files: the message names --work" grep -q "with --work" "$scratch/case.txt"
check "a Work path holding files: the file survives" test "$(cat "$scratch/mine/notes.txt")" = "my notes"

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
