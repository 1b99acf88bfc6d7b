#!/usr/bin/env bash
# The bash completion of zdarki-sheet, sourced as bash-completion sources it: a table of
# command lines and what completes them.
#   completion.sh COMPLETION_FILE
set -uo pipefail
export LC_ALL=C  # one sort order for the expected lists
completion=$1
# shellcheck source=/dev/null
source "$completion"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/dane" "$work/kontakty"
touch "$work/dane/zdarki.txt" "$work/telefon.vcf" "$work/STARY.VCF" "$work/notatki.txt"
cd "$work" || exit 1
failures=0

# The words as bash splits the line (at blanks and at "="), the last one being completed,
# then what must come out, sorted and separated by blanks.
check() {
  local expected=$1
  shift
  COMP_WORDS=(zdarki-sheet "$@")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  _zdarki_sheet
  local actual
  actual=$(printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' ')
  if [[ ${actual% } != "$expected" ]]; then
    echo "FAIL: zdarki-sheet $*: '${actual% }', expected '$expected'"
    failures=$((failures + 1))
  else
    echo "ok: zdarki-sheet $*"
  fi
}

check "--check --color" --c
check "--date --dir" --d
check "--from-vcard" --fr
check "--add" --ad
check "always auto" --color a
check "never" --color = n
check "always auto never" --color =
check "dane kontakty" --dir ""
check "dane" --json --dir d
check "STARY.VCF dane kontakty telefon.vcf" --from-vcard ""
check "telefon.vcf" --from-vcard t
check "" --name ""
[ "$(complete -p zdarki-sheet)" = "complete -F _zdarki_sheet zdarki-sheet" ] || {
  echo "FAIL: the completion is not registered for zdarki-sheet"
  failures=$((failures + 1))
}
[ "$failures" -eq 0 ]
