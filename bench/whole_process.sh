#!/usr/bin/env bash
# Whole-process figures of the window, run under an X server (tests/with-x-server): the time to the
# window first shown against a bare Qt window, peak memory (GNU time), and a run that ends
# at a closed once-a-day gate. zdarki-sheet has bench/sheet_speed.sh. No faketime here: it
# makes fontconfig rescan every font.
#   tests/with-x-server bench/whole_process.sh BUILD_FOLDER [RUNS]
set -euo pipefail
build=$(realpath "$1")
runs=${2:-30}
data=$build/bench/data
zdarki=$build/program/zdarki
bare=$build/bench/bare_window
shown_date=2026-12-16
work=$(mktemp -d)
export XDG_RUNTIME_DIR=$work/runtime  # Qt wants one; a fresh one keeps its warning out of the table
mkdir -m 700 "$XDG_RUNTIME_DIR"
program=""
cleanup() {
  [[ -n $program ]] && kill "$program" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

median_ms() {  # median of a hyperfine JSON export, in milliseconds
  python3 -c 'import json,sys; r=json.load(open(sys.argv[1]))["results"]; print(" ".join("%.1f" % (x["median"]*1e3) for x in r))' "$1"
}

# Milliseconds from the start of a program to its first visible window; the program is
# left running as $program. Polls the X server, so the figure carries a few ms of polling.
time_to_window() {
  local start end
  start=$(date +%s%N)
  "$@" &
  program=$!
  until xdotool search --onlyvisible --pid "$program" >/dev/null 2>&1; do :; done
  end=$(date +%s%N)
  echo $(((end - start) / 1000000))
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

first_shown() {  # runs, program...
  local count=$1 i
  shift
  for ((i = 0; i < count; i++)); do
    time_to_window "$@"
    kill "$program"
    wait "$program" 2>/dev/null || true
    program=""
  done | median
}

echo
echo "== time to the window first shown (median of $runs runs, ms, polling included)"
cd "$data/bundled"
bare_ms=$(first_shown "$runs" "$bare")
zdarki_ms=$(first_shown "$runs" "$zdarki")
printf 'bare Qt window %6s\nzdarki         %6s  (%.2fx)\n' "$bare_ms" "$zdarki_ms" "$(python3 -c "print($zdarki_ms/$bare_ms)")"

# Peak memory of a whole run: shown, then ended with Esc as a user ends it.
peak_memory_mb() {
  /usr/bin/time -f '%M' -o "$work/rss" "$@" &
  program=$!
  local window
  window=$(timeout 30 xdotool search --sync --onlyvisible --name "$window_title" | head -n 1)
  xdotool windowfocus --sync "$window"
  xdotool key Escape
  wait "$program"
  program=""
  echo $(($(cat "$work/rss") / 1024))
}
echo
echo "== peak memory, window shown and ended with Esc (MB)"
window_title='^Bare window$'
echo "bare Qt window $(peak_memory_mb "$bare")"
window_title='^Zdarki$'
echo "zdarki         $(peak_memory_mb "$zdarki")"
cd "$data/lines100000"
echo "zdarki, lines100000 $(peak_memory_mb "$zdarki")"
# The occasions file is read in pieces as the scan goes: the memory grows with the rows due,
# not with the file.
cd "$data/lines1000000"
echo "zdarki, lines1000000 $(peak_memory_mb "$zdarki")"
echo "zdarki, lines1000000, first shown (median of 5 runs, ms) $(first_shown 5 "$zdarki")"

echo
echo "== a start that ends at a closed once-a-day gate (median of $runs runs, ms)"
mkdir "$work/gate"
cp "$data/bundled/zdarki.txt" "$data/bundled/imiona.txt" "$work/gate/"
cd "$work/gate"
today=$(python3 -c 'import datetime; print((datetime.date.today() - datetime.date(1899, 12, 30)).days)')
printf '%05d\r\nsystemowa data ostatniego uruchomienia ZDARKI.EXE\r\n' "$today" >stan
cp stan before
hyperfine -N --warmup 3 --runs "$runs" --export-json "$work/gate.json" "$zdarki stan" >/dev/null
cmp -s stan before || { echo "the gate rewrote the state file" >&2; exit 1; }
echo "closed gate    $(median_ms "$work/gate.json")"
