#!/usr/bin/env bash
# zdarki-sheet while another program empties and refills the occasions file in place (the
# same file, truncated and written again, as an editor that saves without a temporary
# file does): every reader ends with status 0 or 1, never by a signal. Each reader runs
# RUNS times or until SECONDS have passed, whichever comes first, with the writer busy the
# whole time.
#   file_changing.sh BINARY SOURCE_DIR [RUNS] [SECONDS]
set -euo pipefail
binary=$1 source_dir=$2 runs=${3:-40} seconds=${4:-15}

work=$(mktemp -d)
writer=""
stop_writer() {
  [[ -n $writer ]] && kill "$writer" 2>/dev/null
  wait "$writer" 2>/dev/null || true
  writer=""
}
trap 'stop_writer; rm -rf "$work"' EXIT

# Large enough that a reader is often still at work when the writer cuts the file short.
python3 "$source_dir/bench/make_occasions.py" 100000 "$work/full.txt"
mkdir "$work/folder"
cp "$work/full.txt" "$work/folder/zdarki.txt"
cp "$source_dir/data/imiona.txt" "$work/folder/"

# Empties the file, then writes it whole again, without end.
start_writer() {
  (
    while :; do
      : >"$work/folder/zdarki.txt"
      cat "$work/full.txt" >"$work/folder/zdarki.txt"
    done
  ) &
  writer=$!
}

failures=0
# reader NAME ARGS...: runs zdarki-sheet with ARGS under the writer.
reader() {
  local name=$1
  shift
  local run=0 status deadline=$((SECONDS + seconds)) seen=""
  while ((run < runs && SECONDS < deadline)); do
    status=0
    NO_COLOR= timeout 60 "$binary" --dir "$work/folder" "$@" >/dev/null 2>"$work/err" || status=$?
    run=$((run + 1))
    [[ " $seen " == *" $status "* ]] || seen="$seen $status"
    if ((status != 0 && status != 1)); then
      echo "FAIL: $name, run $run: status $status$( ((status > 128)) && echo " (signal $((status - 128)))")"
      head -n 3 "$work/err"
      failures=$((failures + 1))
      return
    fi
  done
  echo "ok: $name: $run runs, statuses:$seen"
}

start_writer
reader "the sheet" --date 2026-06-16
reader "--json" --date 2026-06-16 --json
reader "--check" --check
reader "--ics" --ics
stop_writer
((failures == 0))
