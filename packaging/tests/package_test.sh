#!/usr/bin/env bash
# The Debian package as a user installs it: made by cpack from the native
# tree, unpacked with dpkg -x into a scratch root, its tools run from a
# folder of their own with no ZEDE and only the system's PATH, its manual
# pages rendered by man.
#
#   package_test.sh BUILD_TREE SCRATCH EXAMPLES MANUAL_PAGE...
set -uo pipefail
tree=$1 scratch=$2 examples=$3
shift 3
failed=0
fail() { echo "FAILED: $*"; failed=1; }

rm -rf "$scratch" && mkdir -p "$scratch/packages" "$scratch/root" "$scratch/elsewhere" || exit 1
(cd "$scratch" && cpack -G DEB --config "$tree/CPackConfig.cmake" -B "$scratch/packages") > "$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log"; exit 1; }
package=$(find "$scratch/packages" -maxdepth 1 -name '*.deb')
[ -n "$package" ] || { cat "$scratch/cpack.log"; echo "no package made"; exit 1; }
echo "package: $(basename "$package")"
dpkg-deb --info "$package" | sed -n 's/^ *\(Package\|Version\|Depends\):/  &/p'
dpkg -x "$package" "$scratch/root" || exit 1
usr=$scratch/root/usr

for tool in tarn wrenconv wrenhelp; do
  [ -x "$usr/bin/$tool" ] || fail "bin/$tool not installed"
  version=$("$usr/bin/$tool" --version) || fail "$tool --version: status $?"
  [[ $version == "$tool (ZEDE tools) "* ]] || fail "$tool --version said: $version"
done

# An example assembled from a folder that is neither the installation nor
# the build, by the installed tarn alone.
cd "$scratch/elsewhere" || exit 1
cp "$examples/hc11-blink.asm" prog.asm
printf ' .PROC HC11\n LDAA #\n' > faulty.asm
run() { env -u ZEDE PATH=/usr/bin:/bin "$@"; }
output=$(run "$usr/bin/tarn" -l prog.lst prog.asm) || fail "tarn: status $?"
echo "$output"
grep -q "^Load $usr/share/zede/HC11.PRO rev " <<< "$output" || fail "HC11.PRO not loaded from share/zede"
grep -q '^Lines/Symbols/Errors: *[0-9]*/[0-9]*/0$' <<< "$output" || fail "the example has errors"
[ -s prog.muf ] && [ -s prog.lst ] || fail "no object or listing written"
# The messages come from the installed message file, not as bare numbers.
output=$(run "$usr/bin/tarn" faulty.asm)
grep -qE '^FAULTY\.ASM 2:[0-9]+ [A-Za-z]' <<< "$output" || fail "no message text from tarner.txt: $output"
# And the object converts.
run "$usr/bin/wrenconv" --from Muf --to "Intel Hex" prog.muf prog.hex || fail "wrenconv: status $?"
grep -qE '^:00[0-9A-F]{4}01[0-9A-F]{2}\r?$' prog.hex || fail "prog.hex has no end record"
run "$usr/bin/wrenhelp" --out pages "$usr/share/zede/examples/counter.asm" || fail "wrenhelp: status $?"
[ -s pages/index.html ] || fail "wrenhelp wrote no index page"

for page in "$@"; do
  installed=$usr/share/man/man1/$(basename "$page")
  [ -f "$installed" ] || { fail "$(basename "$page") not installed"; continue; }
  text=$(MANWIDTH=80 man --warnings -l "$installed" 2> "$scratch/man.err") || fail "man -l $(basename "$page"): status $?"
  [ ! -s "$scratch/man.err" ] || fail "man -l $(basename "$page") warns: $(cat "$scratch/man.err")"
  grep -q '^NAME' <<< "$text" || fail "$(basename "$page") renders no NAME section"
done
# The unpacked root and cpack's copy are of no use afterwards; the log and
# the package stay for a look.
rm -rf "$scratch/root" "$scratch/packages/_CPack_Packages"
[ "$failed" -eq 0 ] && echo "the package installs and runs"
exit "$failed"
