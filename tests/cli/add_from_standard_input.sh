#!/usr/bin/env bash
# zdarki-sheet --add - takes its lines from standard input, at the end of a pipe: the
# vCard import filtered by grep, lines with CR LF and blank lines, "-" beside typed LINEs,
# an empty input, and a refused line, which leaves the file untouched with status 2.
#   add_from_standard_input.sh BINARY FIXTURES   (FIXTURES: tests/fixtures/cli)
source "$(dirname "$0")/common.sh"
binary=$1 fixtures=$2

# name, zdarki.txt after (printf format), the exit status, the shell pipeline that feeds
# "$binary --dir $folder" (run as bash -c with $0 the binary and $1 the folder).
check_pipe() {
  local name=$1 after=$2 status=$3 pipeline=$4 actual=0
  local folder=$work/$name
  mkdir -p "$folder"
  printf '30\n' >"$folder/zdarki.txt"
  bash -c "$pipeline" "$binary" "$folder" >"$work/out" 2>"$work/err" || actual=$?
  [ "$actual" -eq "$status" ] || { fail "$name: exit status $actual, expected $status: $(cat "$work/err")"; return; }
  cmp -s <(printf "$after") "$folder/zdarki.txt" || { fail "$name: zdarki.txt is $(cat -A "$folder/zdarki.txt")"; return; }
  echo "ok: $name"
}

check_pipe birthdays_of_a_vcard \
  '30\n1960.01.05 Urodziny: Jan Kowalski, syn Adama\n0000.04.17 Urodziny: Zofia Bardzo-Długie-Nazwisko-Które-Się-Nie-Mieści-W-Jednej-Linii-Pliku-Wizytówki\n0000.03.08 Urodziny: Ewa Nowak\n1975.11.30 Urodziny: Stefan\n' \
  0 "\"\$0\" --from-vcard '$fixtures/vcard/v30.vcf' | grep Urodziny | \"\$0\" --dir \"\$1\" --add -"
check_pipe crlf_and_blank_lines '30\n0000.05.01 Majówka\n0000.12.24 Wigilia\n' 0 \
  "printf '0000.05.01 Majówka\r\n\r\n\n0000.12.24 Wigilia' | \"\$0\" --dir \"\$1\" --add -"
check_pipe beside_typed_lines '30\n0000.01.01 Nowy Rok\n0000.05.01 Majówka\n0000.12.24 Wigilia\n' 0 \
  "printf '0000.05.01 Majówka\n' | \"\$0\" --dir \"\$1\" --add '0000.01.01 Nowy Rok' - '0000.12.24 Wigilia'"
check_pipe empty_input '30\n' 0 "\"\$0\" --dir \"\$1\" --add - </dev/null"
check_pipe refused_line '30\n' 2 "printf '0000.05.01 Majówka\n0000.13.01 Trzynasty\n' | \"\$0\" --dir \"\$1\" --add -"
grep -q "month" "$work/err" || fail "refused_line: the field is not named: $(cat "$work/err")"

all_passed
