#!/usr/bin/env bash
# Whole-program run of the window following its files: the real binary in a temporary
# folder, under an X server, the date fixed with faketime. The sheet changes on screen
# when zdarki.txt is written, with no browse step; a burst of writes that breaks the file
# gives one error box, as one browse step would.
# Usage: file_watch.sh ZDARKI_BINARY SOURCE_DIR SCENARIO
source "$(dirname "$0")/common.sh"

# The window as a person sees it, as a picture file.
picture_of() {
  import -window "$1" "$2"
}

pictures_differ() {
  local pixels
  pixels=$(compare -metric AE "$1" "$2" null: 2>&1) || true
  [[ $pixels != 0 ]]
}

visible_boxes_and_windows() {
  xdotool search --onlyvisible --name '^Zdarki$' 2>/dev/null | wc -l
}

case $scenario in
an_edited_file_shows_and_a_burst_refreshes_once)
  # Nothing urgent, so nothing blinks: the picture changes only when the sheet does.
  printf '30\r\n0000.12.24 Wigilia\r\n' >zdarki.txt
  cp "$source_dir/data/imiona.txt" .
  start
  window=$(window_named '^Zdarki$')
  [[ -n $window ]] || fail "no window"
  activate "$window"  # the window follows its files from its first activation
  sleep 1
  picture_of "$window" before.png
  sleep 1
  picture_of "$window" still.png
  pictures_differ before.png still.png && fail "the window changes by itself"

  printf '0000.12.22 Urodziny Kasi\r\n' >>zdarki.txt
  sleep 1.5
  picture_of "$window" after.png
  pictures_differ before.png after.png || fail "the written line does not show"

  # Five writes in a row, each with a line the window stops at: one error box.
  for n in 1 2 3 4 5; do
    printf '0000.1x.0%s zepsuta\r\n' "$n" >>zdarki.txt
    sleep 0.02
  done
  sleep 1.5
  [[ $(visible_boxes_and_windows) -eq 2 ]] || fail "$(visible_boxes_and_windows) windows, expected the window and one box"
  box=$(xdotool search --onlyvisible --name '^Zdarki$' | grep -v "^$window\$" | head -n 1)
  activate "$box"
  xdotool key Return
  sleep 1.5
  [[ $(visible_boxes_and_windows) -eq 1 ]] || fail "another box after the first was closed"
  kill -0 "$program" || fail "the program ended"
  ;;
*)
  fail "unknown scenario"
  ;;
esac
