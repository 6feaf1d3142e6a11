# A staged Windows installation started as a user starts it, each run
# compared with what the native tool gives: tarn.exe on an example,
# wrenconv.exe --list and a conversion through the converter DLLs,
# wrenhelp.exe --out, and wrensim.exe running the example tarn made. Sourced by windows32.sh and test.sh, not run.
#
#   zede_installation_runs <installation> <work folder> <Wine command>...
#
# The Wine command starts a Windows program (prefix and session set up by
# the caller). Prints the failures with their reasons; sets
# zede_runs_passed and zede_runs_failed and adds a line per run with its
# seconds to the array zede_runs_report.

zede_runs_report=()

# zede_windows_path <unix path>: the same file seen from Wine's drive Z:.
zede_windows_path() {
  local path=$1
  printf 'Z:%s' "${path//\//\\}"
}

zede_installation_runs() {
  local installation=$1 work=$2
  shift 2
  local wine=("$@") host=$zede_host_tools
  # Every file tarn writes carries the run's date; a fixed one makes the
  # outputs of both tarns comparable byte for byte.
  local SOURCE_DATE_EPOCH=946684800
  export SOURCE_DATE_EPOCH
  zede_runs_passed=0 zede_runs_failed=0
  rm -rf "$work" && mkdir -p "$work" || return 1
  echo "== the installation ${installation#"$zede_root"/}"
  _zede_run tarn.exe _zede_run_tarn
  _zede_run "wrenconv.exe --list" _zede_run_wrenconv_list
  _zede_run "wrenconv.exe Muf to Intel Hex" _zede_run_wrenconv_convert
  _zede_run "wrenhelp.exe --out" _zede_run_wrenhelp
  _zede_run "wrensim.exe on the HC11 blinker" _zede_run_wrensim
}

# _zede_run <what> <function>: one run in the work folder; a failure says why.
_zede_run() {
  local what=$1 start=$SECONDS verdict
  if (cd "$work" && "$2") > "$work/$what.log" 2>&1; then
    zede_runs_passed=$((zede_runs_passed + 1))
    verdict="agrees with the native tool"
  else
    echo "FAILED $what:"
    cat "$work/$what.log"
    zede_runs_failed=$((zede_runs_failed + 1))
    verdict=FAILED
  fi
  zede_runs_report+=("$(printf '%-32s %-32s %5ds' "$what" "$verdict" $((SECONDS - start)))")
}

# Both tarns assemble the same example with a listing; the object, the
# listing and what each printed must be the same, but for the line ends (a
# Windows program ends its text lines with CR LF) and the folder each found
# the processor description in.
_zede_run_tarn() {
  local side proc_exe
  proc_exe=$(zede_windows_path "$installation/proc")
  for side in native exe; do
    rm -rf "${side:?}" && mkdir "$side" && cp "$zede_root/examples/hc11-blink.asm" "$side/"
  done
  (cd native && ZEDE=$host "$host/tarn" hc11-blink.asm blink/l > ../tarn-native.txt) || return 1
  (cd exe && ZEDE="$(zede_windows_path "$installation");$proc_exe" \
     "${wine[@]}" "$installation/tarn.exe" hc11-blink.asm blink/l > ../tarn-exe.txt) || return 1
  [ -s native/HC11-BLINK.MUF ] || { echo "the native tarn wrote no object"; return 1; }
  diff <(ls native) <(ls exe) || return 1
  local file status=0
  for file in native/* tarn-native.txt; do
    diff <(_zede_comparable "$file" "$host") <(_zede_comparable "${file/native/exe}" "$proc_exe") || status=1
  done
  return "$status"
}

# _zede_comparable <file> <folder>: the text without CRs, the folder named
# <proc>, and the separator that joins a file to it made one: each tool joins
# with its own system's.
_zede_comparable() {
  local text
  text=$(tr -d '\r' < "$1")
  text=${text//"$2"/<proc>}
  text=${text//"<proc>\\"/<proc>/}
  printf '%s\n' "$text"
}

# --list through the converter DLLs: the native list has every converter
# but the HiWare import, which needs HiWare's Windows programs.
_zede_run_wrenconv_list() {
  "$host/wrenconv" --list > list-native.txt || return 1
  "${wine[@]}" "$installation/wrenconv.exe" --list | tr -d '\r' > list-exe.txt || return 1
  grep -q 'Hiware HC11 object files' list-exe.txt || { echo "no HiWare import listed"; return 1; }
  diff list-native.txt <(grep -v 'Hiware HC11 object files' list-exe.txt)
}

# The object tarn made, to Intel Hex through cn_muf.dll and cn_ihex.dll.
_zede_run_wrenconv_convert() {
  "$host/wrenconv" --from Muf --to "Intel Hex" native/HC11-BLINK.MUF blink-native.hex || return 1
  "${wine[@]}" "$installation/wrenconv.exe" --from Muf --to "Intel Hex" native/HC11-BLINK.MUF blink-exe.hex || return 1
  [ -s blink-native.hex ] && cmp blink-native.hex blink-exe.hex
}

_zede_run_wrenhelp() {
  rm -rf help && mkdir help && cp -r "$zede_root/examples" help/
  (cd help/examples && "$host/wrenhelp" --out ../native counter.asm > /dev/null) || return 1
  (cd help/examples && "${wine[@]}" "$installation/wrenhelp.exe" --out ../exe counter.asm > /dev/null) || return 1
  [ -s help/native/index.html ] && diff -r help/native help/exe
}

# The object tarn made, run for a second of E cycles: the report, the
# registers, the port changes and the trace of its first steps must be the
# native wrensim's, but for the line ends.
_zede_run_wrensim() {
  local side program
  for side in native exe; do
    case $side in
      native) program=("$host/wrensim") ;;
      exe) program=("${wine[@]}" "$installation/wrensim.exe") ;;
    esac
    "${program[@]}" --cpu HC11 native/HC11-BLINK.MUF --cycles 2000000 --regs --ports "ports-$side.txt" \
      > "wrensim-$side.txt" || return 1
    "${program[@]}" --cpu HC11 native/HC11-BLINK.MUF --steps 40 --trace "trace-$side.txt" > /dev/null || return 1
  done
  grep -q 'cycle limit reached' wrensim-native.txt || { echo "the native wrensim did not run"; return 1; }
  local file status=0
  for file in wrensim ports trace; do
    diff "$file-native.txt" <(tr -d '\r' < "$file-exe.txt") || status=1
  done
  return "$status"
}
