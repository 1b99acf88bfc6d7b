#!/usr/bin/env bash
# Without --dir, zdarki-sheet reads the current folder when it holds zdarki.txt, else the
# folder the launcher fills: $XDG_DATA_HOME/zdarki, by default ~/.local/share/zdarki.
#   data_folder.sh BINARY FIXTURE_FOLDER
set -euo pipefail
binary=$1 fixture=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

mkdir -p "$work/here" "$work/empty" "$work/xdg/zdarki" "$work/home/.local/share/zdarki"
cp "$fixture/zdarki.txt" "$fixture/imiona.txt" "$work/xdg/zdarki/"
cp "$fixture/zdarki.txt" "$fixture/imiona.txt" "$work/home/.local/share/zdarki/"
printf '30\r\n0000.12.21 Tylko tutaj\r\n' >"$work/here/zdarki.txt"
sheet() { "$binary" --date 2024-12-20 "$@"; }
expected=$(sheet --dir "$fixture")

cd "$work/here"
[[ $(XDG_DATA_HOME=$work/xdg sheet) == *"Tylko tutaj"* ]] || fail "the current folder's own file was passed over"

cd "$work/empty"
[ "$(XDG_DATA_HOME=$work/xdg sheet)" = "$expected" ] || fail "\$XDG_DATA_HOME/zdarki was not read"
[ "$(env -u XDG_DATA_HOME HOME=$work/home "$binary" --date 2024-12-20)" = "$expected" ] ||
  fail "~/.local/share/zdarki was not read"
[ "$(XDG_DATA_HOME= HOME=$work/home sheet)" = "$expected" ] || fail "an empty XDG_DATA_HOME is not the default"
[[ $(XDG_DATA_HOME=$work/xdg "$binary" --check || true) == *"$work/xdg/zdarki/zdarki.txt ("* ]] ||
  fail "--check did not check the data folder"
[[ $(XDG_DATA_HOME=$work/xdg "$binary" --name Sylwester --json) == *'"date_text": "31 grudnia"'* ]] || fail "--name did not read the data folder"

# Neither folder holds the file: the message names both places.
status=0
XDG_DATA_HOME=$work/nowhere sheet 2>"$work/err" >/dev/null || status=$?
[ "$status" -eq 1 ] || fail "exit status $status for a missing file"
grep -qF "$work/empty/zdarki.txt" "$work/err" || fail "the message does not name the current folder: $(cat "$work/err")"
grep -qF "$work/nowhere/zdarki/zdarki.txt" "$work/err" || fail "the message does not name the data folder: $(cat "$work/err")"

# --dir is taken as given.
status=0
XDG_DATA_HOME=$work/xdg sheet --dir "$work/empty" 2>"$work/err" >/dev/null || status=$?
[ "$status" -eq 1 ] || fail "--dir of an empty folder fell back to the data folder"
! grep -qF "$work/xdg" "$work/err" || fail "--dir of an empty folder names the data folder"
echo ok
