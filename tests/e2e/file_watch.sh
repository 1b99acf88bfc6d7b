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

# At least $1 boxes and windows are shown.
boxes_shown() {
  [[ $(visible_boxes_and_windows) -ge $1 ]]
}

# The window's picture is the picture $2 (as `picture_of` took it, into now.png).
picture_is() {
  picture_of "$1" now.png && ! pictures_differ now.png "$2"
}

# The window's picture is no longer the picture $2 (as it took it, into now.png).
picture_is_not() {
  picture_of "$1" now.png && pictures_differ now.png "$2"
}

# The window's picture is the same twice in a row: the window has drawn what it shows.
picture_stands_still() {
  picture_of "$1" first.png && picture_of "$1" now.png && ! pictures_differ first.png now.png
}

# Whether the program watches the file $1 as it is now: the kernel lists the file's inode
# among the program's inotify watches (the window follows its files from its first refresh).
watches() {
  local inode
  inode=$(stat -c %i "$1" 2>/dev/null) || return 1
  grep -qs "^inotify wd:[0-9]* ino:$(printf '%x' "$inode") " /proc/"$program"/fdinfo/*
}

# The window acts on a change of its files once they have stood still for its quiet time
# (1 s), or for its broken time (2 s) when the file then reads as broken: once the files
# have stood still for that and the time a busy machine takes to read them and draw the
# sheet or a box, the window has done all that their last change asks.
settled_nanoseconds=4000000000

# The time now, for `wait_until_settled`.
now() {
  date +%s%N
}

# Waits until the files have stood still for the settled time since the last write, made at
# the time $1 (of `now`).
wait_until_settled() {
  local left=$(($1 + settled_nanoseconds - $(now)))
  ((left <= 0)) || sleep "$((left / 1000000000)).$(printf '%09d' $((left % 1000000000)))"
}

# Waits until the window's picture differs from the picture $2 and then stands still; keeps
# it as $3. True when it changed.
picture_changes() {
  wait_until "$window_wait_seconds" picture_is_not "$1" "$2" || return 1
  wait_until "$window_wait_seconds" picture_stands_still "$1" || return 1
  cp now.png "$3"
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
  [[ -n $window ]] || fail "no window within $window_wait_seconds s"
  activate "$window"
  wait_until "$window_wait_seconds" watches zdarki.txt ||
    fail "the program does not watch zdarki.txt after $waited s"
  wait_until "$window_wait_seconds" picture_stands_still "$window" ||
    fail "the window's picture still changes after $waited s"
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
  sleep 1 # nothing happens: a second to see that nothing changes
  picture_of "$window" still.png
  pictures_differ before.png still.png && fail "the window changes by itself"

  printf '0000.12.22 Urodziny Kasi\r\n' >>zdarki.txt
  wait_until "$window_wait_seconds" picture_is_not "$window" before.png ||
    fail "the written line does not show after $waited s"

  # Five writes in a row, each with a line the window stops at: one error box.
  for n in 1 2 3 4 5; do
    printf '0000.1x.0%s zepsuta\r\n' "$n" >>zdarki.txt
    sleep 0.02
  done
  # The box comes once the file has stood still for the broken wait; a second box would
  # come at once after it.
  wait_until "$window_wait_seconds" boxes_shown 2 || fail "no box after $waited s"
  sleep 1
  [[ $(visible_boxes_and_windows) -eq 2 ]] || fail "$(visible_boxes_and_windows) windows, expected the window and one box"
  box=$(xdotool search --onlyvisible --name '^Zdarki$' | grep -v "^$window\$" | head -n 1 || true)
  [[ -n $box ]] || fail "the box is gone before it was closed"
  activate "$box"
  xdotool key Return
  sleep 3 # a second box would come within the quiet time after the first was closed
  [[ $(visible_boxes_and_windows) -eq 1 ]] || fail "another box after the first was closed"
  kill -0 "$program" || fail "the program ended"
  ;;
in_place | renamed_over | emptied_paused_written | in_pieces | deleted | deleted_and_written_anew)
  # The pictures of the sheet after and before, each as a refresh of this run's window shows it.
  start_following "$before"
  picture_of "$window" before.png
  printf '%s' "$after" >zdarki.txt
  picture_changes "$window" before.png after.png ||
    fail "the content after does not show after $waited s"
  printf '%s' "$before" >zdarki.txt
  picture_changes "$window" after.png before.png ||
    fail "the content before does not show after $waited s"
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
  written=$(now)
  wait_until "$window_wait_seconds" picture_is "$window" expected.png ||
    fail "the sheet does not show the file's content after, $waited s after it was written"
  wait_until_settled "$written"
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
