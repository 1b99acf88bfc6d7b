#!/usr/bin/env bash
# Whole-program run of the window following its files: the real binary in a temporary
# folder, under an X server, the date fixed with faketime. The sheet changes on screen
# when zdarki.txt is written, with no browse step; a burst of writes that breaks the file
# gives one error box, as one browse step would. Each kind of writer (in place, renamed
# over, emptied and written after a pause, in pieces, deleted, deleted and written anew)
# takes the sheet from the file's content before to its content after, with nothing else
# on screen in between and no box.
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

# Waits (30 s at most) until the window's picture differs from the picture $2, then until it
# stands still for 3 s (longer than the broken wait); keeps it as $3. True when it changed.
picture_changes() {
  local changed=false
  for _ in $(seq 150); do
    picture_of "$1" "$3"
    pictures_differ "$3" "$2" && { changed=true; break; }
    sleep 0.2
  done
  $changed || return 1
  sleep 3
  picture_of "$1" "$3"
}

# Waits (30 s at most) until the window's picture is the picture $2; true when it is.
picture_becomes() {
  for _ in $(seq 150); do
    picture_of "$1" now.png
    pictures_differ now.png "$2" || return 0
    sleep 0.2
  done
  return 1
}

before=$'30\r\n0000.12.24 Wigilia\r\n'
after=$'30\r\n0000.12.22 Urodziny Kasi\r\n0000.12.24 Wigilia\r\n0000.12.25 Święta Bożego Narodzenia\r\n0000.12.26 Drugi dzień Świąt\r\n0000.12.31 Sylwester\r\n'

# Starts the program on an occasions file with the content $1 and activates its window
# ($window): the window follows its files from its first activation.
start_following() {
  printf '%s' "$1" >zdarki.txt
  cp "$source_dir/data/imiona.txt" .
  start
  window=$(window_named '^Zdarki$')
  [[ -n $window ]] || fail "no window"
  activate "$window"
  sleep 1
}

# Writes the content after as the scenario's writer does.
write_as() {
  case $1 in
  in_place) printf '%s' "$after" >zdarki.txt ;;
  renamed_over) printf '%s' "$after" >.zdarki.txt.tmp && mv .zdarki.txt.tmp zdarki.txt ;;
  emptied_paused_written) : >zdarki.txt && sleep 0.5 && printf '%s' "$after" >zdarki.txt ;;
  in_pieces)  # eight pieces 250 ms apart, cut wherever they fall (inside a character too)
    : >zdarki.txt
    local size=$(( ($(printf '%s' "$after" | wc -c) + 7) / 8 )) piece
    for piece in 0 1 2 3 4 5 6 7; do
      printf '%s' "$after" | tail -c +$((piece * size + 1)) | head -c "$size" >>zdarki.txt
      sleep 0.25
    done
    ;;
  deleted) rm zdarki.txt ;;
  deleted_and_written_anew) rm zdarki.txt && sleep 0.2 && printf '%s' "$after" >zdarki.txt ;;
  esac
}

case $scenario in
an_edited_file_shows_and_a_burst_refreshes_once)
  # Nothing urgent, so nothing blinks: the picture changes only when the sheet does.
  start_following "$before"
  picture_of "$window" before.png
  sleep 1
  picture_of "$window" still.png
  pictures_differ before.png still.png && fail "the window changes by itself"

  printf '0000.12.22 Urodziny Kasi\r\n' >>zdarki.txt
  for _ in $(seq 150); do
    picture_of "$window" after.png
    pictures_differ before.png after.png && break
    sleep 0.2
  done
  pictures_differ before.png after.png || fail "the written line does not show"

  # Five writes in a row, each with a line the window stops at: one error box.
  for n in 1 2 3 4 5; do
    printf '0000.1x.0%s zepsuta\r\n' "$n" >>zdarki.txt
    sleep 0.02
  done
  # The box comes once the file has stood still for the broken wait.
  for _ in $(seq 150); do
    [[ $(visible_boxes_and_windows) -ge 2 ]] && break
    sleep 0.2
  done
  sleep 1
  [[ $(visible_boxes_and_windows) -eq 2 ]] || fail "$(visible_boxes_and_windows) windows, expected the window and one box"
  box=$(xdotool search --onlyvisible --name '^Zdarki$' | grep -v "^$window\$" | head -n 1 || true)
  [[ -n $box ]] || fail "the box is gone before it was closed"
  activate "$box"
  xdotool key Return
  sleep 3
  [[ $(visible_boxes_and_windows) -eq 1 ]] || fail "another box after the first was closed"
  kill -0 "$program" || fail "the program ended"
  ;;
in_place | renamed_over | emptied_paused_written | in_pieces | deleted | deleted_and_written_anew)
  # The pictures of the sheet after and before, each as a refresh of this run's window shows it.
  start_following "$before"
  picture_of "$window" before.png
  printf '%s' "$after" >zdarki.txt
  picture_changes "$window" before.png after.png || fail "the content after does not show"
  printf '%s' "$before" >zdarki.txt
  picture_changes "$window" after.png before.png || fail "the content before does not show"
  [[ $scenario == deleted ]] && cp before.png expected.png || cp after.png expected.png

  # While the writer writes and the window settles: every picture is the sheet before or
  # the sheet after, and no box comes up.
  : >seen
  (
    while [[ -d $work && ! -e stop ]]; do
      picture_of "$window" watching.png 2>/dev/null || continue
      if pictures_differ watching.png before.png && pictures_differ watching.png after.png; then
        cp watching.png "between-$(date +%s%N).png"
        echo between >>seen
      fi
      [[ $(visible_boxes_and_windows) -gt 1 ]] && echo box >>seen
      sleep 0.1
    done
  ) &
  watcher=$!
  stop_watching() { kill "$watcher" 2>/dev/null || true; }
  cleanup_hooks+=(stop_watching)
  write_as "$scenario"
  picture_becomes "$window" expected.png || fail "the sheet does not show the file's content after"
  sleep 3  # longer than the broken wait after the last change
  touch stop
  wait "$watcher"
  picture_of "$window" last.png
  pictures_differ last.png expected.png && fail "the sheet changed again"
  grep -q box seen && fail "a box came up"
  grep -q between seen && fail "the sheet showed something between the content before and after"
  kill -0 "$program" || fail "the program ended"
  ;;
*)
  fail "unknown scenario"
  ;;
esac
