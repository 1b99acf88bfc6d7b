# Sourced by the shell tests of zdarki-sheet: strict mode, a scratch folder removed at the
# end, a data folder of the test's own (never the user's), and the count of failures.
#   source "$(dirname "$0")/common.sh"
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME=$work/data-home
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
# The test's status: 1 when any check failed.
all_passed() { [ "$failures" -eq 0 ]; }
