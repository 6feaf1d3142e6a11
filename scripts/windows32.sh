#!/usr/bin/env bash
# The 32-bit deliverables run for real under 32-bit Wine: each test program of
# the 32-bit tree once, all its cases in one process, read back from its
# GoogleTest result; then the staged installation out/wren started as a user
# starts it, each run compared with what the native tool gives.
#
#   scripts/windows32.sh RESULT_FILE
#
# Needs the 32-bit tree built (scripts/test.sh windows) and 32-bit Wine able
# to start, natively or through qemu-i386 (scripts/wine32.sh). Writes
# "PASSED FAILED SKIPPED" to RESULT_FILE.
#
# Under qemu every process start costs tens of seconds: the cases listed in
# scripts/windows32-skips.txt are left out there, and with
# ZEDE_WINDOWS32_PROGRAMS=win32 only the programs the native tree does not
# have run (the Win32 layers, the plug-in DLLs, the windows);
# ZEDE_WINDOWS32_PROGRAMS="<name> ..." runs only those named. A program whose
# run the emulator or Wine loses runs once more, in a new Wine session.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
source "$zede_root/scripts/installation-runs.sh"

result_file=$1
tree=$zede_root/build/windows
work=$tree/windows32
installation=$zede_root/out/wren

if zede_i386_through_qemu; then
  mode="through qemu-i386"
  limit=2400
  # Tests that wait for a program they start allow for its slow start.
  export ZEDE_TEST_WAIT_MS=600000
else
  mode=native
  limit=600
fi

export WINEPREFIX=$tree/wineprefix WINEDEBUG=-all QEMU_RESERVED_VA=0xffff0000
wine=$zede_wine32_loader

passed=0 failed=0 skipped=0
report=()

# A display number nobody uses, for the session's Xvfb.
free_display() {
  local n
  for n in $(seq 170 299); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
      echo ":$n"
      return
    fi
  done
  return 1
}

# skips_of <program>: its cases to leave out, as a GoogleTest filter.
skips_of() {
  [ "$mode" = native ] && return 0
  local program pattern reason patterns=()
  while read -r program pattern reason; do
    [ "$program" = "$1" ] && patterns+=("$pattern")
  done < <(grep -v '^[[:space:]]*\(#\|$\)' "$zede_root/scripts/windows32-skips.txt")
  (IFS=:; echo "${patterns[*]}")
}

# The programs to run: the 32-bit tree's manifest; under qemu with
# ZEDE_WINDOWS32_PROGRAMS=win32 only those the native tree does not build;
# with ZEDE_WINDOWS32_PROGRAMS="<name> ..." only those named, in any mode.
selected_programs() {
  local manifest=$tree/test-programs.txt native=$zede_root/build/native/test-programs.txt
  case ${ZEDE_WINDOWS32_PROGRAMS:-all} in
    all) cat "$manifest" ;;
    win32)
      if [ "$mode" != native ] && [ -f "$native" ]; then
        awk -F '\t' 'NR == FNR { native[$1]; next } !($1 in native)' "$native" "$manifest"
      else
        cat "$manifest"
      fi ;;
    *) awk -F '\t' -v names="$ZEDE_WINDOWS32_PROGRAMS" \
         'BEGIN { n = split(names, list, " "); for (i = 1; i <= n; i++) chosen[list[i]] } $1 in chosen' "$manifest" ;;
  esac
}

# launch <directory> <program> <result xml> <filter>: one run of a test
# program, all its cases in one process.
launch() {
  rm -f "$3"
  (cd "$1" && timeout -k 10 "$limit" "$wine" "$2" \
     "--gtest_output=xml:$(zede_windows_path "$3")" ${4:+"--gtest_filter=-$4"})
}

# Failures the program under test did not cause: the emulator's own, as
# qemu-i386, the emulated Wine client and the emulated C library print them
# (the last when it cannot load its own libgcc_s, which is installed), and,
# natively too, a run that printed nothing at all: GoogleTest prints before
# its first case, so Wine never started that program.
run_lost() {
  [ ! -s "$1" ] && return 0
  [ "$mode" != native ] &&
    grep -q 'wine client error\|uncaught target signal\|libgcc_s.so.1 must be installed' "$1"
}

