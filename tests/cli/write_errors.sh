#!/usr/bin/env bash
# Every mode of zdarki-sheet checks its writes, the last flush and the close included: to a
# full disk (/dev/full) it ends with status 1 and names the system's reason; to a pipe whose
# reader has gone it ends quietly, by SIGPIPE or, where SIGPIPE is ignored, with status 1.
#   write_errors.sh BINARY ROOT   (ROOT: the project's source folder)
set -euo pipefail
binary=$1 root=$2
data=$root/data
vcf=$root/tests/fixtures/cli/vcard/v30.vcf
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME=$work/data-home NO_COLOR=
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Each mode, named, and its arguments; each writes something to standard output.
modes=(
  "sheet|--dir $data --date 2024-12-20"
  "sheet-json|--dir $data --date 2024-12-20 --json"
  "check|--dir $data --check"
  "name|--dir $data --name Anna --date 2024-12-20"
  "name-json|--dir $data --name Anna --date 2024-12-20 --json"
  "ics|--dir $data --date 2024-12-20 --ics"
  "from-vcard|--dir $work --from-vcard $vcf"
  "help|--help"
  "version|--version"
)

for entry in "${modes[@]}"; do
  name=${entry%%|*}
  read -r -a arguments <<<"${entry#*|}"
  status=0
  "$binary" "${arguments[@]}" >/dev/full 2>"$work/err" || status=$?
  [ "$status" -eq 1 ] || fail "$name > /dev/full: exit status $status, expected 1"
  grep -qx "zdarki-sheet: write error: No space left on device" "$work/err" ||
    fail "$name > /dev/full: standard error is: $(cat "$work/err")"

  echo "ok: $name"
done
# In a Polish session the sentence is English and so is the system's reason in it, never
# "Brak miejsca na urządzeniu" inside English. The locale must speak Polish for this to
# test anything: tools/install-deps generates it.
polish_reason=$(LC_ALL=pl_PL.UTF-8 python3 -c 'import locale, os; locale.setlocale(locale.LC_ALL, ""); print(os.strerror(28))')
if [ "$polish_reason" = "No space left on device" ]; then
  fail "the locale pl_PL.UTF-8 gives English messages: run tools/install-deps"
else
  LC_ALL=pl_PL.UTF-8 "$binary" --dir "$data" --date 2024-12-20 >/dev/full 2>"$work/err" || true
  grep -qx "zdarki-sheet: write error: No space left on device" "$work/err" ||
    fail "in a Polish session standard error is: $(cat "$work/err")"
  echo "ok: the system's reason in English in a Polish session"
fi

# A pipe whose reading end is closed before the program starts, with SIGPIPE ignored (as
# some services start their children) and as it comes by default. One Python for all runs.
python3 - "$binary" "${modes[@]}" <<'PY' || failures=$((failures + 1))
import os, signal, subprocess, sys
binary, modes = sys.argv[1], sys.argv[2:]
failed = False
for entry in modes:
    name, arguments = entry.split("|", 1)
    for sigpipe, expected in (("ignored", 1), ("default", -signal.SIGPIPE)):
        read_end, write_end = os.pipe()
        os.close(read_end)
        handler = signal.SIG_IGN if sigpipe == "ignored" else signal.SIG_DFL
        result = subprocess.run([binary] + arguments.split(), stdout=write_end, stderr=subprocess.PIPE,
                                preexec_fn=lambda: signal.signal(signal.SIGPIPE, handler))
        os.close(write_end)
        if result.returncode != expected or result.stderr:
            print(f"FAIL: {name} to a closed pipe, SIGPIPE {sigpipe}: status {result.returncode} "
                  f"(expected {expected}), standard error {result.stderr!r}")
            failed = True
    print(f"ok: {name} to a closed pipe")
sys.exit(1 if failed else 0)
PY
[ "$failures" -eq 0 ]
