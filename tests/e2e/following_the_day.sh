#!/usr/bin/env bash
# Whole-program runs of the window following the calendar day, read over the accessibility
# bus as a screen reader reads it, with faketime's clock running: past midnight the date and
# the rows show the new day, browsing keeps the shown date, and a jump of the clock by two
# days (a resume from suspend) shows the new today. Under openbox that gives a new window no
# focus, the rows still blink and the window still follows its file. Run inside
# dbus-run-session.
# Usage: following_the_day.sh ZDARKI_BINARY SOURCE_DIR SCENARIO
source "$(dirname "$0")/common.sh"

/usr/libexec/at-spi-bus-launcher --launch-immediately &
bus_launcher=$!
stop_bus_launcher() { kill "$bus_launcher" 2>/dev/null || true; }
cleanup_hooks+=(stop_bus_launcher)
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

# Two occasions: tomorrow and the day after, as seen on Friday 20 December 2024.
printf '30\r\n0000.12.21 Jutro\r\n0000.12.22 Pojutrze\r\n' >zdarki.txt
cp "$source_dir/data/imiona.txt" .

read_tree() { /usr/bin/python3 "$source_dir/tests/e2e/read_accessibility_tree.py" "$@" >tree.txt || fail "no tree"; }

# Waits, at most $1 seconds, until the window read over the bus shows every line given (each
# a fixed piece of one line of the tree); prints the seconds it took. False when it does not.
tree_shows() {
  local limit=$1 started=$SECONDS line missing
  shift
  while :; do
    read_tree
    missing=""
    for line in "$@"; do
      grep -qF -- "$line" tree.txt || { missing=$line; break; }
    done
    [[ -z $missing ]] && { echo $((SECONDS - started)); return 0; }
    ((SECONDS - started < limit)) || { echo "not shown: $missing" >&2; return 1; }
    sleep 0.2
  done
}

expect_shown() {
  local limit=$1 took
  shift
  took=$(tree_shows "$limit" "$@") || fail "not shown within $limit s:"$'\n'"$(cat tree.txt)"
  echo "($scenario) shown after $took s"
}

case $scenario in
midnight_shows_the_new_day)
  FAKE_NOW='2024-12-20 23:59:50' start
  expect_shown 30 "description='piątek, 20 grudnia 2024' value=0" "01 dni,sobota,21 grudnia,Jutro"
  # A screen reader is told of the new date and the list's new rows as it is of any refresh.
  /usr/bin/python3 "$source_dir/tests/e2e/accessible_events.py" 40 "accessible-name label name='21 grudnia 2024'" \
    "accessible-description tree name='Zdarki w ciągu najbliższych 30 dni:'" >events.txt ||
    fail "$(cat events.txt)"
  cat events.txt
  # Midnight comes within 10 s; the window looks at the date every 2 s.
  expect_shown 40 "description='sobota, 21 grudnia 2024' value=0" "00 dni,sobota,21 grudnia,Jutro" \
    "01 dni,niedziela,22 grudnia,Pojutrze"
  ;;
browsing_at_midnight_keeps_the_shown_date)
  FAKE_NOW='2024-12-20 23:59:45' start
  expect_shown 30 "description='piątek, 20 grudnia 2024' value=0"
  read_tree --browse 2
  grep -qF "description='niedziela, 22 grudnia 2024' value=2" tree.txt || fail "no browse step: $(cat tree.txt)"
  expect_shown 40 "description='niedziela, 22 grudnia 2024' value=1"
  ;;
a_jump_of_two_days_shows_the_new_today)
  # The clock is read from a file on every look, as after a suspend the clock jumps on. The
  # timers keep the machine's own steady clock, as they do across a suspend.
  echo '@2024-12-20 10:00:00' >clock
  env FAKETIME_TIMESTAMP_FILE="$work/clock" FAKETIME_NO_CACHE=1 FAKETIME_DONT_FAKE_MONOTONIC=1 \
    LD_PRELOAD="$libfaketime" "$zdarki" &
  program=$!
  expect_shown 30 "description='piątek, 20 grudnia 2024' value=0"
  echo '@2024-12-22 10:00:00' >clock
  expect_shown 40 "description='niedziela, 22 grudnia 2024' value=0" "00 dni,niedziela,22 grudnia,Pojutrze"
  ;;
unfocused_window_blinks_and_follows_its_file)
  # Openbox as focus-stealing prevention leaves a window at login: shown, never focused.
  printf '<openbox_config xmlns="http://openbox.org/3.4/rc"><focus><focusNew>no</focusNew></focus></openbox_config>\n' >rc.xml
  stop_window_manager
  openbox_options=(--config-file "$work/rc.xml")
  window_manager_started || fail "openbox did not start with focusNew=no"
  # At login another window holds the focus; with none, openbox may hand the new window the
  # focus all the same, more often the slower the machine.
  xmessage -name holder -geometry +0+0 "another window" &
  holder=$!
  stop_holder() { kill "$holder" 2>/dev/null || true; }
  cleanup_hooks+=(stop_holder)
  holder_window=$(window_named '^xmessage$|^holder$|another window') || fail "no window to hold the focus"
  activate "$holder_window"
  # A start where openbox focused the new window all the same tests nothing here, and is
  # made again (five times at most).
  for attempt in 1 2 3 4 5; do
    printf '30\r\n0000.12.21 Jutro !!!\r\n' >zdarki.txt
    start
    printf '0000.12.23 Dopisane od razu\r\n' >>zdarki.txt # while the window starts
    window=$(window_named '^Zdarki$')
    [[ -n $window ]] || fail "no window"
    expect_shown 30 "01 dni,sobota,21 grudnia,Jutro !!!" "03 dni,poniedziałek,23 grudnia,Dopisane od razu"
    [[ $(active_window) == "$window" ]] || break
    [[ $attempt -lt 5 ]] || fail "the window manager gave the window the focus at each of 5 starts"
    echo "($scenario) openbox focused the window: started again" >&2
    kill "$program"
    wait "$program" 2>/dev/null || true
    program=""
    activate "$holder_window"
  done
  # The urgent row blinks: its picture changes every 400 ms without a click.
  import -window "$window" first.png
  differs_from_first() {
    import -window "$window" now.png && [[ $(compare -metric AE first.png now.png null: 2>&1) != 0 ]]
  }
  wait_until "$window_wait_seconds" differs_from_first || fail "the urgent row does not blink after $waited s"
  printf '0000.12.24 Dopisane potem\r\n' >>zdarki.txt
  expect_shown 30 "04 dni,wtorek,24 grudnia,Dopisane potem"
  [[ $(active_window) != "$window" ]] || fail "the window got the focus"
  ;;
*)
  fail "unknown scenario"
  ;;
esac
echo "PASS ($scenario)"
