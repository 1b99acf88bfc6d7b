#!/usr/bin/env bash
# The launcher of the menu and autostart entries, installed into a temporary prefix and run
# with a fresh home under an X server (tests/with-x-server), the date fixed with faketime: the
# first start fills the data folder with the samples, a user's own files are never
# replaced, and the login start shows the sheet once a day.
# Usage: launcher.sh BUILD_FOLDER SOURCE_DIR SCENARIO
build=$(realpath "$1")
source "$(dirname "$0")/../../tests/e2e/common.sh" "$build/program/zdarki" "$2" "$3"

cmake --install "$build" --prefix "$work/prefix" >/dev/null
zdarki=$work/prefix/bin/zdarki-launch
samples=$work/prefix/share/zdarki
export HOME=$work/home XDG_DATA_HOME=$work/data XDG_STATE_HOME=$work/state
mkdir -p "$HOME"
data_dir=$XDG_DATA_HOME/zdarki

# Puts a notify-send first on PATH that writes each notification's text to the file $1.
notifications_to() {
  mkdir -p "$work/stubs"
  printf '#!/bin/sh\nfor last; do :; done\nprintf "%%s\\n" "$last" >>"%s"\n' "$1" >"$work/stubs/notify-send"
  chmod 755 "$work/stubs/notify-send"
  : >"$1"
  export PATH=$work/stubs:$PATH
}

# Waits for the window, checks that the program runs in the data folder, ends it with Esc.
expect_window_in_data_folder() {
  local id
  id=$(window_named '^Zdarki$')
  [[ -n $id ]] || fail "no window"
  [[ $(readlink "/proc/$program/cwd") == "$data_dir" ]] || fail "not started in $data_dir"
  xdotool windowfocus --sync "$id"
  xdotool key Escape
  expect_exit_zero
}

case $scenario in
first_start_copies_the_samples)
  start
  expect_window_in_data_folder
  for file in zdarki.txt imiona.txt swieta.txt zdarki.hlp; do
    cmp "$samples/$file" "$data_dir/$file" || fail "$file is not the sample"
    [[ -w $data_dir/$file ]] || fail "the user cannot edit $file"
  done
  ;;
user_files_are_kept)
  mkdir -p "$data_dir"
  printf '30 dni naprzod\r\n0000.12.24 Moja Wigilia !!!\r\n' >"$data_dir/zdarki.txt"
  printf '12 20 Moich,\r\n' >"$data_dir/imiona.txt"
  cp "$data_dir/zdarki.txt" own-occasions
  cp "$data_dir/imiona.txt" own-names
  start
  expect_window_in_data_folder
  cmp own-occasions "$data_dir/zdarki.txt" || fail "the occasions file was replaced"
  cmp own-names "$data_dir/imiona.txt" || fail "the names file was replaced"
  cmp "$samples/zdarki.hlp" "$data_dir/zdarki.hlp" || fail "the missing help file was not copied"
  # A folder from before the holidays file was bundled gets it beside the user's own two.
  cmp "$samples/swieta.txt" "$data_dir/swieta.txt" || fail "the missing holidays file was not copied"
  ;;
login_once_a_day)
  start --login
  expect_window_in_data_folder
  state_file=$XDG_STATE_HOME/zdarki/zdarki.dat
  # 20 December 2024 is day 45646 counted from 30 December 1899.
  printf '45646\r\nsystemowa data ostatniego uruchomienia ZDARKI.EXE\r\n' >expected
  cmp expected "$state_file" || fail "the state file does not record the day"
  # A second login the same day ends at the gate, before any window.
  FAKE_NOW='2024-12-20 17:00:00' start --login
  expect_exit_zero
  ;;
sheet_reads_the_launchers_folder)
  # The launcher (sh) and zdarki-sheet (C++) each work the data folder out; started from a
  # folder without zdarki.txt, zdarki-sheet must read the files the launcher's window read,
  # with XDG_DATA_HOME set, empty and unset.
  mkdir -p elsewhere
  for variant in set empty unset; do
    case $variant in
    set) export XDG_DATA_HOME=$work/data data_dir=$work/data/zdarki ;;
    empty) export XDG_DATA_HOME= data_dir=$HOME/.local/share/zdarki ;;
    unset) unset XDG_DATA_HOME; data_dir=$HOME/.local/share/zdarki ;;
    esac
    mkdir -p "$data_dir"
    printf '30 dni naprzod\r\n0000.12.24 Wigilia %s\r\n' "$variant" >"$data_dir/zdarki.txt"
    start
    expect_window_in_data_folder
    (cd elsewhere && "$work/prefix/bin/zdarki-sheet" --date 2024-12-20) >sheet || fail "zdarki-sheet failed ($variant)"
    grep -q "Wigilia $variant" sheet || fail "zdarki-sheet read another folder than the launcher ($variant)"
  done
  ;;
