#!/usr/bin/env bash
# Whole-program runs of the once-a-day gate: the real binary in a temporary folder holding
# copies of the bundled occasions and names files, the date fixed with faketime.
# Run under an X server (tests/with-x-server).
# Usage: once_a_day_gate.sh ZDARKI_BINARY SOURCE_DIR SCENARIO
source "$(dirname "$0")/common.sh"
copy_sample_data

started=() # the programs started
helpers=()
end_started_programs() {
  local pid
  for pid in "${started[@]}"; do end_program "$pid"; done
  for pid in "${helpers[@]}"; do kill "$pid" 2>/dev/null || true; done
}
cleanup_hooks+=(end_started_programs)

# Days since 30 December 1899, the count the state file stores.
day_count() {
  echo $((($(date -u -d "$1" +%s) - $(date -u -d 1899-12-30 +%s)) / 86400))
}

# The bytes the program records for a day.
write_expected_state() {
  printf '%05d\r\nsystemowa data ostatniego uruchomienia ZDARKI.EXE\r\n' "$(day_count "$1")" >"$2"
}

# Starts the program at a local time and waits for its window to be shown; then ends it.
# A window that never comes fails through the timeout (the program may have ended).
expect_window() {
  local when=$1
  shift
  clock_at "$when"
  "${at_time[@]}" "$zdarki" "$@" &
  local pid=$!
  started+=("$pid")
  # This program's window: the window of one ended just before may still be on the screen.
  timeout "$window_wait_seconds" xdotool search --sync --all --onlyvisible --pid "$pid" --name '^Zdarki$' >/dev/null ||
    fail "no window at $when for: $*"
  end_program "$pid"
}

end_program() {
  kill "$1" 2>/dev/null || true
  wait "$1" || true
}

# Runs the program at a local time and expects it to end by itself with exit code 0:
# a shown window would keep it running until the timeout ends it (exit code 124).
expect_silent_end() {
  local when=$1
  shift
  local status=0
  clock_at "$when"
  timeout 30 "${at_time[@]}" "$zdarki" "$@" || status=$?
  [[ $status -eq 0 ]] || fail "exit code $status at $when for: $*"
}

expect_same() {
  cmp "$1" "$2" || fail "$2 differs from $1"
}

case $scenario in
first_start_of_the_day)
  expect_window '2024-12-20 08:00:00' stan
  write_expected_state 2024-12-20 expected
  expect_same expected stan
  [[ ! -e STAN ]] || fail "the upper-cased name was created"
  ;;
second_start_the_same_day)
  expect_window '2024-12-20 08:00:00' stan
  cp stan before
  expect_silent_end '2024-12-20 17:30:00' stan
  expect_same before stan
  expect_silent_end '2024-12-20 23:59:00' /O stan
  expect_same before stan
  ;;
next_day)
  expect_window '2024-12-20 08:00:00' stan
  expect_window '2024-12-21 00:00:05' stan
  write_expected_state 2024-12-21 expected
  expect_same expected stan
  ;;
silent_mode_nothing_due)
  printf '0\r\n' >zdarki.txt
  expect_silent_end '2024-12-20 08:00:00' /O stan
  write_expected_state 2024-12-20 expected
  expect_same expected stan
  # Occasions due later the same day do not open the gate again.
  cp "$source_dir/data/zdarki.txt" .
  expect_silent_end '2024-12-20 12:00:00' /O stan
  expect_same expected stan
  ;;
silent_mode_without_a_name)
  printf '0\r\n' >zdarki.txt
  before=$(ls -A)
  # Standard input stays open and silent: reading it would hang until the timeout.
  exec 3< <(sleep 120 2>/dev/null)
  helpers+=("$!")
  expect_silent_end '2024-12-20 08:00:00' /O <&3
  [[ $(ls -A) == "$before" ]] || fail "files changed: $(ls -A)"
  ;;
occasions_file_named_as_state_file)
  expect_window '2024-12-20 08:00:00' zdarki.txt
  expect_same "$source_dir/data/zdarki-windows-1250.txt" zdarki.txt
  expect_window '2024-12-20 09:00:00' zdarki.txt
  expect_same "$source_dir/data/zdarki-windows-1250.txt" zdarki.txt
  ;;
twenty_simultaneous_starts)
  # Started at the same moment with the same missing state file: one start opens the
  # window, every other one waits at the gate for it, finds today recorded and ends with
  # exit code 0. Each start's exit code goes to a folder of its own, beside the work folder.
  statuses=$(mktemp -d)
  shown=() # the programs that showed a window: no children of this shell
  end_shown_and_remove_statuses() {
    local pid
    for pid in "${shown[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$statuses"
  }
  cleanup_hooks+=(end_shown_and_remove_statuses)
  clock_at '2024-12-20 08:00:00'
  for start in $(seq 20); do
    (
      status=0
      "${at_time[@]}" "$zdarki" stan || status=$?
      echo "$status" >"$statuses/$start"
    ) &
    helpers+=("$!")
  done
  # Nineteen end by themselves; the twentieth keeps its window until it is ended.
  for _ in $(seq 600); do
    (($(ls "$statuses" | wc -l) >= 19)) && break
    sleep 0.1
  done
  ended=$(ls "$statuses" | wc -l)
  windows=$(timeout "$window_wait_seconds" xdotool search --sync --all --onlyvisible --name '^Zdarki$')
  for window in $windows; do shown+=("$(xdotool getwindowpid "$window")"); done
  [[ $(wc -w <<<"$windows") -eq 1 ]] || fail "$(wc -w <<<"$windows") windows"
  [[ $ended -eq 19 ]] || fail "$ended starts ended by themselves"
  [[ $(cat "$statuses"/* | sort -u) == 0 ]] || fail "exit codes: $(cat "$statuses"/* | sort | uniq -c)"
  write_expected_state 2024-12-20 expected
  expect_same expected stan
  [[ $(ls -A | sort | tr '\n' ' ') == "expected imiona.txt stan zdarki.txt " ]] || fail "files: $(ls -A)"
  ;;
*)
  fail "unknown scenario"
  ;;
esac
echo "PASS ($scenario)"
