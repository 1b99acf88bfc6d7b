#!/usr/bin/env bash
# Runs zdarki-sheet once in a folder and compares what it wrote with the expected output.
#   run_sheet.sh BINARY WORKDIR EXPECTED STATUS [ARGS...]
# EXPECTED: a .json file (the output must parse with python3 -m json.tool and equal it as
# JSON, its members in the same order), a .txt file (standard output byte for byte), or
# "usage" (nothing on standard output, the usage hint on standard error), or "usage:TEXT"
# (as "usage", and standard error holds TEXT). Beside a .txt file, a file of the same name
# ending in .err holds what standard error must be. "@FIXTURE@" in an expected file stands
# for the physical path of WORKDIR, "@DATA_HOME@" for XDG_DATA_HOME: a fresh empty folder,
# so that the user's own data folder never stands in for a missing file.
set -euo pipefail
binary=$1 workdir=$2 expected=$3 status=$4
shift 4

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$workdir"
actual_status=0
XDG_DATA_HOME=$scratch/data-home NO_COLOR= "$binary" "$@" >"$scratch/out" 2>"$scratch/err" || actual_status=$?

fail() { echo "FAIL: $*"; echo "--- stdout"; cat "$scratch/out"; echo "--- stderr"; cat "$scratch/err"; exit 1; }

[ "$actual_status" -eq "$status" ] || fail "exit status $actual_status, expected $status"

case $expected in
  usage | usage:*)
    [ ! -s "$scratch/out" ] || fail "usage error wrote to standard output"
    grep -q "Try 'zdarki-sheet --help'" "$scratch/err" || fail "no usage hint on standard error"
    [ "$expected" = usage ] || grep -qF -- "${expected#usage:}" "$scratch/err" || fail "standard error lacks '${expected#usage:}'"
    ;;
  *)
    sed -e "s|@FIXTURE@|$(pwd -P)|g" -e "s|@DATA_HOME@|$scratch/data-home|g" "$expected" >"$scratch/expected"
    if [[ $expected == *.json ]]; then
      python3 -m json.tool "$scratch/out" >/dev/null || fail "not valid JSON"
      python3 - "$scratch/expected" "$scratch/out" <<'PY' || fail "JSON differs from $expected"
import json, sys
expected, actual = (json.load(open(path, encoding="utf-8")) for path in sys.argv[1:3])
if expected != actual:
    for key in sorted(set(expected) | set(actual)):
        if expected.get(key) != actual.get(key):
            print(f"{key}: expected {expected.get(key)!r}, got {actual.get(key)!r}")
    sys.exit(1)
# The members come in the documented order, the one of the expected file.
def key_orders(path):
    orders = []
    json.load(open(path, encoding="utf-8"), object_pairs_hook=lambda pairs: orders.append([k for k, _ in pairs]))
    return orders
for want, got in zip(key_orders(sys.argv[1]), key_orders(sys.argv[2])):
    if want != got:
        print(f"members in another order: expected {want}, got {got}")
        sys.exit(1)
PY
    else
      diff -u "$scratch/expected" "$scratch/out" || fail "output differs from $expected"
    fi
    if [[ $expected == *.txt && -f ${expected%.txt}.err ]]; then
      sed -e "s|@FIXTURE@|$(pwd -P)|g" "${expected%.txt}.err" >"$scratch/expected.err"
      diff -u "$scratch/expected.err" "$scratch/err" || fail "standard error differs from ${expected%.txt}.err"
    fi
    ;;
esac
echo "ok"
