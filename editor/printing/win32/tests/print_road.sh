#!/usr/bin/env bash
# Printing end to end under Wine: a CUPS printer that writes PDF files
# (cups-pdf) receives the jobs of print_win32_tests (the dialogs answered
# as a user would), and the PDF files are read back as text and pictures:
# pages, columns, the header and the page numbers.
#
# Usage: print_road.sh <print_win32_tests.exe> <scratch> <wine command...>
# Exits 77 (skipped) when no CUPS scheduler can be started here.
set -uo pipefail
program=$1 scratch=$2
shift 2
wine=("$@")

source "$(dirname "${BASH_SOURCE[0]}")/../../../../cmake/road_checks.sh"
skip() { echo "SKIPPED: $*"; exit 77; }

rm -rf "$scratch"
mkdir -p "$scratch"

# --- a scheduler and a PDF printer
command -v pdftotext >/dev/null || skip "poppler-utils (pdftotext) is not installed"
if ! lpstat -r 2>/dev/null | grep -q 'is running'; then
  command -v cupsd >/dev/null || skip "cups is not installed"
  [ "$(id -u)" = 0 ] || skip "no CUPS scheduler runs and only root may start one"
  # Started here, so stopped here.
  cupsd -f &
  cupsd_pid=$!
  trap 'kill $cupsd_pid 2>/dev/null; wait $cupsd_pid 2>/dev/null' EXIT
  for _ in $(seq 1 50); do
    lpstat -r 2>/dev/null | grep -q 'is running' && break
    sleep 0.2
  done
  lpstat -r 2>/dev/null | grep -q 'is running' || skip "cupsd started but does not answer"
fi
if ! lpstat -p PDF >/dev/null 2>&1; then
  ppd=lsb/usr/cups-pdf/CUPS-PDF_opt.ppd
  lpadmin -p PDF -v cups-pdf:/ -m "$ppd" -E 2>"$scratch/lpadmin.txt" ||
    skip "the PDF printer could not be added: $(cat "$scratch/lpadmin.txt")"
fi
lpadmin -d PDF >/dev/null 2>&1
cupsenable PDF >/dev/null 2>&1
cupsaccept PDF >/dev/null 2>&1

