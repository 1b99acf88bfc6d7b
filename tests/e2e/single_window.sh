#!/usr/bin/env bash
# Whole-program runs of one window per data folder, on a session bus of its own: starts at
# the same moment for one folder give one window, and every other start ends with exit code
# 0; a later start brings the running window back from minimised and activates it; two
# folders give two windows; without a session bus every start keeps its window, as the
# program always did. Run inside dbus-run-session.
# Usage: single_window.sh ZDARKI_BINARY SOURCE_DIR SCENARIO
source "$(dirname "$0")/common.sh"

statuses=$(mktemp -d)
helpers=()
end_the_starts() {
  local pid window
  for window in $(xdotool search --all --onlyvisible --name '^Zdarki$' 2>/dev/null); do
    kill "$(xdotool getwindowpid "$window")" 2>/dev/null || true
  done
  for pid in "${helpers[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$statuses"
}
cleanup_hooks+=(end_the_starts)

# A data folder with the sample files.
data_folder() {
  mkdir -p "$1"
  (cd "$1" && copy_sample_data)
}

# Starts the program $1 times at the same moment in the folder $2; each start's exit code
# goes to a file of its own under $statuses/$2.
start_together() {
  local count=$1 folder=$2 n
  mkdir -p "$statuses/$folder"
  clock_at '2024-12-20 08:00:00'
  for n in $(seq "$count"); do
    (
      cd "$folder"
      status=0
      "${at_time[@]}" "$zdarki" || status=$?
      echo "$status" >"$statuses/$folder/$n"
    ) &
    helpers+=("$!")
  done
}

# Waits (60 s at most) until $1 starts in all have ended.
wait_for_ended() {
  for _ in $(seq 600); do
    (($(find "$statuses" -type f | wc -l) >= $1)) && return 0
    sleep 0.1
  done
  fail "$(find "$statuses" -type f | wc -l) starts ended, expected $1"
}

# Waits (30 s at most) until $1 windows named Zdarki are on the screen. Called once every
# start that is to end has ended, so that no further window can come.
expect_windows() {
  local shown=0
  for _ in $(seq 300); do
    shown=$( (xdotool search --all --onlyvisible --name '^Zdarki$' 2>/dev/null || true) | wc -l)
    [[ $shown -eq $1 ]] && return 0
    sleep 0.1
  done
  fail "$shown windows, expected $1"
}

expect_every_status_zero() {
  [[ $(cat "$statuses"/*/* | sort -u) == 0 ]] || fail "exit codes: $(cat "$statuses"/*/* | sort | uniq -c)"
}

# Whether the window manager shows the window $1 minimised (hidden).
minimised() {
  xprop -id "$1" _NET_WM_STATE | grep -q _NET_WM_STATE_HIDDEN
}

case $scenario in
two_starts_one_window | ten_starts_one_window)
  count=2
  [[ $scenario == ten_starts_one_window ]] && count=10
  data_folder dane
  start_together "$count" dane
  wait_for_ended $((count - 1))
  expect_windows 1
  [[ $(find "$statuses" -type f | wc -l) -eq $((count - 1)) ]] || fail "more than one start still runs"
  expect_every_status_zero
  ;;
a_later_start_brings_the_window_back)
  data_folder dane
  start_together 1 dane
  window=$(window_named '^Zdarki$')
  [[ -n $window ]] || fail "no window"
  xdotool windowminimize --sync "$window"
  minimised "$window" || fail "the window did not minimise"
  start_together 1 dane
  wait_for_ended 1
  expect_every_status_zero
  brought_back() {
    ! minimised "$1" && [[ $(active_window) == "$1" ]]
  }
  wait_until "$window_wait_seconds" brought_back "$window" ||
    fail "the window $(minimised "$window" && echo "stays minimised" || echo "is not active") after $waited s"
  expect_windows 1
  ;;
two_folders_two_windows)
  data_folder ala
  data_folder ola
  start_together 1 ala
  start_together 1 ola
  expect_windows 2
  ;;
no_session_bus_a_window_each)
  data_folder dane
  unset DBUS_SESSION_BUS_ADDRESS
  start_together 2 dane
  expect_windows 2
  ;;
*)
  fail "unknown scenario"
  ;;
esac
echo "PASS ($scenario)"
