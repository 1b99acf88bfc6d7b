#!/usr/bin/env bash
# Whole-program runs of the window as the window manager shows it: the boxes above the
# window, the blinking icon of the minimised window, maximising without resizing by
# dragging, the titles of the boxes, Alt+K, and the desktop's text editor. Read from outside
# with xprop, xwininfo and wmctrl, as a person would see it.
# Usage: desktop.sh ZDARKI_BINARY SOURCE_DIR SCENARIO
source "$(dirname "$0")/common.sh"
copy_sample_data


# Prints the id of a visible window titled exactly $1 other than the main window $2; false
# when there is none.
other_window_titled() {
  xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | grep -vx "$2" | head -n 1 | grep .
}

# Waits for a new visible window titled exactly $1 other than the main window $2; prints its id.
box_titled() {
  wait_until "$window_wait_seconds" other_window_titled "$1" "$2" ||
    fail "no box titled \"$1\" within $waited s"
}

# The windows from the bottom of the stack to the top, as decimal ids.
stacking_order() {
  xprop -root _NET_CLIENT_LIST_STACKING | grep -o '0x[0-9a-f]*' | while read -r hex; do printf '%d\n' "$hex"; done
}

expect_above_and_active() {
  local box=$1 window=$2 order
  order=$(stacking_order | tr '\n' ' ')
  [[ " $order" =~ \ $window\ (.*\ )?$box\  ]] || fail "the box $box is not stacked above the window $window: $order"
  [[ $(active_window) == "$box" ]] || fail "the box is not active"
}

icon_of() {
  xprop -id "$1" _NET_WM_ICON | md5sum | cut -d' ' -f1
}

size_of() {
  xwininfo -id "$1" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }'
}

has_size() {
  [[ $(size_of "$1") == "$2" ]]
}

# Waits until the window has the size $2; fails with $3 otherwise.
expect_size() {
  wait_until "$window_wait_seconds" has_size "$1" "$2" || fail "$3: $(size_of "$1") after $waited s"
}

# Whether the recording editor was started $1 times.
files_edited() {
  [[ -f edited && $(wc -l <edited) -ge $1 ]]
}

minimised() {
  xprop -id "$1" _NET_WM_STATE | grep -q _NET_WM_STATE_HIDDEN
}

case $scenario in
browse_error_box_above_the_window)
  # A malformed line added while the program runs; a step of the scroll bar reads it.
  start
  window=$(main_window)
  printf '0000.1x.01 zepsuty\r\n' >>zdarki.txt
  xdotool key Tab Tab Down  # the list, the button, the scroll bar
  box=$(box_titled Zdarki "$window")
  expect_above_and_active "$box" "$window"
  xdotool key Return
  wait_until "$window_wait_seconds" not shown "$box" || fail "the box is still shown after $waited s"
  [[ $(active_window) == "$window" ]] || fail "the window is not active after the box"
  ;;
about_box_above_the_window_titled_information)
  start
  window=$(main_window)
  xdotool key alt+p Up Return  # "Autor", the last item
  box=$(box_titled Information "$window")
  expect_above_and_active "$box" "$window"
  [[ $(icon_of "$box") == $(icon_of "$window") ]] || fail "the box does not show the light bulb"
  ;;
search_boxes_titled_exactly)
  start
  window=$(main_window)
  xdotool key alt+s
  box=$(box_titled 'Wyszukiwanie imienin' "$window")
  expect_above_and_active "$box" "$window"
  [[ $(title_of "$box") == 'Wyszukiwanie imienin' ]] || fail "search title: $(title_of "$box")"
  xdotool key Return
  result=$(box_titled Information "$window")
  expect_above_and_active "$result" "$window"
  ;;
missing_file_box_titled_error_with_the_light_bulb)
  rm zdarki.txt
  start
  box=$(box_titled Error "")
  [[ $(title_of "$box") == Error ]] || fail "title: $(title_of "$box")"
  bulb=$(xprop -id "$box" _NET_WM_ICON | head -c 400)
  [[ -n $bulb && $bulb != *"not found"* ]] || fail "the box has no icon of its own"
  activate "$box"
  xdotool key Return
  expect_exit_zero
  ;;