# cups-pdf writes into the PDF folder of the job's owner.
out=${HOME:-/root}/PDF
mkdir -p "$out"
rm -f "$out"/*road-*.pdf

# A scheduler that has just started, on a loaded machine, may not list the
# printer yet when Wine asks for it: wait until Wine sees it, so that the
# cases below cannot skip for want of a printer that is about to be there.
for _ in $(seq 1 30); do
  "${wine[@]}" "$program" --gtest_filter='*PrintWithoutADocumentWindow*' > "$scratch/probe.txt" 2>&1
  grep -q '\[  SKIPPED \]' "$scratch/probe.txt" || break
  sleep 1
done

# --- the jobs
"${wine[@]}" "$program" > "$scratch/tests.txt" 2>&1
status=$?
cat "$scratch/tests.txt"
check "the dialog and printing cases pass" test "$status" -eq 0
check "no case was skipped for want of a printer" bash -c "! grep -q '\[  SKIPPED \]' '$scratch/tests.txt'"

# The files appear once ghostscript is done, a few seconds after the job.
pdf_of() {  # pdf_of <document name part>
  local file
  for _ in $(seq 1 120); do
    file=$(ls -t "$out"/*"$1"*.pdf 2>/dev/null | head -n 1)
    if [ -n "$file" ] && [ -s "$file" ]; then
      sleep 1
      echo "$file"
      return 0
    fi
    sleep 0.5
  done
  return 1
}
pages_of() { pdfinfo "$1" 2>/dev/null | awk '/^Pages:/ { print $2 }'; }
# The text of one page, one line per text line, blank ones dropped.
# The PostScript fonts Wine sends name the glyph of "-" "hyphen", which
# the PDF's text reads as a soft hyphen (U+00AD).
page_text() {
  pdftotext -layout -f "$2" -l "$2" "$1" - 2>/dev/null | sed -e '/^[[:space:]]*$/d' -e 's/\xc2\xad/-/g'
}
footer_of() { page_text "$1" "$2" | tail -n 1 | tr -d '[:space:]\f'; }

# --- odd pages of five
odd=$(pdf_of road-odd)
check "the odd pages job reached the printer" test -n "$odd"
if [ -n "$odd" ]; then
  check "odd pages of five: three pages" test "$(pages_of "$odd")" = 3
  for i in 1 2 3; do
    number=$((2 * i - 1))
    text=$(page_text "$odd" $i)
    check "odd pages: sheet $i carries the document name" grep -q 'road-odd.txt' <<<"$text"
    check "odd pages: sheet $i holds page $number" grep -q "PAGE${number}START" <<<"$text"
    check "odd pages: sheet $i is numbered $number" test "$(footer_of "$odd" $i)" = "$number"
  done
  pdftoppm -png -r 50 -f 1 -l 1 "$odd" "$scratch/odd" 2>/dev/null
fi

# --- two framed columns
columns=$(pdf_of road-columns)
check "the columns job reached the printer" test -n "$columns"
if [ -n "$columns" ]; then
  sheets=$(pages_of "$columns")
  check "columns: more than one page" test "${sheets:-0}" -gt 1
  previous=0 ok_order=1 ok_pairs=1 ok_numbers=1 ok_names=1
  for i in $(seq 1 "${sheets:-0}"); do
    text=$(page_text "$columns" "$i")
    grep -q 'road-columns.asm' <<<"$text" || ok_names=0
    [ "$(footer_of "$columns" "$i")" = "$i" ] || ok_numbers=0
    # Each row holds the line of the left column and, beside it, the one
    # of the right; reading the left column down and then the right one
    # must give the lines in order, continuing the page before.
    left=$(grep -o '^ *L[0-9]\{4\}' <<<"$text" | tr -d ' L' | sed 's/^0*//')
    right=$(grep -o 'L[0-9]\{4\} line *L[0-9]\{4\}' <<<"$text" | grep -o 'L[0-9]\{4\}$' | tr -d L | sed 's/^0*//')
    [ "$(grep -c 'L[0-9]\{4\} line *L[0-9]\{4\}' <<<"$text")" -gt 0 ] || [ "$i" = "$sheets" ] || ok_pairs=0
    for n in $left $right; do
      [ "$n" = $((previous + 1)) ] || ok_order=0
      previous=$n
    done
  done
  check "columns: every page carries the document name" test $ok_names = 1
  check "columns: pages numbered 1 to $sheets" test $ok_numbers = 1
  check "columns: two columns side by side" test $ok_pairs = 1
  check "columns: down the left column, then the right, page after page" test $ok_order = 1
  check "columns: all 300 lines printed" test "$previous" = 300
  pdftoppm -png -r 50 -f 1 -l 1 "$columns" "$scratch/columns" 2>/dev/null
fi

# --- the selection
selection=$(pdf_of road-selection)
check "the selection job reached the printer" test -n "$selection"
if [ -n "$selection" ]; then
  text=$(page_text "$selection" 1)
  labels=$(grep -o 'S[0-9]\{4\}' <<<"$text" | sort)
  check "selection: one page" test "$(pages_of "$selection")" = 1
  check "selection: from the line of its start" test "$(head -n 1 <<<"$labels")" = S0100
  check "selection: to the line of its end" test "$(tail -n 1 <<<"$labels")" = S0120
  check "selection: those lines only" test "$(wc -l <<<"$labels")" = 21
  check "selection: numbered 1" test "$(footer_of "$selection" 1)" = 1
fi

echo "print road: $passes passed, $failures failed"
[ "$failures" -eq 0 ]
