#!/usr/bin/env bash
# zdarki-sheet in a folder where the occasions file or the names file is a FIFO with no
# writer: every mode answers instead of waiting for one, a FIFO occasions file is reported
# as the missing file is, a FIFO names file as a missing one or read as empty, and the
# FIFO stays as it was.
#   fifo.sh BINARY FIXTURE_FOLDER
set -euo pipefail
binary=$1 fixtures=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# expect FOLDER STATUS PATTERN ARGS...: the exit status, and a line of the output matching.
expect() {
  local folder=$1 status=$2 pattern=$3
  shift 3
  local actual=0 started ended
  started=$(date +%s%N)
  (cd "$folder" && NO_COLOR= timeout 20 "$binary" "$@") >"$work/out" 2>&1 || actual=$?
  ended=$(date +%s%N)
  if [[ $actual -ne $status ]] || ! grep -q -- "$pattern" "$work/out"; then
    echo "FAIL in $(basename "$folder") with $*: status $actual (expected $status), output:"
    cat "$work/out"
    failures=$((failures + 1))
  else
    echo "ok: $(basename "$folder") $*: answered in $(((ended - started) / 1000000)) ms"
  fi
}

mkdir "$work/names_fifo" "$work/occasions_fifo"
cp "$fixtures/zdarki.txt" "$work/names_fifo/"
mkfifo "$work/names_fifo/imiona.txt"
cp "$fixtures/imiona.txt" "$work/occasions_fifo/"
mkfifo "$work/occasions_fifo/zdarki.txt"

# No names label, as with no names file; the rest of the sheet as ever.
expect "$work/names_fifo" 0 '"names": null' --date 2024-12-20 --json
expect "$work/names_fifo" 0 '"description": "Wigilia' --date 2024-12-20 --json
expect "$work/names_fifo" 1 'imiona.txt: no such file' --check
expect "$work/names_fifo" 0 '^Imieniny Anna w dniach:$' --name Anna --date 2024-12-20
expect "$work/occasions_fifo" 1 'zdarki.txt' --date 2024-12-20
expect "$work/occasions_fifo" 1 'zdarki.txt: no such file' --check

[[ -p $work/names_fifo/imiona.txt && -p $work/occasions_fifo/zdarki.txt ]] ||
  { echo "FAIL: a FIFO was replaced"; failures=$((failures + 1)); }
[[ $failures -eq 0 ]]
