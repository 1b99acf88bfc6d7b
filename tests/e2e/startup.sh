#!/usr/bin/env bash
# Whole-program runs of start-up: the real binary in a temporary folder, under an X server
# (tests/with-x-server), the date fixed with faketime.
# Usage: startup.sh ZDARKI_BINARY SOURCE_DIR SCENARIO
source "$(dirname "$0")/common.sh"

press_return_in() {
  activate "$1"
  xdotool key Return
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
  wait_until "$window_wait_seconds" not shown "$box" || fail "the error box is still shown after $waited s"
  window_named '^Zdarki' >/dev/null || fail "no window after the error box"
  kill -0 "$program" || fail "the program ended"
  ;;
sample_data)
  copy_sample_data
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
occasions_file_is_a_fifo)
  # A FIFO named zdarki.txt, with no writer: counted as a missing occasions file, not read.
  cp "$source_dir/data/imiona.txt" .
  mkfifo zdarki.txt
  started=$(date +%s%N)
  start
  box=$(window_named '^Error') || fail "no error message"
  echo "the message came after $((($(date +%s%N) - started) / 1000000)) ms"
  press_return_in "$box"
  expect_exit_zero
  [[ -p zdarki.txt ]] || fail "the FIFO was replaced"
  ;;
names_file_is_a_fifo)
  # A FIFO named imiona.txt, with no writer: read as empty, the window opens.
  cp "$source_dir/data/zdarki.txt" .
  mkfifo imiona.txt
  started=$(date +%s%N)
  start
  window_named '^Zdarki$' >/dev/null || fail "no window"
  echo "the window came after $((($(date +%s%N) - started) / 1000000)) ms"
  kill -0 "$program" || fail "the program ended"
  [[ -p imiona.txt ]] || fail "the FIFO was replaced"
  ;;
no_display)
  # No window system: one line that names the problem, and a non-zero exit status.
  status=0
  env -u DISPLAY -u WAYLAND_DISPLAY "$zdarki" --help 2>stderr || status=$?
  [[ $status -ne 0 && $status -lt 128 ]] || fail "exit status $status"
  [[ $(wc -l <stderr) -eq 1 ]] || fail "standard error: $(cat stderr)"
  grep -q 'no display' stderr || fail "standard error: $(cat stderr)"
  ;;
*)
  fail "unknown scenario"
  ;;
esac
echo "ok: $scenario"
