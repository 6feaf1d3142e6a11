#!/usr/bin/env bash
# Builds and runs every test: the native tree, the native tree under
# AddressSanitizer and UndefinedBehaviorSanitizer, the 32-bit Windows
# deliverables (built, checked and packed), the 64-bit Windows tree under
# 64-bit Wine, and the 32-bit programs and installation under 32-bit Wine,
# each test program once with all its cases. Every stage
# runs even when an earlier one failed; the exit status is non-zero if any
# stage failed.
#
#   scripts/test.sh                  all stages
#   scripts/test.sh native windows   only those stages
#
# ZEDE_WINE32=qemu makes the windows32 stage run the 32-bit programs through
# qemu-i386 even where the kernel could start them (scripts/wine32.sh).
# ZEDE_JOBS=N builds and tests with N jobs instead of one per core.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
source "$zede_root/scripts/installation-runs.sh"

all_stages=(native sanitize windows windows64 windows32)
stages=("$@")
if [ ${#stages[@]} -eq 0 ]; then
  stages=("${all_stages[@]}")
fi
for stage in "${stages[@]}"; do
  case " ${all_stages[*]} " in
    *" $stage "*) ;;
    *) echo "usage: $0 [${all_stages[*]}]..." >&2; exit 2 ;;
  esac
done

zede_install_deps || exit 1

total_passed=0
total_failed=0
summary=()
any_failed=0

# zede_ctest <tree>: runs the tree's tests and adds their counts, case by
# case (scripts/test_counts.py), to the totals.
zede_ctest() {
  local tree=$1
  local dir=$zede_root/build/$tree
  local log=$dir/ctest.log junit=$dir/ctest-junit.xml results=$dir/gtest-results
  echo "== $tree: test"
  # Results of an earlier run must not count for a program that left none.
  rm -rf "$results" "$junit"
  # --no-tests=error: a tree whose tests vanished (a broken discovery, say)
  # must not pass for a green one.
  (cd "$dir" &&
    ctest --output-on-failure --no-tests=error --parallel "$zede_jobs" --timeout 300 \
      --output-junit "$junit") 2>&1 | tee "$log"
  local status=${PIPESTATUS[0]}
  local counts
  if [ -f "$junit" ] && counts=$(python3 "$zede_root/scripts/test_counts.py" "$junit" "$results"); then
    read -r stage_passed stage_failed stage_skipped <<< "$(head -n 1 <<< "$counts")"
    tail -n +2 <<< "$counts" | sed "s/^/FAILED $tree: /"
    total_passed=$(( total_passed + stage_passed ))
    total_failed=$(( total_failed + stage_failed ))
  fi
  return "$status"
}

stage_native() {
  zede_configure_native && zede_build native && zede_ctest native
}

stage_sanitize() {
  zede_configure_sanitize && zede_build sanitize || return 1
  # Stop at the first report: a later failure may be only its consequence.
  ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}" \
  UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}" \
    zede_ctest sanitize
}

# zede_check_installation <folder> <objdump format>: the staged Windows
# programs and DLLs are of the tree's kind and need none of the MinGW
# run-time DLLs, which the machines they are installed on do not have. Read
# from the files themselves, so it holds where Wine cannot run them.
zede_check_installation() {
  local folder=$1 format=$2
  local status=0 file dump needs
  echo "== check the programs staged in ${folder#"$zede_root"/}"
  while IFS= read -r -d '' file; do
    dump=$(objdump -p "$file") || { status=1; continue; }
    if ! grep -q "file format $format" <<< "$dump"; then
      echo "${file#"$zede_root"/}: not $format"
      status=1
    fi
    needs=$(sed -n 's/^[[:space:]]*DLL Name: //p' <<< "$dump" |
      grep -iE '^(libstdc\+\+|libgcc|libwinpthread)' | tr '\n' ' ')
    if [ -n "$needs" ]; then
      echo "${file#"$zede_root"/}: needs MinGW run-time DLLs: $needs"
      status=1
    fi
  done < <(find "$folder" -type f \( -iname '*.exe' -o -iname '*.dll' \) -print0 2>/dev/null)
  zede_check_converter_exports "$folder" || status=1
  zede_check_downloader_exports "$folder" || status=1
  return "$status"
}

