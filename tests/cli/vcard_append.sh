#!/usr/bin/env bash
# zdarki-sheet --from-vcard writes its lines in the encoding and line ends of the user's
# zdarki.txt, found as the sheet finds it (--dir, the current folder, the data folder), and
# UTF-8 with LF without one. A line the file's Windows-1250 cannot hold is left out and
# named. Appended to an old Windows-1250 file with CR LF, the lines show in the sheet with
# their Polish letters, and the checker finds nothing wrong.
#   vcard_append.sh BINARY FIXTURES   (FIXTURES: tests/fixtures/cli)
set -euo pipefail
binary=$1 fixtures=$2
vcf=$fixtures/vcard/polish.vcf
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
export XDG_DATA_HOME=$work/data-home  # never the user's own data folder

# The lines of polish.vcf in each form: Łucja Żółć, Ирина Петрова, Ola i Piotr Wąs.
cp1250_lines=('1985.04.17 Urodziny: \xa3ucja \xaf\xf3\xb3\xe6' '2010.04.18 Rocznica \x9clubu: Ola i Piotr W\xb9s')
utf8_lines=('1985.04.17 Urodziny: Łucja Żółć' '0000.01.02 Urodziny: Ирина Петрова'
            '2010.04.18 Rocznica ślubu: Ola i Piotr Wąs')
lines_with() {  # ending, then the lines
  local ending=$1 line
  shift
  for line in "$@"; do printf "%b$ending" "$line"; done
}

# variant, zdarki.txt (a printf format, "-" for none), the line end and the lines expected,
# the exit status.
check_variant() {
  local name=$1 file=$2 ending=$3 status=$5 actual_status=0
  local -n expected_lines=$4
  local folder=$work/$name
  mkdir -p "$folder"
  [ "$file" = - ] || printf "$file" >"$folder/zdarki.txt"
  "$binary" --from-vcard "$vcf" --dir "$folder" >"$work/out" 2>"$work/err" || actual_status=$?
  [ "$actual_status" -eq "$status" ] || fail "$name: exit status $actual_status, expected $status ($(cat "$work/err"))"
  cmp -s <(lines_with "$ending" "${expected_lines[@]}") "$work/out" ||
    fail "$name: output differs: $(od -c "$work/out" | head -5)"
  if [ "$status" -eq 1 ]; then
    grep -qF '"0000.01.02 Urodziny: Ирина Петрова" left out' "$work/err" ||
      fail "$name: the contact left out is not named: $(cat "$work/err")"
    grep -qF 'has no "И" (U+0418)' "$work/err" || fail "$name: the reason is not named: $(cat "$work/err")"
  fi
  echo "ok: $name"
}
check_variant windows_1250_crlf '30\r\n0000.12.25 Bo\xbfe Narodzenie\r\n' '\r\n' cp1250_lines 1
check_variant windows_1250_cr '30\r0000.12.25 Bo\xbfe Narodzenie\r' '\r' cp1250_lines 1
check_variant utf8_lf '30\n0000.12.25 Boże Narodzenie\n' '\n' utf8_lines 0
check_variant utf8_bom_crlf '\xef\xbb\xbf30\r\n0000.12.25 Boże Narodzenie\r\n' '\r\n' utf8_lines 0
check_variant none - '\n' utf8_lines 0

# Without --dir: the current folder's file, else the data folder's, as the sheet reads them.
mkdir -p "$work/data-home/zdarki" "$work/elsewhere"
cp "$work/windows_1250_cr/zdarki.txt" "$work/data-home/zdarki/"
(cd "$work/elsewhere" && "$binary" --from-vcard "$vcf" 2>/dev/null) >"$work/out" || true
cmp -s <(lines_with '\r' "${cp1250_lines[@]}") "$work/out" || fail "the data folder's zdarki.txt was not followed"
(cd "$work/utf8_bom_crlf" && "$binary" --from-vcard "$vcf") >"$work/out"
cmp -s <(lines_with '\r\n' "${utf8_lines[@]}") "$work/out" || fail "the current folder's zdarki.txt was not followed"
echo "ok: the file found without --dir"

# Appended to the old program's Windows-1250 file with CR LF.
mkdir "$work/old"
cp -L "$fixtures/old_format/zdarki.txt" "$fixtures/old_format/imiona.txt" "$work/old/"
before=$(md5sum <"$work/old/zdarki.txt")
"$binary" --from-vcard "$vcf" --dir "$work/old" >"$work/lines" 2>/dev/null || true
[ "$(md5sum <"$work/old/zdarki.txt")" = "$before" ] || fail "the occasions file was written"
cat "$work/lines" >>"$work/old/zdarki.txt"
"$binary" --dir "$work/old" --date 2024-04-17 --json >"$work/sheet.json"
/usr/bin/python3 - "$work/sheet.json" <<'PY' || fail "the appended lines are not in the sheet as written"
import json, sys
sheet = json.load(open(sys.argv[1], encoding="utf-8"))
descriptions = [(o["days_left"], o["description"]) for o in sheet["occasions"]]
for wanted in [(0, "Urodziny: Łucja Żółć"), (1, "Rocznica ślubu: Ola i Piotr Wąs")]:
    if not any(days == wanted[0] and text.startswith(wanted[1]) for days, text in descriptions):
        sys.exit(f"{wanted} not among {descriptions}")
PY
"$binary" --check --dir "$work/old" >"$work/check" || fail "the checker finds problems: $(cat "$work/check")"
grep -qF "0 in $work/old/zdarki.txt (Windows-1250, CR LF)" "$work/check" || fail "unexpected check: $(cat "$work/check")"
echo "ok: appended to a Windows-1250 file with CR LF"