# run_program <name> <program> <working directory>
run_program() {
  local name=$1 program=$2 dir=$3
  local xml=$work/$name.xml log=$work/$name.log filter
  filter=$(skips_of "$name")
  local start=$SECONDS note=
  launch "$dir" "$program" "$xml" "$filter" > "$log" 2>&1
  local status=$?
  # A program whose run was lost under it gets one more run, in a new
  # session; the first run stays beside it, and the report says so.
  if { [ "$status" -ne 0 ] || [ ! -s "$xml" ]; } && run_lost "$log"; then
    echo "== windows32: $name: Wine or the emulator failed under it (${log#"$zede_root"/}); run again in a new session"
    mv "$log" "$work/$name.lost.log"
    session stop
    session start || { echo "the Wine session did not start again"; return 1; }
    launch "$dir" "$program" "$xml" "$filter" > "$log" 2>&1
    status=$? note=" (run again: the first run was lost under it)"
  fi
  local seconds=$((SECONDS - start)) counts
  if [ -s "$xml" ] && counts=$(python3 "$zede_root/scripts/gtest_result.py" "$xml"); then
    local p f s
    read -r p f s <<< "$(head -n 1 <<< "$counts")"
    passed=$((passed + p)) failed=$((failed + f)) skipped=$((skipped + s))
    tail -n +2 <<< "$counts" | sed "s/^/FAILED $name: /"
    if [ "$status" -ne 0 ] && [ "$f" -eq 0 ]; then
      echo "FAILED $name: exit status $status with no failed case (see ${log#"$zede_root"/})"
      failed=$((failed + 1))
    fi
    report+=("$(printf '%-32s %5d passed %3d failed %3d skipped %5ds%s' "$name" "$p" "$f" "$s" "$seconds" "$note")")
  else
    echo "FAILED $name: no result (exit status $status after ${seconds}s; see ${log#"$zede_root"/})"
    tail -n 20 "$log"
    failed=$((failed + 1))
    report+=("$(printf '%-32s no result, exit status %d      %5ds%s' "$name" "$status" "$seconds" "$note")")
  fi
}

main() {
  echo "== windows32: 32-bit Wine $mode"
  rm -rf "$work" && mkdir -p "$work" || return 1
  cmake --build "$tree" --target wine_prefix || return 1

  display=$(free_display) || { echo "no free X display number"; return 1; }
  local start=$SECONDS
  session start || { echo "the Wine session did not start"; return 1; }
  report+=("$(printf '%-32s %47ds' "(Wine session start)" $((SECONDS - start)))")
  export DISPLAY=$display
  if [ "$mode" != native ]; then
    echo "== windows32: cases left out under qemu (scripts/windows32-skips.txt):"
    grep -v '^[[:space:]]*\(#\|$\)' "$zede_root/scripts/windows32-skips.txt" | sed 's/^/  /'
  fi

  local name program dir
  while IFS=$'\t' read -r name program dir; do
    echo "== windows32: $name"
    run_program "$name" "$program" "$dir"
  done < <(selected_programs)

  zede_installation_runs "$installation" "$work/install" "$wine"
  passed=$((passed + zede_runs_passed)) failed=$((failed + zede_runs_failed))
  report+=("${zede_runs_report[@]}")
}

# session start|stop: the tree's Wine session with its own X display, shared
# by every program of the stage (cmake/wine-session.sh).
display=
session() {
  "$zede_root/cmake/wine-session.sh" "$1" "$wine" "$(command -v wineserver)" "$display"
}

main
status=$?
# Stopped whatever happened: the session's server must not outlive the stage.
[ -z "$display" ] || session stop
echo "== windows32: each program and run"
printf '  %s\n' "${report[@]}"
echo "$passed $failed $skipped" > "$result_file"
[ "$status" -eq 0 ] && [ "$failed" -eq 0 ]