# zede_dll_exports <file>: the names a DLL exports, one a line, sorted.
zede_dll_exports() {
  objdump -p "$1" |
    sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/s/^[[:space:]]*\[[[:space:]]*[0-9]*\] //p' | sort
}

# The editor binds a converter DLL by four plain export names; the stdcall
# decoration of i686 (GetCaps@4) or a stray export would break that.
zede_check_converter_exports() {
  local folder=$1
  local status=0 file exports expected count=0
  expected=$(printf '%s\n' ConfigureDlg ConvertFrom ConvertTo GetCaps)
  while IFS= read -r -d '' file; do
    count=$((count + 1))
    exports=$(zede_dll_exports "$file")
    if [ "$exports" != "$expected" ]; then
      echo "${file#"$zede_root"/}: exports $(echo $exports), not exactly $(echo $expected)"
      status=1
    fi
  done < <(find "$folder/modules" -type f -iname 'cn_*.dll' -print0 2>/dev/null)
  if [ "$count" -ne 9 ]; then
    echo "${folder#"$zede_root"/}/modules: $count converter DLLs staged, not 9"
    status=1
  fi
  return "$status"
}

# The download DLLs the build delivers; each exports exactly Download and
# ConfigureDlg, the file download DLPlugin too, by their plain names.
zede_downloader_dlls=(dl_bramble dl_file dl_galep dl_mirra dl_serial dl_sim)
zede_downloader_menu_dlls=(dl_file)

zede_check_downloader_exports() {
  local folder=$1
  local status=0 dll file exports expected
  for dll in "${zede_downloader_dlls[@]}"; do
    file=$folder/modules/$dll.dll
    if [ ! -f "$file" ]; then
      echo "${folder#"$zede_root"/}/modules: $dll.dll not staged"
      status=1
      continue
    fi
    expected=$(printf '%s\n' ConfigureDlg Download)
    case " ${zede_downloader_menu_dlls[*]} " in
      *" $dll "*) expected=$(printf '%s\n' ConfigureDlg DLPlugin Download) ;;
    esac
    exports=$(zede_dll_exports "$file")
    if [ "$exports" != "$expected" ]; then
      echo "${file#"$zede_root"/}: exports $(echo $exports), not exactly $(echo $expected)"
      status=1
    fi
  done
  return "$status"
}

# The 64-bit installation is whole when it holds every file the 32-bit one
# does, and nothing else.
zede_check_twin_installations() {
  local differences
  [ -d "$zede_root/out/wren64" ] || { echo "out/wren64: nothing staged"; return 1; }
  differences=$(diff <(cd "$zede_root/out/wren" && find . -type f | sort) \
                     <(cd "$zede_root/out/wren64" && find . -type f | sort))
  [ -z "$differences" ] && return 0
  echo "out/wren (<) and out/wren64 (>) hold different files:"
  echo "$differences"
  return 1
}