zdarki_txt_is_a_dangling_link)
  # The user's occasions file lives on a stick that is not mounted: the link stays as it is,
  # the launcher says nothing, and the window says which file it misses.
  mkdir -p "$data_dir"
  ln -s "$work/stick/zdarki.txt" "$data_dir/zdarki.txt"
  notifications_to "$work/notifications"
  start
  box=$(window_named '^Error$')
  [[ -n $box ]] || fail "no box about the missing file"
  [[ $(readlink "$data_dir/zdarki.txt") == "$work/stick/zdarki.txt" ]] || fail "the link was changed"
  cmp "$samples/imiona.txt" "$data_dir/imiona.txt" || fail "the names file was not copied"
  activate "$box"
  xdotool key Return
  expect_exit_zero
  [[ ! -s $work/notifications ]] || fail "told: $(cat "$work/notifications")"
  ;;
failures_are_told)
  # What keeps the launcher from its work reaches the person as a notification: a sample it
  # cannot read (the window still starts) and a data folder it cannot make (no window).
  notifications_to "$work/notifications"
  chmod 000 "$samples/zdarki.hlp"
  chmod 755 "$work"
  setpriv_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
  chown -R nobody "$HOME" "$work/notifications"
  mkdir -p "$XDG_DATA_HOME" && chown nobody "$XDG_DATA_HOME"
  "${setpriv_user[@]}" env "FAKETIME=@2024-12-20 08:00:00" "LD_PRELOAD=$libfaketime" "$zdarki" &
  program=$!
  expect_window_in_data_folder
  [[ ! -e $data_dir/zdarki.hlp ]] || fail "an unreadable sample left a file behind"
  grep -qF "Nie można skopiować pliku $samples/zdarki.hlp do $data_dir" "$work/notifications" ||
    fail "the unreadable sample was not told: $(cat "$work/notifications")"
  : >"$work/notifications"
  status=0
  XDG_DATA_HOME=/proc/no-such-folder "$zdarki" 2>/dev/null || status=$?
  [[ $status -ne 0 ]] || fail "the launcher ended with 0 without its data folder"
  grep -qF "Nie można utworzyć folderu z danymi: /proc/no-such-folder/zdarki" "$work/notifications" ||
    fail "the missing data folder was not told: $(cat "$work/notifications")"
  # Where no notification can be sent, a box tells it (xmessage, the last the launcher tries).
  printf '#!/bin/sh\nexit 1\n' >"$work/stubs/notify-send"
  printf '#!/bin/sh\nfor last; do :; done\nprintf "%%s\\n" "$last" >>"%s"\n' "$work/boxes" >"$work/stubs/xmessage"
  chmod 755 "$work/stubs/xmessage"
  XDG_DATA_HOME=/proc/no-such-folder "$zdarki" 2>/dev/null || true
  for _ in $(seq 50); do [[ -s $work/boxes ]] && break; sleep 0.1; done
  grep -qF "Nie można utworzyć folderu z danymi: /proc/no-such-folder/zdarki" "$work/boxes" 2>/dev/null ||
    fail "without notifications the missing data folder was not told in a box"
  ;;
user_timer_starts_the_login_run)
  # The installed timer and service pass systemd's own check; the timer's calendar is one
  # systemd reads; the service runs the launcher's once-a-day run in the graphical session.
  units=$work/prefix/lib/systemd/user
  mkdir -m 700 "$work/runtime"
  report=$(cd "$units" && MANPATH=$work/prefix/share/man XDG_RUNTIME_DIR=$work/runtime \
    systemd-analyze --user verify ./zdarki.service ./zdarki.timer 2>&1) || fail "systemd-analyze verify: $report"
  [[ -z $report ]] || fail "systemd-analyze verify: $report"
  calendar=$(sed -n 's/^OnCalendar=//p' "$units/zdarki.timer")
  [[ -n $calendar ]] || fail "the timer has no OnCalendar"
  systemd-analyze calendar "$calendar" >/dev/null || fail "systemd cannot read the calendar $calendar"
  grep -qx 'Persistent=true' "$units/zdarki.timer" || fail "the timer does not catch up after a suspend"
  grep -qx 'WantedBy=timers.target' "$units/zdarki.timer" || fail "the timer cannot be enabled"
  for line in PartOf=graphical-session.target After=graphical-session.target; do
    grep -qx "$line" "$units/zdarki.service" || fail "the service has no $line"
  done
  read -r -a command <<<"$(sed -n 's/^ExecStart=//p' "$units/zdarki.service")"
  [[ ${command[0]} == "$zdarki" && ${command[*]:1} == --login ]] || fail "ExecStart: ${command[*]}"
  # As the service runs it: the window in the data folder, the day recorded in the state file.
  clock_at '2024-12-20 08:00:00'
  "${at_time[@]}" "${command[@]}" &
  program=$!
  expect_window_in_data_folder
  printf '45646\r\nsystemowa data ostatniego uruchomienia ZDARKI.EXE\r\n' >expected
  cmp expected "$XDG_STATE_HOME/zdarki/zdarki.dat" || fail "the state file does not record the day"
  ;;
*)
  fail "unknown scenario"
  ;;
esac
