#!/usr/bin/env bash
# The lean pass of bench/lean_sheet.cpp prints the occasions part of zdarki-sheet's output
# byte for byte (JSON: the "heading" member to the end of the "occasions" array; text: the
# heading and the occasions table), on the bundled sample and on generated files in
# Windows-1250 with CR LF and in UTF-8 with LF, on several dates: a lean pass that drifts
# from the program, and so no longer measures the same work, fails here.
#   lean_sheet_test.sh ZDARKI_SHEET LEAN_SHEET MAKE_OCCASIONS DATA_FOLDER
set -euo pipefail
sheet=$1 lean=$2 make_occasions=$3 data=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/bundled" "$work/cp1250" "$work/utf8"
cp "$data/zdarki.txt" "$work/bundled/"
python3 "$make_occasions" 20000 "$work/cp1250/zdarki.txt"
python3 "$make_occasions" 20000 "$work/utf8/zdarki.txt" --encoding utf-8 --lf
for folder in bundled cp1250 utf8; do cp "$data/imiona.txt" "$work/$folder/"; done

json_part() { sed -n '/^  "heading": /,/^  \],$/p'; }
text_part() { sed -n '/^Zdarki w ciągu /,/^$/p' | sed '/^$/d'; }

compared=0 failed=0
for folder in bundled cp1250 utf8; do
  for date in 2026-06-16 2026-12-16 2024-02-29 2027-01-01 2026-03-31; do
    for mode in json text; do
      args=(--date "$date" --dir "$work/$folder")
      [[ $mode == json ]] && args=(--json "${args[@]}")
      "$sheet" "${args[@]}" | "${mode}_part" >"$work/expected"
      "$lean" "${args[@]}" >"$work/actual"
      if [[ ! -s $work/expected ]]; then
        echo "zdarki-sheet printed no occasions part for $mode, $folder, $date"
        failed=$((failed + 1))
      elif ! cmp -s "$work/expected" "$work/actual"; then
        echo "the lean pass differs from zdarki-sheet: $mode, $folder, $date"
        diff "$work/expected" "$work/actual" | head -6
        failed=$((failed + 1))
      fi
      compared=$((compared + 1))
    done
  done
done
echo "$compared outputs compared, $failed differ"
((failed == 0))