# zede_pack_windows_installation: out/wren as a zip (cpack in the 32-bit
# tree), which must hold the installation file for file under one folder.
zede_pack_windows_installation() {
  local dir=$zede_root/build/windows zip differences
  echo "== pack out/wren"
  rm -f "$dir"/zede-tools-*-windows.zip
  (cd "$dir" && cpack -G ZIP) > "$dir/cpack.log" 2>&1
  local status=$?
  # cpack's copy of the installation is of no use once the zip is made.
  rm -rf "$dir/_CPack_Packages"
  [ "$status" -eq 0 ] || { cat "$dir/cpack.log"; return 1; }
  zip=$(find "$dir" -maxdepth 1 -name 'zede-tools-*-windows.zip' | head -n 1)
  [ -n "$zip" ] || { echo "cpack made no zip"; return 1; }
  differences=$(diff <(cd "$zede_root/out/wren" && find . -type f | sed 's|^\./||' | sort) \
    <(python3 -c 'import sys, zipfile
for name in zipfile.ZipFile(sys.argv[1]).namelist():
    if not name.endswith("/"): print(name.split("/", 1)[1])' "$zip" | sort))
  if [ -n "$differences" ]; then
    echo "out/wren (<) and ${zip#"$zede_root"/} (>) hold different files:"
    echo "$differences"
    return 1
  fi
  echo "== ${zip#"$zede_root"/}: $(du -h "$zip" | cut -f1)"
}

# The 32-bit deliverables: built, staged in out/wren, checked and packed; they
# run in the windows32 stage.
stage_windows() {
  zede_configure_windows && zede_build windows || return 1
  zede_check_installation "$zede_root/out/wren" pei-i386 || return 1
  zede_pack_windows_installation
}

# The same sources as 64-bit Windows programs, staged in out/wren64, each test
# program once under 64-bit Wine, several side by side.
stage_windows64() {
  local status=0
  zede_configure_windows64 && zede_build windows64 || return 1
  zede_check_installation "$zede_root/out/wren64" pei-x86-64 || status=1
  if [ -d "$zede_root/out/wren" ]; then
    zede_check_twin_installations || status=1
  fi
  local lost=$zede_root/build/windows64/wine-starts-lost.log
  rm -f "$lost"
  zede_ctest windows64 || status=1
  if [ -s "$lost" ]; then
    cat "$lost"
    stage_note="Wine failed to start $(wc -l < "$lost") program(s), started again"
  fi
  # out/wren64 started as a user starts it, as windows32 does with out/wren.
  local prefix=$zede_root/build/windows64/wineprefix
  zede_installation_runs "$zede_root/out/wren64" "$zede_root/build/windows64/installation" \
    env WINEPREFIX="$prefix" WINEDEBUG=-all WINELOADER=/usr/lib/wine/wine64 /usr/lib/wine/wine64
  printf '  %s\n' "${zede_runs_report[@]}"
  [ "$zede_runs_failed" -eq 0 ] || status=1
  stage_passed=$(( ${stage_passed:-0} + zede_runs_passed ))
  stage_failed=$(( ${stage_failed:-0} + zede_runs_failed ))
  total_passed=$(( total_passed + zede_runs_passed ))
  total_failed=$(( total_failed + zede_runs_failed ))
  zede_stop_wine windows64
  return "$status"
}

# The 32-bit programs and installation under 32-bit Wine, natively where the
# kernel starts 32-bit code, through qemu-i386 where it does not.
stage_windows32() {
  zede_configure_windows && zede_build windows || return 1
  local result=$zede_root/build/windows/windows32-result status
  rm -f "$result"
  if [ "${ZEDE_WINE32:-}" = qemu ] || ! zede_runs_i386; then
    stage_note="qemu-i386"
    zede_install_packages qemu-user || return 1
    zede_with_private_qemu_i386 "$zede_root/scripts/windows32.sh" "$result"
  else
    zede_i386_through_qemu && stage_note="qemu-i386" || stage_note="wine32 native"
    "$zede_root/scripts/windows32.sh" "$result"
  fi
  status=$?
  if [ -f "$result" ]; then
    read -r stage_passed stage_failed stage_skipped < "$result"
    total_passed=$(( total_passed + stage_passed ))
    total_failed=$(( total_failed + stage_failed ))
  fi
  return "$status"
}

for stage in "${stages[@]}"; do
  stage_passed=
  stage_failed=
  stage_skipped=
  stage_note=
  zede_build_seconds=0
  start=$SECONDS
  if "stage_$stage"; then
    verdict=ok
  else
    verdict=FAILED
    any_failed=1
  fi
  counts=
  if [ -n "$stage_passed" ]; then
    counts="$stage_passed passed, $stage_failed failed"
    [ "${stage_skipped:-0}" -eq 0 ] || counts+=", $stage_skipped skipped"
  else
    counts="no test result"
  fi
  summary+=("$(printf '%-10s %-7s %-40s %5ds (build %4ds)  %s' "$stage" "$verdict" "$counts" \
    $(( SECONDS - start )) "$zede_build_seconds" "$stage_note")")
done

echo
echo "== summary"
printf '%s\n' "${summary[@]}"
echo "tests: $total_passed passed, $total_failed failed ($zede_jobs jobs)"
exit "$any_failed"
