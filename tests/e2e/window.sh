#!/usr/bin/env bash
# Whole-program runs of the window: the ways to end it and the editor command. The real
# binary in a temporary folder with the sample data, under an X server (xvfb-run -a), the
# date fixed with faketime.
# Usage: window.sh ZDARKI_BINARY SOURCE_DIR SCENARIO
set -euo pipefail

zdarki=$1
source_dir=$2
scenario=$3

work=$(mktemp -d)
program=""
cleanup() {
  [[ -n $program ]] && kill "$program" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
cd "$work"
cp "$source_dir/data/zdarki.txt" "$source_dir/data/imiona.txt" .

fail() {
  echo "FAIL ($scenario): $*" >&2
  exit 1
}

start() {
  FAKETIME='@2024-12-20 08:00:00' LD_PRELOAD=/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1 \
    "$zdarki" "$@" &
  program=$!
}

# Waits for the window, gives it the focus and prints its id.
focused_window() {
  local id
  id=$(timeout 30 xdotool search --sync --onlyvisible --name '^Zdarki$' | head -n 1)
  [[ -n $id ]] || fail "no window"
  xdotool windowfocus --sync "$id"
  echo "$id"
}

expect_exit_zero() {
  local status=0
  for _ in $(seq 100); do
    kill -0 "$program" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$program" 2>/dev/null && fail "still running"
  wait "$program" || status=$?
  program=""
  [[ $status -eq 0 ]] || fail "exit code $status"
}

case $scenario in
esc_in_the_list)
  start
  focused_window >/dev/null
  xdotool key Escape
  expect_exit_zero
  ;;
ctrl_f4)
  start
  focused_window >/dev/null
  xdotool key ctrl+F4
  expect_exit_zero
  ;;
click_on_the_exit_button)
  start
  window=$(focused_window)
  eval "$(xdotool getwindowgeometry --shell "$window")"
  # The client area is 430 high under the menu bar; the button stands at 476, 8, 145 x 29.
  menu_bar=$((HEIGHT - 430))
  xdotool mousemove --window "$window" $((476 + 72)) $((menu_bar + 8 + 14)) click 1
  expect_exit_zero
  ;;
editor_opens_the_occasions_file)
  # The editor named by ZDARKI_EDITOR records what it was given.
  printf '#!/bin/sh\nprintf "%%s\\n" "$@" > "%s/edited"\n' "$work" >editor.sh
  chmod +x editor.sh
  ZDARKI_EDITOR=$work/editor.sh start
  focused_window >/dev/null
  xdotool key alt+e
  sleep 0.5
  xdotool key z
  for _ in $(seq 100); do
    [[ -s edited ]] && break
    sleep 0.1
  done
  [[ -s edited ]] || fail "the editor was not started"
  [[ $(cat edited) == zdarki.txt ]] || fail "the editor got: $(cat edited)"
  kill -0 "$program" || fail "the program ended"
  ;;
*)
  fail "unknown scenario"
  ;;
esac
