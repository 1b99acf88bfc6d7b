#!/usr/bin/env bash
# What a screen reader finds in the window, read over the accessibility bus (AT-SPI) as
# Orca reads it: the names, roles, values and the calendars' cells, before and after a
# browse step taken through the bus. Run inside dbus-run-session.
# Usage: accessibility.sh ZDARKI_BINARY SOURCE_DIR SCENARIO
source "$(dirname "$0")/common.sh"
copy_sample_data

/usr/libexec/at-spi-bus-launcher --launch-immediately &
bus_launcher=$!
stop_bus_launcher() { kill "$bus_launcher" 2>/dev/null || true; }
cleanup_hooks+=(stop_bus_launcher)
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
read_tree() { /usr/bin/python3 "$source_dir/tests/e2e/read_accessibility_tree.py" "$@" >tree.txt || fail "no tree"; }

# Each expected line is a fixed piece of one line of the tree.
expect_lines() {
  local line
  for line in "$@"; do
    grep -qF -- "$line" tree.txt || fail "not read: $line"$'\n'"$(cat tree.txt)"
  done
}

case $scenario in
controls_and_calendars_read_in_polish)
  start  # Friday 20 December 2024
  main_window >/dev/null
  read_tree
  expect_lines \
    "/tree name='Zdarki w ciągu najbliższych 30 dni:'" \
    "/scroll bar name='Przeglądaj dni' description='piątek, 20 grudnia 2024' value=0 min=0 max=365" \
    "/progress bar name='Dzień roku' description='' value=355 min=1 max=366" \
    "/label name='♐' description=''" \
    "/label name='Strzelec' description=''" \
    "/table name='grudzień 2024' description='' rows=6 columns=7 cells=,,,,,,1/2,3,4,5,6,7,8/9,10,11,12,13,14,15/16,17,18,19,20,21,22/23,24,25,26,27,28,29/30,31,,,,, selected=20 headers=" \
    "/table name='styczeń 2025' description='' rows=6 columns=7 cells=,,1,2,3,4,5/6,7,8,9,10,11,12/13,14,15,16,17,18,19/20,21,22,23,24,25,26/27,28,29,30,31,,/,,,,,, selected=1 headers="
  # Thirty days on: the sheet of Sunday 19 January 2025.
  read_tree --browse 30
  expect_lines \
    "/scroll bar name='Przeglądaj dni' description='niedziela, 19 stycznia 2025' value=30" \
    "/progress bar name='Dzień roku' description='' value=19" \
    "/label name='♑' description=''" \
    "/label name='Koziorożec' description=''" \
    "/table name='styczeń 2025' description='' rows=6 columns=7 cells=,,1,2,3,4,5/6,7,8,9,10,11,12/13,14,15,16,17,18,19/20,21,22,23,24,25,26/27,28,29,30,31,,/,,,,,, selected=19 headers=" \
    "/table name='luty 2025' description='' rows=6 columns=7 cells=,,,,,1,2/"
  ;;
an_occasion_added_through_the_bus)
  start  # Friday 20 December 2024
  main_window >/dev/null
  /usr/bin/python3 "$source_dir/tests/e2e/add_occasion_over_the_bus.py" "Urodziny Kasi" >cells.txt ||
    fail "not added: $(cat cells.txt)"
  # The new line ends the old program's file in its own encoding and line ends, and the
  # list shows the row; the urgent mark came from the check box.
  added=$'0000.12.20 Urodziny Kasi !!!\r\n'
  printf '%s' "$added" | cmp -s - <(tail -c ${#added} zdarki.txt) ||
    fail "the file does not end with the new line: $(tail -c 40 zdarki.txt | od -c)"
  grep -qxF "Urodziny Kasi !!!" cells.txt || fail "the list has no new row: $(cat cells.txt)"
  ;;
the_forms_reason_is_read_and_told_as_it_changes | the_focus_stays_on_the_list_with_a_row_chosen | \
  an_add_beyond_the_list_is_told | the_form_fits_the_screen)
  start  # Friday 20 December 2024
  main_window >/dev/null
  check=${scenario/the_forms_reason_is_read_and_told_as_it_changes/reason}
  check=${check/the_focus_stays_on_the_list_with_a_row_chosen/focus}
  check=${check/an_add_beyond_the_list_is_told/notice}
  check=${check/the_form_fits_the_screen/width}
  /usr/bin/python3 "$source_dir/tests/e2e/keyboard_over_the_bus.py" "$check" >heard.txt 2>&1 ||
    fail "$(cat heard.txt)"
  ;;
each_thing_named_once_and_each_browse_step_told_once)
  start  # Friday 20 December 2024
  main_window >/dev/null
  /usr/bin/python3 "$source_dir/tests/e2e/keyboard_over_the_bus.py" details >heard.txt 2>&1 || fail "$(cat heard.txt)"
  expect_heard() { grep -qxF -- "$1" heard.txt || fail "not heard: $1"$'\n'"$(cat heard.txt)"; }
  expect_heard "pictures: Róża,Zapalona lampka,Zgaszona lampka,Żarówka"
  expect_heard "twice: "
  expect_heard "calendar grudzień 2024: enabled=True sensitive=True"
  expect_heard "calendar styczeń 2025: enabled=True sensitive=True"
  expect_heard "step 1: 1 description changes, now 'sobota, 21 grudnia 2024'"
  expect_heard "step 2: 1 description changes, now 'niedziela, 22 grudnia 2024'"
  ;;
qt_texts_in_the_users_language)
  # Qt's own texts (the search box's Cancel button; a text field's context menu is checked by
  # the window tests): Polish under a Polish locale, and English under C.
  for language in pl_PL.UTF-8 C; do
    LANG=$language LC_ALL= LANGUAGE= start
    main_window >/dev/null
    /usr/bin/python3 "$source_dir/tests/e2e/keyboard_over_the_bus.py" cancel >"heard-$language.txt" 2>&1 ||
      fail "$(cat "heard-$language.txt")"
    kill "$program" && wait "$program" 2>/dev/null || true
    program=""
  done
  grep -qx "buttons: Anuluj,OK" heard-pl_PL.UTF-8.txt || fail "Polish: $(cat heard-pl_PL.UTF-8.txt)"
  grep -qx "buttons: Cancel,OK" heard-C.txt || fail "English: $(cat heard-C.txt)"
  ;;
*)
  fail "unknown scenario"
  ;;
esac
