#!/usr/bin/env bash
# Builds and runs every test: the native tree, the native tree under
# AddressSanitizer and UndefinedBehaviorSanitizer, and the Windows tree under
# Wine. Every stage runs even when an earlier one failed; the exit status is
# non-zero if any stage failed.
#
#   scripts/test.sh                  all stages
#   scripts/test.sh native windows   only those stages
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

all_stages=(native sanitize windows)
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

# zede_ctest <tree>: runs the tree's tests and adds their counts to the totals.
zede_ctest() {
  local tree=$1
  local log=$zede_root/build/$tree/ctest.log
  echo "== $tree: test"
  # --no-tests=error: a tree whose tests vanished (a broken discovery, say)
  # must not pass for a green one.
  (cd "$zede_root/build/$tree" &&
    ctest --output-on-failure --no-tests=error --parallel "$zede_jobs" --timeout 300) 2>&1 | tee "$log"
  local status=${PIPESTATUS[0]}
  local line
  line=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -n 1)
  if [[ $line =~ ([0-9]+)\ tests?\ failed\ out\ of\ ([0-9]+) ]]; then
    stage_failed=${BASH_REMATCH[1]}
    stage_passed=$(( BASH_REMATCH[2] - BASH_REMATCH[1] ))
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

# The staged Windows programs and DLLs must be 32-bit and need none of the
# MinGW run-time DLLs, which the machines they are installed on do not have.
# Read from the files themselves, so it holds where Wine cannot run them.
zede_check_windows_deliverables() {
  local status=0 file dump needs
  echo "== windows: check the staged programs"
  while IFS= read -r -d '' file; do
    dump=$(i686-w64-mingw32-objdump -p "$file") || { status=1; continue; }
    if ! grep -q 'file format pei-i386' <<< "$dump"; then
      echo "${file#"$zede_root"/}: not a 32-bit Windows program"
      status=1
    fi
    needs=$(sed -n 's/^[[:space:]]*DLL Name: //p' <<< "$dump" |
      grep -iE '^(libstdc\+\+|libgcc|libwinpthread)' | tr '\n' ' ')
    if [ -n "$needs" ]; then
      echo "${file#"$zede_root"/}: needs MinGW run-time DLLs: $needs"
      status=1
    fi
  done < <(find "$zede_root/out/wren" -type f \( -iname '*.exe' -o -iname '*.dll' \) -print0 2>/dev/null)
  zede_check_converter_exports || status=1
  zede_check_downloader_exports || status=1
  return "$status"
}

# zede_dll_exports <file>: the names a DLL exports, one a line, sorted.
zede_dll_exports() {
  i686-w64-mingw32-objdump -p "$1" |
    sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/s/^[[:space:]]*\[[[:space:]]*[0-9]*\] //p' | sort
}

# The editor binds a converter DLL by four plain export names; the stdcall
# decoration of i686 (GetCaps@4) or a stray export would break that.
zede_check_converter_exports() {
  local status=0 file exports expected count=0
  expected=$(printf '%s\n' ConfigureDlg ConvertFrom ConvertTo GetCaps)
  while IFS= read -r -d '' file; do
    count=$((count + 1))
    exports=$(zede_dll_exports "$file")
    if [ "$exports" != "$expected" ]; then
      echo "${file#"$zede_root"/}: exports $(echo $exports), not exactly $(echo $expected)"
      status=1
    fi
  done < <(find "$zede_root/out/wren/modules" -type f -iname 'cn_*.dll' -print0 2>/dev/null)
  if [ "$count" -ne 9 ]; then
    echo "out/wren/modules: $count converter DLLs staged, not 9"
    status=1
  fi
  return "$status"
}

# The download DLLs the build delivers; each exports exactly Download and
# ConfigureDlg, the file download DLPlugin too, by their plain names.
zede_downloader_dlls=(dl_file dl_galep dl_serial dl_mirra dl_bramble)
zede_downloader_menu_dlls=(dl_file)

zede_check_downloader_exports() {
  local status=0 dll file exports expected
  for dll in "${zede_downloader_dlls[@]}"; do
    file=$zede_root/out/wren/modules/$dll.dll
    if [ ! -f "$file" ]; then
      echo "out/wren/modules: $dll.dll not staged"
      status=1
      continue
    fi
    expected=$(printf '%s\n' ConfigureDlg Download)
    case " ${zede_downloader_menu_dlls[*]} " in
      *" $dll "*) expected=$(printf '%s\n' ConfigureDlg DLPlugin Download) ;;
    esac
    exports=$(zede_dll_exports "$file")
    if [ "$exports" != "$expected" ]; then
      echo "out/wren/modules/$dll.dll: exports $(echo $exports), not exactly $(echo $expected)"
      status=1
    fi
  done
  return "$status"
}

stage_windows() {
  local status=0
  zede_configure_windows && zede_build windows || status=1
  zede_check_windows_deliverables || status=1
  if zede_runs_i386; then
    if [ $status -eq 0 ]; then
      zede_ctest windows || status=1
    fi
    zede_stop_wine windows
  else
    # The 32-bit programs are built and staged above but cannot be started
    # here; the same sources built for 64-bit Windows still meet the Windows
    # run-time library and Win32 under Wine.
    echo "== windows: this kernel runs no 32-bit programs, so wine32 cannot start;"
    echo "== windows: the tests run as 64-bit Windows programs under wine64 instead"
    stage_note="as x86_64 stand-in"
    zede_configure_windows64 && zede_build windows64 && zede_ctest windows64 || status=1
    zede_stop_wine windows64
  fi
  return "$status"
}

for stage in "${stages[@]}"; do
  stage_passed=
  stage_failed=
  stage_note=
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
  else
    counts="no test result"
  fi
  summary+=("$(printf '%-9s %-7s %-28s %4ds  %s' "$stage" "$verdict" "$counts" $(( SECONDS - start )) "$stage_note")")
done

echo
echo "== summary"
printf '%s\n' "${summary[@]}"
echo "tests: $total_passed passed, $total_failed failed"
exit "$any_failed"
