# Sourced by the whole-program scripts, run on an X server that the scenarios of a script
# share (run_scenarios runs them one after the other). Expects $1 the zdarki binary, $2 the
# source folder, $3 the scenario; sets zdarki, source_dir, scenario and a fresh work folder
# as the current folder, removed at exit together with the program started last; starts a
# window manager (openbox), stopped at exit.
set -euo pipefail

zdarki=$(realpath "$1")
source_dir=$(realpath "$2")
scenario=$3

work=$(mktemp -d)
# The window manager's cache lives apart, so that the work folder holds only what the
# program and the scenario put there.
wm_cache=$(mktemp -d)
program=""
cleanup_hooks=()
cleanup() {
  local hook
  for hook in "${cleanup_hooks[@]}"; do "$hook"; done
  # Waited for, so that its window is gone before the next scenario on this X server.
  if [[ -n $program ]]; then
    kill "$program" 2>/dev/null || true
    wait "$program" 2>/dev/null || true
  fi
  rm -rf "$work" "$wm_cache"
}
trap cleanup EXIT
cd "$work"

# Stacking, activation, minimising, maximising and the icon of a minimised window exist
# only under a window manager: every scenario runs under one, as on a desktop.
window_manager=""
openbox_options=() # a scenario may give openbox a configuration of its own and start it again
stop_window_manager() {
  [[ -n $window_manager ]] && kill "$window_manager" 2>/dev/null
  wait "$window_manager" 2>/dev/null || true
}
# Starts openbox and waits until it manages the screen; true when it does. A window manager
# of an earlier scenario on the same X server leaves its mark on the root window when it
# ends: the mark is removed first, so that only this one's counts.
window_manager_started() {
  xprop -root -remove _NET_SUPPORTING_WM_CHECK
  XDG_CACHE_HOME=$wm_cache openbox --sm-disable "${openbox_options[@]}" 2>/dev/null &
  window_manager=$!
  for _ in $(seq 300); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    kill -0 "$window_manager" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}
# Openbox that ends at once is tried once more, saying whether the X server answered.
start_window_manager() {
  cleanup_hooks+=(stop_window_manager)
  window_manager_started && return 0
  echo "($scenario) the window manager ended; the X server on $DISPLAY $(xdpyinfo >/dev/null 2>&1 &&
    echo answers || echo does not answer); trying again" >&2
  stop_window_manager
  window_manager_started && return 0
  echo "FAIL ($scenario): the window manager did not start" >&2
  exit 1
}
start_window_manager

fail() {
  echo "FAIL ($scenario): $*" >&2
  exit 1
}

# The occasions file in the old program's format (Windows-1250, CR LF), so that the window
# runs read that format end to end; the names file as it is installed (UTF-8, LF).
copy_sample_data() {
  cp "$source_dir/data/zdarki-windows-1250.txt" zdarki.txt
  cp "$source_dir/data/imiona.txt" .
}

# faketime's library, preloaded directly rather than through the faketime command: $! is
# then the program itself, and no semaphore of the command's is left in /dev/shm by a program
# that is killed (a later command whose process number matches one left behind fails with
# "sem_open: File exists").
libfaketime=$(ls /usr/lib/*/faketime/libfaketime.so.1 | head -n 1)

# Sets `at_time` to the command prefix that runs a program at the local time $1, the clock
# running on from there.
clock_at() {
  at_time=(env "FAKETIME=@$1" "LD_PRELOAD=$libfaketime")
}

# Starts the program in the background at a fixed local time (FAKE_NOW, default
# 20 December 2024, 08:00); $program is its process.
start() {
  clock_at "${FAKE_NOW:-2024-12-20 08:00:00}"
  "${at_time[@]}" "$zdarki" "$@" &
  program=$!
}

# Gives a window the focus through the window manager, as a click on it would.
# The window manager may mark it active before the X server moves the keyboard focus to it:
# a key pressed in between goes elsewhere, so wait for the focus too (5 s at most).
activate() {
  xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus --sync "$1"
  for _ in $(seq 50); do
    [[ $(xdotool getwindowfocus 2>/dev/null) == "$1" ]] && return 0
    sleep 0.1
  done
}

# Waits for the program's window and activates it; prints the window's id.
main_window() {
  local id
  id=$(window_named '^Zdarki$')
  [[ -n $id ]] || fail "no window within $window_wait_seconds s"
  activate "$id"
  echo "$id"
}

# The id of the window the window manager holds active.
active_window() {
  printf '%d\n' "$(xprop -root _NET_ACTIVE_WINDOW | grep -o '0x[0-9a-f]*')"
}

# A window's title as the window manager shows it.
title_of() {
  xprop -id "$1" _NET_WM_NAME | sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p'
}

# The limits of the waits below: long enough for a sanitizer build on a 2-core machine
# busy with other work, and free when things go right, as each wait returns as soon as
# what it waits for holds.
window_wait_seconds=${ZDARKI_WINDOW_WAIT:-90}
exit_wait_seconds=${ZDARKI_EXIT_WAIT:-60}

# Waits until COMMAND succeeds, trying it again every 0.1 s, for LIMIT seconds at most; true
# when it did. Sets `waited` to the seconds it waited, for the message of a failure.
# Usage: wait_until LIMIT COMMAND [ARGUMENT...]
wait_until() {
  local limit=$1 started=$SECONDS
  shift
  until "$@"; do
    waited=$((SECONDS - started))
    ((waited < limit)) || return 1
    sleep 0.1
  done
  waited=$((SECONDS - started))
}

# Whether the window $1 is shown.
shown() {
  xdotool search --onlyvisible --name '' 2>/dev/null | grep -qx "$1"
}

# Succeeds when COMMAND fails: `wait_until LIMIT not COMMAND...` waits until it fails.
not() {
  ! "$@"
}

# Waits for a visible window whose title matches; prints its id. When none came within the
# limit it fails, saying on standard error how long it waited, whether the program still
# runs and which windows were shown: a failure that names its cause.
window_named() {
  local found started=$SECONDS
  found=$(timeout "$window_wait_seconds" xdotool search --sync --onlyvisible --name "$1" 2>/dev/null | head -n 1) || true
  if [[ -z $found ]]; then
    echo "no window named '$1' after $((SECONDS - started)) s; the program" \
      "$( [[ -n ${program:-} ]] && kill -0 "$program" 2>/dev/null && echo runs || echo "is not running")," \
      "windows shown: $(xdotool search --onlyvisible --name '' getwindowname %@ 2>/dev/null | tr '\n' '|')" >&2
    return 1
  fi
  printf '%s\n' "$found"
}

# Waits for the program to end; fails unless it ends with exit code 0 within the limit.
expect_exit_zero() {
  local status=0 started=$SECONDS
  for _ in $(seq $((exit_wait_seconds * 10))); do
    kill -0 "$program" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$program" 2>/dev/null && fail "still running after $((SECONDS - started)) s"
  wait "$program" || status=$?
  program=""
  [[ $status -eq 0 ]] || fail "exit code $status"
}

# Starts the program, presses KEY in its window and expects it to end with exit code 0.
key_ends_the_program() {
  start
  main_window >/dev/null
  xdotool key "$1"
  expect_exit_zero
}
