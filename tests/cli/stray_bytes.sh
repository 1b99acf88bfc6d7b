#!/usr/bin/env bash
# A UTF-8 occasions file with one stray byte (at the start of the file, in the middle of a
# description, at the end of the file, or the first byte of a Polish letter alone) is read
# as UTF-8: the sheet shows the stray byte as U+FFFD and every Polish letter as written, and
# --check names the stray byte's line and column.
#   stray_bytes.sh BINARY NAMES_FILE
set -euo pipefail
binary=$(realpath "$1") names=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$names" "$work/imiona.txt"
failures=0

fail() {
  echo "FAIL ($1): $2"
  failures=$((failures + 1))
}

# case NAME BYTES SHEET_STATUS SHEET_TEXT CHECK_LINE: the bytes as printf writes them; the
# text the JSON sheet must hold; the line --check must print.
case_of() {
  local name=$1 bytes=$2 sheet_status=$3 sheet_text=$4 check_line=$5 status before=$failures
  printf "$bytes" >"$work/zdarki.txt"
  status=0
  (cd "$work" && "$binary" --date 2024-12-20 --json) >"$work/sheet" 2>&1 || status=$?
  [[ $status -eq $sheet_status ]] || fail "$name" "the sheet's status $status, expected $sheet_status"
  grep -qF -- "$sheet_text" "$work/sheet" || fail "$name" "the sheet lacks '$sheet_text': $(cat "$work/sheet")"
  grep -qF -- 'Bożego' "$work/sheet" || [[ $sheet_status -ne 0 ]] || fail "$name" "a Polish letter garbled"
  status=0
  (cd "$work" && "$binary" --check) >"$work/check" 2>&1 || status=$?
  [[ $status -eq 1 ]] || fail "$name" "--check's status $status, expected 1"
  grep -qxF -- "$check_line" "$work/check" || fail "$name" "--check lacks '$check_line': $(cat "$work/check")"
  grep -qF -- '(UTF-8, LF)' "$work/check" || fail "$name" "--check names another encoding: $(cat "$work/check")"
  ((failures > before)) || echo "ok: $name"
}

lines='0000.12.24 Wigilia Bożego Narodzenia\n0000.12.25 Pierwszy dzień świąt\n'
case_of "at the start" '\xFF30\n'"$lines" 1 "'�3' is not a valid integer value" \
  'zdarki.txt:1: byte 0xFF at column 1 is no character in UTF-8: it shows as U+FFFD'
case_of "in the middle" '30\n0000.12.24 Wigilia \xFFBożego Narodzenia\n0000.12.25 Pierwszy dzień świąt\n' 0 \
  '"description": "Wigilia �Bożego Narodzenia"' \
  'zdarki.txt:2: byte 0xFF at column 20 is no character in UTF-8: it shows as U+FFFD'
case_of "at the end" '30\n'"$lines"'0000.12.26 Drugi dzień świąt\xFF' 0 \
  '"description": "Drugi dzień świąt�"' \
  'zdarki.txt:4: byte 0xFF at column 29 is no character in UTF-8: it shows as U+FFFD'
case_of "inside a Polish letter" '30\n0000.12.24 Wigilia Bożego Narodzenia\n0000.12.25 Pierwszy dzień \xC5wiąt\n' 0 \
  '"description": "Pierwszy dzień �wiąt"' \
  'zdarki.txt:3: byte 0xC5 at column 27 is no character in UTF-8: it shows as U+FFFD'
((failures == 0))
