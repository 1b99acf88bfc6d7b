#!/usr/bin/env bash
# zdarki-sheet against cat and Debian's gcal on the same generated occasions, in one
# hyperfine run per input: the JSON and the text output, 30 days ahead of 16 June 2026, and the
# iCalendar export of the whole file
# (a window inside one year, as gcal's list does not run over the year's end). Then the
# peak memory of the JSON output. No faketime: the date is given on the command line.
#   bench/sheet_speed.sh ZDARKI_SHEET [RUNS] [LINES...]
set -euo pipefail
sheet=$(realpath "$1")
runs=${2:-20}
shift $(($# < 2 ? $# : 2))
inputs=("$@")
((${#inputs[@]})) || inputs=(100000 1000000)
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shown=2026-06-16

median_ms() {  # medians of a hyperfine JSON export, in milliseconds, in command order
  python3 -c 'import json,sys; r=json.load(open(sys.argv[1]))["results"]; print(" ".join("%.1f" % (x["median"]*1e3) for x in r))' "$1"
}
cpu_ms() {  # mean user + system time of each command, in milliseconds: steadier on a busy machine
  python3 -c 'import json,sys; r=json.load(open(sys.argv[1]))["results"]; print(" ".join("%.1f" % ((x["user"]+x["system"])*1e3) for x in r))' "$1"
}
ratio() { python3 -c "print('%.1f' % ($1 / $2))"; }

printf '%-14s %9s %9s %9s %9s %9s %12s %12s %14s %10s\n' lines json text cat gcal ics json/cat text/cat gcal/json rows
for lines in "${inputs[@]}"; do
  folder=$work/$lines
  mkdir -p "$folder"
  python3 "$here/make_occasions.py" "$lines" "$folder/zdarki.txt" --gcal "$folder/gcal.rc"
  cp "$here/../data/imiona.txt" "$folder/"
  gcal=(gcal "%${shown//-/}" -f "$folder/gcal.rc" -cl30+)
  hyperfine -N --warmup 3 --runs "$runs" --export-json "$work/$lines.json" \
    "$sheet --json --date $shown --dir $folder" "$sheet --date $shown --dir $folder" \
    "cat $folder/zdarki.txt" "${gcal[*]}" "$sheet --ics --date $shown --dir $folder" >/dev/null
  rows=$("$sheet" --json --date $shown --dir "$folder" | grep -c '"caption"')
  gcal_rows=$("${gcal[@]}" | grep -c ':' || true)
  for kind in wall cpu; do
    if [[ $kind == wall ]]; then times=$(median_ms "$work/$lines.json"); else times=$(cpu_ms "$work/$lines.json"); fi
    read -r json_ms text_ms cat_ms gcal_ms ics_ms <<<"$times"
    printf '%-14s %9s %9s %9s %9s %9s %11sx %11sx %13sx %10s\n' "$lines $kind" "$json_ms" "$text_ms" "$cat_ms" \
      "$gcal_ms" "$ics_ms" "$(ratio "$json_ms" "$cat_ms")" "$(ratio "$text_ms" "$cat_ms")" "$(ratio "$gcal_ms" "$json_ms")" \
      "$rows/$gcal_rows"
  done
done
echo "(wall: medians of $runs runs; cpu: mean user + system time; ms. rows: zdarki-sheet's / gcal's,"
echo " whose list starts the day after)"

echo
for lines in "${inputs[@]}"; do
  /usr/bin/time -f '%M' -o "$work/rss" "$sheet" --json --date $shown --dir "$work/$lines" >/dev/null
  echo "zdarki-sheet --json, $lines lines: peak memory $(($(cat "$work/rss") / 1024)) MB"
done
