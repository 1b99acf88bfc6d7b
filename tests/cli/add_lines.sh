#!/usr/bin/env bash
# zdarki-sheet --add and --from-vcard --add write into the occasions file itself: the
# exact bytes before and after, over the forms a user's file takes. Every other byte
# stays; a refused line leaves the file untouched with status 2.
#   add_lines.sh BINARY FIXTURES   (FIXTURES: tests/fixtures/cli)
source "$(dirname "$0")/common.sh"
binary=$1 fixtures=$2

kasia='1985.04.17 Urodziny: Łucja Żółć'
kasia_cp1250='1985.04.17 Urodziny: \xa3ucja \xaf\xf3\xb3\xe6'

# name, zdarki.txt before (printf format, "-" for none), zdarki.txt after (printf format),
# the exit status, then the arguments after --dir FOLDER.
check_case() {
  local name=$1 before=$2 after=$3 status=$4 actual=0
  shift 4
  local folder=$work/$name
  mkdir -p "$folder"
  [ "$before" = - ] || printf "$before" >"$folder/zdarki.txt"
  "$binary" --dir "$folder" "$@" >"$work/out" 2>"$work/err" || actual=$?
  [ "$actual" -eq "$status" ] || { fail "$name: exit status $actual, expected $status: $(cat "$work/err")"; return; }
  cmp -s <(printf "$after") "$folder/zdarki.txt" ||
    { fail "$name: zdarki.txt is $(od -c "$folder/zdarki.txt" | head -5)"; return; }
  [ "$(find "$folder" -type f | wc -l)" -eq 1 ] || { fail "$name: files left beside it: $(ls -a "$folder")"; return; }
  echo "ok: $name"
}

check_case windows_1250_crlf '30\r\n0000.12.25 Bo\xbfe Narodzenie\r\n' \
  "30\r\n0000.12.25 Bo\xbfe Narodzenie\r\n$kasia_cp1250\r\n" 0 --add "$kasia"
check_case utf8_lf '30\n0000.12.25 Boże Narodzenie\n' "30\n0000.12.25 Boże Narodzenie\n$kasia\n" 0 --add "$kasia"
check_case no_final_line_end '30\r\n0000.12.25 Boze' "30\r\n0000.12.25 Boze\r\n$kasia\r\n" 0 --add "$kasia"
check_case ctrl_z '30\r\n0000.12.25 Boze\r\n\x1a' "30\r\n0000.12.25 Boze\r\n$kasia\r\n\x1a" 0 --add "$kasia"
check_case missing_file - "30\n$kasia\n" 0 --add "$kasia"
check_case two_lines '30\n' "30\n$kasia\n0000.05.01 Majówka\n" 0 --add "$kasia" '0000.05.01 Majówka'
check_case same_line_twice "30\n$kasia\n" "30\n$kasia\n" 0 --add "$kasia"
grep -qF "\"$kasia\" is already line 2: not added again" "$work/err" || fail "the line already there is not named"
check_case bad_line '30\r\n0000.12.25 Bo\xbfe\r\n' '30\r\n0000.12.25 Bo\xbfe\r\n' 2 --add "$kasia" '0000.13.01 Trzynasty'
grep -qF '"0000.13.01 Trzynasty": the month field: month 13 is read as 12' "$work/err" ||
  fail "the refused line's field is not named: $(cat "$work/err")"
check_case not_in_windows_1250 '30\r\n0000.12.25 Bo\xbfe\r\n' '30\r\n0000.12.25 Bo\xbfe\r\n' 2 --add '0000.01.02 Ирина'
# A Windows-1250 file that looks like ISO-8859-2 (0xB6, "ś" there, between letters): a line
# whose bytes are other letters in ISO-8859-2 ("Ś" is 0x8C) is refused with --check's advice;
# ASCII, and "Ł" (0xA3 in both), go in as before.
latin2='30\n0000.11.11 Wi\xb6lana\n'
check_case latin2_look_alike_ascii "$latin2" "${latin2}0000.05.01 Majowka\n" 0 --add '0000.05.01 Majowka'
check_case latin2_look_alike_same_byte "$latin2" "${latin2}0000.05.02 \xa3ucja\n" 0 --add '0000.05.02 Łucja'
check_case latin2_look_alike_other_letter "$latin2" "$latin2" 2 --add '0000.05.03 Święto'
grep -qF 'looks like ISO-8859-2, where letters of this line would read as others (zdarki-sheet --check names where): save the file as UTF-8' "$work/err" ||
  fail "the ISO-8859-2 look-alike is not named: $(cat "$work/err")"
# The lines of an address book: the Cyrillic name cannot go into Windows-1250 and is named.
check_case from_vcard '30\r\n0000.12.25 Bo\xbfe\r\n' \
  "30\r\n0000.12.25 Bo\xbfe\r\n$kasia_cp1250\r\n2010.04.18 Rocznica \x9clubu: Ola i Piotr W\xb9s\r\n" 1 \
  --from-vcard "$fixtures/vcard/polish.vcf" --add
grep -qF 'has no "И" (U+0418)' "$work/err" || fail "the contact left out is not named: $(cat "$work/err")"

# A symbolic link stays a link to the file, which is written.
mkdir -p "$work/link/real"
printf '30\n' >"$work/link/real/zdarki.txt"
ln -s real/zdarki.txt "$work/link/zdarki.txt"
"$binary" --dir "$work/link" --add "$kasia" >/dev/null
[ -L "$work/link/zdarki.txt" ] || fail "the symbolic link was replaced"
cmp -s <(printf '30\n%s\n' "$kasia") "$work/link/real/zdarki.txt" || fail "the link's file was not written"
echo "ok: symbolic link"

