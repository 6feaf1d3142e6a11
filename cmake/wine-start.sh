#!/usr/bin/env bash
# wine-start.sh <wine> <program> [args...]   (WINEPREFIX set by the caller)
#
# Runs a program under Wine as Wine itself would. Under load Wine now and then
# fails to start a program at all: it exits within a hundredth of a second,
# non-zero, with nothing printed. For a GoogleTest run that is told apart
# from any failure of the program's own: GoogleTest prints and flushes its
# banner before the first case runs, so a run that printed nothing on its
# standard output never reached a case. Such a run, and only such a run, is
# started once more; the retry is said on the test's output and written to
# wine-starts-lost.log beside the prefix, so that it never goes unseen.
set -u
gtest=0
for argument in "$@"; do
  case $argument in --gtest_*) gtest=1 ;; esac
done
[ "$gtest" = 1 ] || exec "$@"

captured=$(mktemp)
trap 'rm -f "$captured"' EXIT
"$@" | tee "$captured"
status=${PIPESTATUS[0]}
if [ "$status" -ne 0 ] && [ ! -s "$captured" ]; then
  message="wine-start: $(basename "$2") exited with $status before GoogleTest printed anything; Wine did not start it, started once more"
  echo "$message" >&2
  echo "$(date -u +%FT%TZ) $message: ${*:2}" >> "${WINEPREFIX:-.}/../wine-starts-lost.log"
  "$@"
  status=$?
fi
exit "$status"
