#!/usr/bin/env bash
# Control characters from the files reach the terminal only as visible escapes: in the
# day sheet, in the error on standard error, in --check, at a terminal and in a pipe.
#   terminal_safe.sh BINARY FOLDER
set -euo pipefail
binary=$1 folder=$2
cd "$folder"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
command -v script >/dev/null || fail "script(1) is missing"

# Any byte below 32 but the line feed, DEL, or the C1 controls in UTF-8.
raw_controls() { LC_ALL=C grep -c -P '[\x00-\x09\x0B-\x1F\x7F]|\xC2[\x80-\x9F]' "$1" || true; }

status=0
"$binary" --date 2024-12-20 >"$scratch/out" 2>"$scratch/err" || status=$?
[ "$status" -eq 1 ] || fail "exit status $status, the file's last line is malformed"
"$binary" --check >"$scratch/check" 2>&1 || true
"$binary" --name 'Bogumiła' >"$scratch/name" 2>&1 || true
for file in out err check name; do
  [ "$(raw_controls "$scratch/$file")" = 0 ] || fail "raw control characters in $file: $(od -c "$scratch/$file" | head)"
done
grep -qF 'Urodziny \x1B]0;PWNED\x07 \x1B[2J' "$scratch/out" || fail "the escapes are not shown: $(cat "$scratch/out")"
grep -qF "'\x1B[' is not a valid integer value" "$scratch/err" || fail "the error is not escaped: $(cat "$scratch/err")"

# At a terminal, coloured: the colour is the program's, the file's escapes stay visible.
script -qec "$binary --date 2024-12-20 --color=always" /dev/null >"$scratch/tty" 2>&1 || true
grep -qF 'Urodziny \x1B]0;PWNED' "$scratch/tty" || fail "at a terminal the escapes are not shown"
echo ok
