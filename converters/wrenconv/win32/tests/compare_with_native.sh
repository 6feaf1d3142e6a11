#!/bin/sh
# wrenconv.exe, through the converter DLLs, against the native wrenconv over
# the portable cores: the bundled example, assembled by the native tarn into
# MUF, goes to Intel Hex, on to Motorola S and on to binary, each step
# through both programs from the same input, and every output must be the
# same byte for byte. Then a file that cannot be read must fail in
# wrenconv.exe and leave no output behind.
#
#   compare_with_native.sh HOST_TOOLS EXAMPLES WORK WRENCONV_EXE EMULATOR...
set -u
host=$1 examples=$2 work=$3 exe=$4
shift 4
emulator="$*"  # words without blanks: the build tree's Wine command

rm -rf "$work"
mkdir -p "$work"
cp "$examples/demo.asm" "$examples/DEMO.PRO" "$work/"
cd "$work" || exit 1
ZEDE="$work:$host" "$host/tarn" demo.asm DEMO >/dev/null || { echo "tarn failed"; exit 1; }

failed=0
fail() { echo "FAIL: $*"; failed=1; }

# both FROM TO SETTINGS INPUT OUTPUT: the same step through both programs.
both() {
  "$host/wrenconv" --from "$1" --to "$2" --settings "$3" "$4" "native-$5" || fail "native $1 -> $2"
  $emulator "$exe" --from "$1" --to "$2" --settings "$3" "$4" "exe-$5" || fail "wrenconv.exe $1 -> $2"
  cmp "native-$5" "exe-$5" || fail "$5 differs"
}

both 8 3 16 DEMO.MUF demo.hex
both 3 5 2+8 native-demo.hex demo.s19
both 5 1 "" native-demo.s19 demo.bin
both Muf "Motorola S" "" DEMO.MUF demo-default.s19

[ -s native-demo.bin ] || fail "the chain gave an empty binary"

printf 'not a record\n' > bad.hex
if $emulator "$exe" --from 3 --to 1 bad.hex bad.bin 2>/dev/null; then
  fail "wrenconv.exe accepted a bad Intel Hex file"
fi
[ -e bad.bin ] && fail "wrenconv.exe left an output file after failing"

$emulator "$exe" --list > list.txt || fail "wrenconv.exe --list"
grep -q 'Hiware HC11 object files' list.txt || fail "--list misses the HiWare import: $(cat list.txt)"

# A modules folder named relative to the current directory.
modules=$(realpath --relative-to="$work" "$(dirname "$exe")/modules")
$emulator "$exe" --modules "$modules" --list > relative-list.txt || fail "wrenconv.exe --modules $modules --list"
cmp -s list.txt relative-list.txt || fail "--modules $modules lists other converters"

[ $failed -eq 0 ] && echo "wrenconv.exe and the native wrenconv agree"
exit $failed
