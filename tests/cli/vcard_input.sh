#!/usr/bin/env bash
# zdarki-sheet --from-vcard reads its vCard from wherever a shell hands it over: "-" is
# standard input, and /dev/stdin, a pipe from <(...) and a FIFO with a writer are read as
# streams to their end; each gives the same lines as the file itself. A folder, a missing
# file, a path through a file and empty input end with status 1 and say why, the system's
# reason in English under a Polish locale too, as the sentence around it is English.
#   vcard_input.sh BINARY FIXTURES   (FIXTURES: tests/fixtures/cli/vcard)
source "$(dirname "$0")/common.sh"
binary=$1 fixtures=$2
vcf=$fixtures/v30.vcf

# expect NAME STATUS EXPECTED_OUTPUT_FILE ERROR_PATTERN COMMAND...: the command's exit
# status, its standard output equal to the file's, a line of standard error matching.
expect() {
  local name=$1 status=$2 expected=$3 pattern=$4 actual=0
  shift 4
  (cd "$work" && timeout 20 "$@") >"$work/out" 2>"$work/err" || actual=$?
  if [[ $actual -ne $status ]] || ! cmp -s "$expected" "$work/out" ||
    { [ -n "$pattern" ] && ! grep -q -- "$pattern" "$work/err"; }; then
    echo "FAIL: $name: status $actual (expected $status); standard output, then standard error:"
    cat "$work/out" "$work/err"
    fail "$name"
  else
    echo "ok: $name"
  fi
}

"$binary" --from-vcard "$vcf" --dir "$work" >"$work/lines"
[ -s "$work/lines" ] || { echo "FAIL: no lines from $vcf"; exit 1; }
: >"$work/nothing"

expect "standard input" 0 "$work/lines" "" bash -c '"$0" --from-vcard - <"$1"' "$binary" "$vcf"
expect "a pipe into standard input" 0 "$work/lines" "" bash -c 'cat "$1" | "$0" --from-vcard -' "$binary" "$vcf"
expect "/dev/stdin" 0 "$work/lines" "" bash -c 'cat "$1" | "$0" --from-vcard /dev/stdin' "$binary" "$vcf"
expect "process substitution" 0 "$work/lines" "" bash -c '"$0" --from-vcard <(cat "$1")' "$binary" "$vcf"
mkfifo "$work/fifo.vcf"
expect "a FIFO" 0 "$work/lines" "" bash -c 'cat "$1" >"$2" & "$0" --from-vcard "$2"; status=$?; wait; exit $status' \
  "$binary" "$vcf" "$work/fifo.vcf"
expect "empty standard input" 1 "$work/nothing" '^zdarki-sheet: -: no vCard found$' bash -c '"$0" --from-vcard - </dev/null' "$binary"
expect "a folder" 1 "$work/nothing" "^zdarki-sheet: $fixtures: is a folder$" "$binary" --from-vcard "$fixtures"
expect "a missing file" 1 "$work/nothing" '^zdarki-sheet: brak.vcf: no such file$' "$binary" --from-vcard brak.vcf
expect "a path through a file, in pl_PL" 1 "$work/nothing" '^zdarki-sheet: nothing/x.vcf: not a directory$' \
  env LC_ALL=pl_PL.UTF-8 "$binary" --from-vcard nothing/x.vcf
# The same in JSON: the error as an object, nothing on standard error.
LC_ALL=pl_PL.UTF-8 "$binary" --from-vcard "$work/nothing/x.vcf" --json >"$work/json" 2>"$work/err" || true
/usr/bin/python3 - "$work/json" "$work/nothing/x.vcf" <<'PY' || fail "--json: $(cat "$work/json" "$work/err")"
import json, sys
answer = json.load(open(sys.argv[1], encoding="utf-8"))
sys.exit(0 if answer["error"] == {"file": sys.argv[2], "line": None, "field": None, "text": None,
                                  "message": "not a directory"} and answer["lines"] == [] else 1)
PY
[ ! -s "$work/err" ] || fail "--json wrote to standard error: $(cat "$work/err")"

all_passed
