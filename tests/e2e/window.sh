#!/usr/bin/env bash
# Whole-program runs of the window: the ways to end it and the editor command. The real
# binary in a temporary folder with the sample data, under an X server (tests/with-x-server), the
# date fixed with faketime.
# Usage: window.sh ZDARKI_BINARY SOURCE_DIR SCENARIO
source "$(dirname "$0")/common.sh"
copy_sample_data

case $scenario in
esc_in_the_list) key_ends_the_program Escape ;;
ctrl_f4) key_ends_the_program ctrl+F4 ;;
click_on_the_exit_button)
  start
  window=$(main_window)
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
  main_window >/dev/null
  xdotool key alt+e
  sleep 0.5
  xdotool key z
  wait_until "$window_wait_seconds" test -s edited || fail "the editor was not started after $waited s"
  [[ $(cat edited) == zdarki.txt ]] || fail "the editor got: $(cat edited)"
  kill -0 "$program" || fail "the program ended"
  ;;
*)
  fail "unknown scenario"
  ;;
esac