# Without --dir and with no zdarki.txt anywhere: a new one in the data folder, which the
# sheet then reads.
mkdir -p "$work/elsewhere"
(cd "$work/elsewhere" && "$binary" --add '0000.12.24 Wigilia !!!' >/dev/null)
cmp -s <(printf '30\n0000.12.24 Wigilia !!!\n') "$XDG_DATA_HOME/zdarki/zdarki.txt" ||
  fail "no new file in the data folder"
[ ! -e "$work/elsewhere/zdarki.txt" ] || fail "a file was made in the current folder"
(cd "$work/elsewhere" && "$binary" --date 2024-12-20) | grep -q 'Wigilia !!!' || fail "the sheet does not show the line added"
echo "ok: data folder"

# --add --json: each line with what became of it, in the order given; a refusal leaves the
# file untouched, the lines that would have gone in "not added"; then the same lines less
# the refused one are written.
json_folder=$work/json
mkdir -p "$json_folder"
printf '30\n%s\n' "$kasia" >"$json_folder/zdarki.txt"
expect_json() {
  local status=$1 expected=$2 actual=0
  shift 2
  "$binary" --dir "$json_folder" --add --json "$@" >"$work/out" 2>"$work/err" || actual=$?
  [ "$actual" -eq "$status" ] || { fail "--json: exit status $actual, expected $status"; return; }
  [ ! -s "$work/err" ] || fail "--json wrote to standard error: $(cat "$work/err")"
  /usr/bin/python3 - "$work/out" "$expected" "$json_folder/zdarki.txt" <<'PY' || fail "--json $*: $(cat "$work/out")"
import json, sys
answer = json.load(open(sys.argv[1], encoding="utf-8"))
expected = json.loads(sys.argv[2])
got = [[line["text"], line["result"], line["line"], line["reason"]] for line in answer["lines"]]
sys.exit(0 if answer["version"] == 2 and answer["file"] == sys.argv[3] and answer["error"] is None
         and got == expected else 1)
PY
  echo "ok: --json $status"
}
expect_json 2 '[["0000.05.01 Majówka", "not added", null, "another line was refused: nothing was written"],
  ["1985.04.17 Urodziny: Łucja Żółć", "already there", 2, null],
  ["0000.13.01 Trzynasty", "refused", null, "the month field: month 13 is read as 12"]]' \
  '0000.05.01 Majówka' "$kasia" '0000.13.01 Trzynasty'
cmp -s <(printf '30\n%s\n' "$kasia") "$json_folder/zdarki.txt" || fail "--json: a refusal wrote the file"
expect_json 0 '[["0000.05.01 Majówka", "added", null, null], ["1985.04.17 Urodziny: Łucja Żółć", "already there", 2, null],
  ["0000.05.01 Majówka", "already there", null, "given twice"]]' '0000.05.01 Majówka' "$kasia" '0000.05.01 Majówka'
cmp -s <(printf '30\n%s\n0000.05.01 Majówka\n' "$kasia") "$json_folder/zdarki.txt" || fail "--json: the line was not added"
# A folder at the file's name: the write fails, the error named, no line added.
rm "$json_folder/zdarki.txt" && mkdir "$json_folder/zdarki.txt"
json_file=$json_folder/zdarki.txt
status=0
"$binary" --dir "$json_folder" --add --json '0000.05.01 Majówka' >"$work/out" 2>"$work/err" || status=$?
[ "$status" -eq 1 ] || fail "--json, a failed write: exit status $status"
/usr/bin/python3 - "$work/out" "$json_file" <<'PY' || fail "--json, a failed write: $(cat "$work/out")"
import json, sys
answer = json.load(open(sys.argv[1], encoding="utf-8"))
sys.exit(0 if answer["error"]["file"] == sys.argv[2] and answer["error"]["message"].endswith("not a regular file")
         and answer["lines"] == [{"text": "0000.05.01 Majówka", "result": "not added", "line": None,
                                  "reason": "the write failed: nothing was written"}] else 1)
PY

# --from-vcard --add --json into the Windows-1250 file: the lines written, the contact the
# code page cannot hold refused with why, the status 1 as in text.
vcard_folder=$work/vcard-json
mkdir -p "$vcard_folder"
printf '30\r\n0000.12.25 Bo\xbfe\r\n' >"$vcard_folder/zdarki.txt"
status=0 before=$failures
"$binary" --dir "$vcard_folder" --from-vcard "$fixtures/vcard/polish.vcf" --add --json >"$work/out" 2>"$work/err" || status=$?
[ "$status" -eq 1 ] || fail "--from-vcard --add --json: exit status $status"
/usr/bin/python3 - "$work/out" <<'PY' || fail "--from-vcard --add --json: $(cat "$work/out")"
import json, sys
answer = json.load(open(sys.argv[1], encoding="utf-8"))
results = {line["text"]: (line["result"], line["reason"]) for line in answer["lines"]}
refused = [text for text, (result, reason) in results.items() if result == "refused" and "(U+0418)" in reason]
sys.exit(0 if answer["source"].endswith("polish.vcf") and results.get("1985.04.17 Urodziny: Łucja Żółć") == ("added", None)
         and len(refused) == 1 and answer["error"] is None else 1)
PY
[ "$failures" -ne "$before" ] || echo "ok: --from-vcard --add --json"
all_passed