icon_blinks_while_minimised)
  printf '#!/bin/sh\n' >editor.sh && chmod +x editor.sh
  export ZDARKI_EDITOR=$work/editor.sh
  start
  window=$(main_window)
  bulb=$(icon_of "$window")
  xdotool key alt+e z  # "&Zdarki.TXT": the editor, then the window minimised
  wait_until "$window_wait_seconds" minimised "$window" || fail "not minimised after $waited s"
  # Three seconds of samples: the icon changes every 400 ms, between two lamp pictures.
  samples=()
  for _ in $(seq 60); do samples+=("$(icon_of "$window")"); sleep 0.05; done
  pictures=$(printf '%s\n' "${samples[@]}" | sort -u | grep -vx "$bulb" | wc -l)
  changes=0
  for ((i = 1; i < ${#samples[@]}; i++)); do [[ ${samples[i]} != "${samples[i - 1]}" ]] && ((changes += 1)); done
  [[ $pictures -eq 2 ]] || fail "$pictures lamp pictures seen while minimised"
  ((changes >= 5)) || fail "the icon changed $changes times in three seconds"
  ;;
maximise_but_no_resizing_by_dragging)
  start
  window=$(main_window)
  [[ $(size_of "$window") == 630x448 ]] || fail "size at start: $(size_of "$window")"
  xprop -id "$window" _NET_WM_ALLOWED_ACTIONS | grep -q _NET_WM_ACTION_MAXIMIZE_VERT || fail "no maximise offered"
  wmctrl -i -r "$window" -b add,maximized_vert,maximized_horz
  wait_until "$window_wait_seconds" not has_size "$window" 630x448 || fail "not maximised after $waited s"
  sleep 1  # longer than the window waits before it takes back its size
  xprop -id "$window" _NET_WM_STATE | grep -q _NET_WM_STATE_MAXIMIZED_HORZ || fail "not maximised"
  read -r width height < <(size_of "$window" | tr x ' ')
  ((width > 630 && height > 448)) || fail "maximised at ${width}x$height"
  wmctrl -i -r "$window" -b remove,maximized_vert,maximized_horz
  expect_size "$window" 630x448 "restored"
  # A drag of the frame's bottom right corner: the window goes back to its size.
  read -r x y < <(xwininfo -id "$window" | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 } END { print x, y }')
  read -r _ right _ bottom < <(xprop -id "$window" _NET_FRAME_EXTENTS | grep -o '[0-9, ]*$' | tr -d ,)
  corner_x=$((x + 630 + right - 2)) corner_y=$((y + 448 + bottom - 2))
  xdotool mousemove "$corner_x" "$corner_y"
  sleep 0.2
  xdotool mousedown 1
  sleep 0.2
  xdotool mousemove $((corner_x + 30)) $((corner_y + 20))
  sleep 0.05
  xdotool mousemove $((corner_x + 60)) $((corner_y + 40))
  during=""
  for _ in $(seq 10); do during+=" $(size_of "$window")"; done
  xdotool mousemove $((corner_x + 120)) $((corner_y + 90)) sleep 0.2 mouseup 1
  printf '%s\n' $during | grep -qvx 630x448 || fail "the drag did not reach the frame's corner:$during"
  sleep 0.5
  expect_size "$window" 630x448 "after a drag of the corner"
  ;;
alt_k_ends_the_program) key_ends_the_program alt+k ;;
files_open_in_the_desktops_text_editor)
  # A recording program registered as the desktop's default for plain text.
  mkdir -p data/applications config
  printf '#!/bin/sh\nprintf "%%s\\n" "$@" >> "%s/edited"\n' "$work" >recorder.sh
  chmod +x recorder.sh
  printf '[Desktop Entry]\nType=Application\nName=Recorder\nExec=%s %%f\nMimeType=text/plain;\n' \
    "$work/recorder.sh" >data/applications/recorder.desktop
  printf '[Default Applications]\ntext/plain=recorder.desktop\n' >config/mimeapps.list
  export XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config
  unset ZDARKI_EDITOR
  start
  window=$(main_window)
  opened=0
  for keys in "alt+p Return" "alt+e z" "alt+e i"; do  # "ZDARKI.HLP", "Zdarki.TXT", "Imiona.TXT"
    activate "$window"
    xdotool key $keys
    opened=$((opened + 1))
    wait_until "$window_wait_seconds" files_edited "$opened" ||
      fail "the text editor got $(cat edited 2>/dev/null | tr '\n' ' ')after $waited s"
  done
  # The desktop's launcher hands the editor each file by its full path.
  [[ $(cat edited 2>/dev/null | tr '\n' ' ') == "$work/zdarki.hlp $work/zdarki.txt $work/imiona.txt " ]] ||
    fail "the text editor got: $(cat edited 2>/dev/null | tr '\n' ' ')"
  ;;
nothing_opens_the_file_says_so)
  # No ZDARKI_EDITOR, no application for plain text, no xdg-open on PATH.
  mkdir empty
  unset ZDARKI_EDITOR
  clock_at "2024-12-20 08:00:00"
  "${at_time[@]}" PATH="$work/empty" XDG_DATA_HOME="$work/empty" XDG_DATA_DIRS="$work/empty" \
    XDG_CONFIG_HOME="$work/empty" XDG_CONFIG_DIRS="$work/empty" "$zdarki" &
  program=$!
  window=$(main_window)
  xdotool key alt+e z
  box=$(box_titled Error "$window")
  expect_above_and_active "$box" "$window"
  xprop -id "$window" _NET_WM_STATE | grep -q _NET_WM_STATE_HIDDEN && fail "the window was minimised"
  activate "$box"
  xdotool key Return
  kill -0 "$program" || fail "the program ended"
  ;;
*)
  fail "unknown scenario"
  ;;
esac
echo "ok: $scenario"
