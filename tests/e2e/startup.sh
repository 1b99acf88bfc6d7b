#!/usr/bin/env bash
# Whole-program runs of start-up: the real binary in a temporary folder, under an X server
# (xvfb-run -a), the date fixed with faketime.
# Usage: startup.sh ZDARKI_BINARY SOURCE_DIR SCENARIO
set -euo pipefail

zdarki=$(realpath "$1")
source_dir=$(realpath "$2")
scenario=$3

work=$(mktemp -d)
program=""
cleanup() {
  [[ -n $program ]] && kill "$program" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
cd "$work"

fail() {
  echo "FAIL ($scenario): $*" >&2
  exit 1
}

# faketime's library, preloaded directly so that $! is the program itself.
libfaketime=$(ls /usr/lib/*/faketime/libfaketime.so.1 | head -n 1)

# Starts the program in the background at a fixed local time.
start() {
  FAKETIME='@2024-12-20 08:00:00' LD_PRELOAD=$libfaketime "$zdarki" "$@" &
  program=$!
}

# Waits for a visible window whose title matches; prints its id.
window_named() {
  timeout 30 xdotool search --sync --onlyvisible --name "$1" | head -n 1
}

# Waits for the program to end; fails unless it ends with exit code 0 in time.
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

press_return_in() {
  xdotool windowfocus --sync "$1" key Return
}

case $scenario in
missing_occasions_file)
  # No occasions file: the message names the folder, the options are not read, and the
  # program ends with exit code 0 once the message is closed.
  start /X
  box=$(window_named '^Error') || fail "no error message"
  press_return_in "$box"
  expect_exit_zero
  ;;
malformed_occasions_file)
  # A malformed occasions file: the "Zdarki" error box, then the window all the same.
  printf '30\r\n0000.12.24 Wigilia\r\n0000.1x.01 zepsuty\r\n' >zdarki.txt
  start
  box=$(window_named '^Zdarki') || fail "no error box"
  [[ $(xdotool search --onlyvisible --name '^Zdarki' | wc -l) -eq 1 ]] || fail "window shown before the box closed"
  press_return_in "$box"
  sleep 1
  window_named '^Zdarki' >/dev/null || fail "no window after the error box"
  kill -0 "$program" || fail "the program ended"
  ;;
sample_data)
  cp "$source_dir/data/zdarki.txt" "$source_dir/data/imiona.txt" .
  start
  window_named '^Zdarki' >/dev/null || fail "no window"
  kill -0 "$program" || fail "the program ended"
  ;;
silent_mode_nothing_due)
  # Silent mode, nothing within the window: the program ends by itself, with no window.
  printf '05\r\n0000.06.01 daleko\r\n' >zdarki.txt
  start /O
  expect_exit_zero
  ;;
*)
  fail "unknown scenario"
  ;;
esac
echo "ok: $scenario"
