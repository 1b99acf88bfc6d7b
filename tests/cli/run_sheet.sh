#!/usr/bin/env bash
# Runs zdarki-sheet once in a folder and compares what it wrote with the expected output.
#   run_sheet.sh BINARY WORKDIR EXPECTED STATUS [ARGS...]
# EXPECTED: a .json file (the output must parse with python3 -m json.tool and equal it as
# JSON, its members in the same order), a .txt file (standard output byte for byte), or "usage" (nothing on standard
# output, the usage hint on standard error). "@FIXTURE@" in an expected file stands for
# the physical path of WORKDIR.
set -euo pipefail
binary=$1 workdir=$2 expected=$3 status=$4
shift 4

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$workdir"
actual_status=0
NO_COLOR= "$binary" "$@" >"$scratch/out" 2>"$scratch/err" || actual_status=$?

fail() { echo "FAIL: $*"; echo "--- stdout"; cat "$scratch/out"; echo "--- stderr"; cat "$scratch/err"; exit 1; }

[ "$actual_status" -eq "$status" ] || fail "exit status $actual_status, expected $status"

case $expected in
  usage)
    [ ! -s "$scratch/out" ] || fail "usage error wrote to standard output"
    grep -q "Try 'zdarki-sheet --help'" "$scratch/err" || fail "no usage hint on standard error"
    ;;
  *)
    sed "s|@FIXTURE@|$(pwd -P)|g" "$expected" >"$scratch/expected"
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
    ;;
esac
echo "ok"
