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
*)
  fail "unknown scenario"
  ;;
esac
