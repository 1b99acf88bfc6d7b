#!/usr/bin/env bash
# zdarki-sheet --from-vcard prints its lines in UTF-8 with LF whatever the occasions file's
# form, every contact included; beside a Windows-1250 zdarki.txt (found as the sheet finds
# it: --dir, the current folder, the data folder) standard error advises --add, which
# writes them in the file's form. Added with --add to an old Windows-1250 file with CR LF,
# the lines show in the sheet with their Polish letters, and the checker finds nothing wrong.
#   vcard_append.sh BINARY FIXTURES   (FIXTURES: tests/fixtures/cli)
set -euo pipefail
binary=$1 fixtures=$2
vcf=$fixtures/vcard/polish.vcf
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
export XDG_DATA_HOME=$work/data-home  # never the user's own data folder

# The lines of polish.vcf: Łucja Żółć, Ирина Петрова, Ola i Piotr Wąs.
printf '%s\n' '1985.04.17 Urodziny: Łucja Żółć' '0000.01.02 Urodziny: Ирина Петрова' \
  '2010.04.18 Rocznica ślubu: Ola i Piotr Wąs' >"$work/utf8_lines"

# variant, zdarki.txt (a printf format, "-" for none), whether the advice is expected.
check_variant() {
  local name=$1 file=$2 advised=$3
  local folder=$work/$name
  mkdir -p "$folder"
  [ "$file" = - ] || printf "$file" >"$folder/zdarki.txt"
  "$binary" --from-vcard "$vcf" --dir "$folder" >"$work/out" 2>"$work/err" ||
    fail "$name: exit status $? ($(cat "$work/err"))"
  cmp -s "$work/utf8_lines" "$work/out" || fail "$name: output differs: $(od -c "$work/out" | head -5)"
  if [ "$advised" = yes ]; then
    grep -qF "$folder/zdarki.txt is in Windows-1250: add the lines with --add" "$work/err" ||
      fail "$name: no advice to use --add: $(cat "$work/err")"
  else
    [ ! -s "$work/err" ] || fail "$name: standard error: $(cat "$work/err")"
  fi
  echo "ok: $name"
}
check_variant windows_1250_crlf '30\r\n0000.12.25 Bo\xbfe Narodzenie\r\n' yes
check_variant windows_1250_cr '30\r0000.12.25 Bo\xbfe Narodzenie\r' yes
check_variant utf8_lf '30\n0000.12.25 Boże Narodzenie\n' no
check_variant utf8_bom_crlf '\xef\xbb\xbf30\r\n0000.12.25 Boże Narodzenie\r\n' no
check_variant ascii_crlf '30\r\n0000.12.25 Boze Narodzenie\r\n' no
check_variant none - no

# Without --dir: the advice follows the current folder's file, else the data folder's.
mkdir -p "$work/data-home/zdarki" "$work/elsewhere"
cp "$work/windows_1250_cr/zdarki.txt" "$work/data-home/zdarki/"
(cd "$work/elsewhere" && "$binary" --from-vcard "$vcf") >"$work/out" 2>"$work/err"
grep -qF "$work/data-home/zdarki/zdarki.txt is in Windows-1250" "$work/err" || fail "the data folder's zdarki.txt was not followed"
(cd "$work/utf8_lf" && "$binary" --from-vcard "$vcf") >"$work/out" 2>"$work/err"
[ ! -s "$work/err" ] || fail "the current folder's zdarki.txt was not followed: $(cat "$work/err")"
echo "ok: the file found without --dir"

# Added to the old program's Windows-1250 file with CR LF.
mkdir "$work/old"
cp -L "$fixtures/old_format/zdarki.txt" "$fixtures/old_format/imiona.txt" "$work/old/"
"$binary" --from-vcard "$vcf" --dir "$work/old" --add >/dev/null 2>&1 || true
"$binary" --dir "$work/old" --date 2024-04-17 --json >"$work/sheet.json"
/usr/bin/python3 - "$work/sheet.json" <<'PY' || fail "the added lines are not in the sheet as written"
import json, sys
sheet = json.load(open(sys.argv[1], encoding="utf-8"))
descriptions = [(o["days_left"], o["description"]) for o in sheet["occasions"]]
for wanted in [(0, "Urodziny: Łucja Żółć"), (1, "Rocznica ślubu: Ola i Piotr Wąs")]:
    if not any(days == wanted[0] and text.startswith(wanted[1]) for days, text in descriptions):
        sys.exit(f"{wanted} not among {descriptions}")
PY
"$binary" --check --dir "$work/old" >"$work/check" || fail "the checker finds problems: $(cat "$work/check")"
grep -qF "0 in $work/old/zdarki.txt (Windows-1250, CR LF)" "$work/check" || fail "unexpected check: $(cat "$work/check")"
echo "ok: added to a Windows-1250 file with CR LF"

# Added to a Windows-1250 file, a name FN's Cyrillic cannot give is tried in N (Irina
# Petrova); a contact with no name the file can hold is left out and named, status 1.
mkdir "$work/latin_n"
cp -L "$fixtures/old_format/zdarki.txt" "$work/latin_n/"
status=0
"$binary" --from-vcard "$fixtures/vcard/latin_n.vcf" --dir "$work/latin_n" --add >"$work/out" 2>"$work/err" || status=$?
[ "$status" -eq 1 ] || fail "latin N: exit status $status, expected 1"
tail -c 80 "$work/latin_n/zdarki.txt" | iconv -f CP1250 -t UTF-8 >"$work/tail"
grep -qF $'0000.01.02 Urodziny: Irina Petrova\r' "$work/tail" || fail "latin N: N's name not added: $(cat -A "$work/tail")"
grep -qF $'1985.04.17 Urodziny: Łucja Żółć\r' "$work/tail" || fail "latin N: Łucja not added: $(cat -A "$work/tail")"
grep -qF '"1970.05.06 Urodziny: Сергей": ' "$work/err" || fail "latin N: Сергей not named: $(cat "$work/err")"
echo "ok: added with the name of N where FN's cannot be held"
