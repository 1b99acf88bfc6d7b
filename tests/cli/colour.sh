#!/usr/bin/env bash
# At a terminal (given by script(1)) urgent rows are bold red; NO_COLOR, a pipe and a dumb
# terminal turn it off; --color=always|never decides regardless.
set -euo pipefail
binary=$1 workdir=$2
cd "$workdir"
command -v script >/dev/null || { echo "script(1) is missing"; exit 1; }
urgent=$'\e[1;31m'
at_terminal() { script -qec "$*" /dev/null; }

out=$(env -u NO_COLOR bash -c "$(declare -f at_terminal); at_terminal '$binary --date 2024-12-20'")
[[ $out == *"${urgent}04 dni"* ]] || { echo "FAIL: no colour at a terminal"; printf '%q\n' "$out"; exit 1; }

out=$(NO_COLOR=1 bash -c "$(declare -f at_terminal); at_terminal '$binary --date 2024-12-20'")
[[ $out != *$'\e['* ]] || { echo "FAIL: colour despite NO_COLOR"; exit 1; }

out=$(env -u NO_COLOR "$binary" --date 2024-12-20)
[[ $out != *$'\e['* ]] || { echo "FAIL: colour into a pipe"; exit 1; }
[[ $out == *"04 dni"* ]] || { echo "FAIL: the urgent row is missing"; exit 1; }
# A dumb terminal shows no colour; --color overrides the guess either way.
out=$(env -u NO_COLOR TERM=dumb bash -c "$(declare -f at_terminal); at_terminal '$binary --date 2024-12-20'")
[[ $out != *$'\e['* ]] || { echo "FAIL: colour at a dumb terminal"; exit 1; }
out=$(env -u NO_COLOR bash -c "$(declare -f at_terminal); at_terminal '$binary --date 2024-12-20 --color=never'")
[[ $out != *$'\e['* ]] || { echo "FAIL: colour despite --color=never"; exit 1; }
out=$(NO_COLOR=1 "$binary" --date 2024-12-20 --color=always)
[[ $out == *"${urgent}04 dni"* ]] || { echo "FAIL: no colour with --color=always"; exit 1; }
status=0
"$binary" --date 2024-12-20 --color=sometimes 2>/dev/null || status=$?
[ "$status" -eq 2 ] || { echo "FAIL: --color=sometimes was taken"; exit 1; }
echo ok
