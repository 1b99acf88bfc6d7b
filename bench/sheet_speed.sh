#!/usr/bin/env bash
# zdarki-sheet against the lean std-only pass of bench/lean_sheet.cpp, cat and Debian's gcal
# on the same generated occasions, written once in Windows-1250 with CR LF and once in UTF-8
# with LF: for each number of lines one hyperfine run times both encodings (the JSON and the
# text output, the lean pass's two, cat, gcal and the iCalendar export), so that every ratio
# is taken inside one run. Then the bundled sample on its own run, and the peak memory of
# --json and --ics. The shown date is 16 June 2026, given on the command line (no faketime);
# gcal lists 30 days ahead inside one year, as its list does not run over the year's end.
#   bench/sheet_speed.sh ZDARKI_SHEET LEAN_SHEET [RUNS] [LINES...]
set -euo pipefail
sheet=$(realpath "$1")
lean=$(realpath "$2")
runs=${3:-20}
shift $(($# < 3 ? $# : 3))
inputs=("$@")
((${#inputs[@]})) || inputs=(100000 1000000)
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shown=2026-06-16
columns=(json text lean_json lean_text cat gcal ics)

# Mean user + system time of each command of a hyperfine JSON export, in milliseconds, in
# command order: steadier on a busy machine than the wall time.
cpu_ms() {
  python3 -c 'import json,sys; r=json.load(open(sys.argv[1]))["results"]; print(" ".join("%.1f" % ((x["user"]+x["system"])*1e3) for x in r))' "$1"
}
ratio() { python3 -c "print('%.2f' % ($1 / $2) if $2 > 0 else '-')"; }

# The commands of one input folder, in the order of `columns`.
commands_of() {
  local folder=$1
  local gcal="true"
  [[ -f $folder/gcal.rc ]] && gcal="gcal %${shown//-/} -f $folder/gcal.rc -cl30+"
  printf '%s\n' "$sheet --json --date $shown --dir $folder" "$sheet --date $shown --dir $folder" \
    "$lean --json --date $shown --dir $folder" "$lean --date $shown --dir $folder" "cat $folder/zdarki.txt" \
    "$gcal" "$sheet --ics --date $shown --dir $folder"
}

print_row() {  # input kind json text lean_json lean_text cat gcal ics
  local input=$1 json=$2 text=$3 lean_json=$4 lean_text=$5 cat=$6 gcal=$7 ics=$8
  printf '%-18s %8s %8s %9s %9s %7s %7s %8s %9sx %9sx %8sx %8sx %8sx\n' "$input" "$json" "$text" "$lean_json" \
    "$lean_text" "$cat" "$gcal" "$ics" "$(ratio "$json" "$lean_json")" "$(ratio "$text" "$lean_text")" \
    "$(ratio "$json" "$cat")" "$(ratio "$text" "$cat")" "$(ratio "$ics" "$json")"
}

# Times the folders given in one hyperfine run and prints a row for each.
time_folders() {
  local name=$1  # bundled, or the number of lines
  shift
  local commands=()
  for folder in "$@"; do mapfile -t -O "${#commands[@]}" commands < <(commands_of "$work/$folder"); done
  # hyperfine's warnings about outliers would break up the table: they are kept apart.
  local count=$runs
  [[ $name == bundled ]] && count=$((runs * 10))  # a run of the sample takes milliseconds
  hyperfine -N --warmup 2 --runs "$count" --export-json "$work/$name.json" "${commands[@]}" >/dev/null \
    2>"$work/hyperfine.err" || { cat "$work/hyperfine.err" >&2; exit 1; }
  read -r -a times <<<"$(cpu_ms "$work/$name.json")"
  local i=0
  for folder in "$@"; do
    [[ -f $work/$folder/gcal.rc ]] || times[i + 5]=-  # no gcal input: its column timed `true`
    print_row "$folder" "${times[@]:i:${#columns[@]}}"
    i=$((i + ${#columns[@]}))
  done
}

printf '%-18s %8s %8s %9s %9s %7s %7s %8s %10s %10s %9s %9s %9s\n' input "${columns[@]}" json/lean text/lean \
  json/cat text/cat ics/json
mkdir -p "$work/bundled"
cp "$here/../data/zdarki.txt" "$here/../data/imiona.txt" "$work/bundled/"
time_folders bundled bundled
for lines in "${inputs[@]}"; do
  for encoding in cp1250 utf-8; do
    folder=$work/$lines-$encoding
    mkdir -p "$folder"
    options=(--encoding "$encoding" --gcal "$folder/gcal.rc")
    [[ $encoding == utf-8 ]] && options+=(--lf)
    python3 "$here/make_occasions.py" "$lines" "$folder/zdarki.txt" "${options[@]}"
    cp "$here/../data/imiona.txt" "$folder/"
  done
  time_folders "$lines" "$lines-cp1250" "$lines-utf-8"
done
echo "(mean user + system CPU time of $runs runs, $((runs * 10)) for the bundled sample, ms; gcal: the same occasions as its resource file,"
echo " whose list starts the day after; the lean pass prints the heading and the occasions of the"
echo " sheet, not its names, facts and calendars)"

echo
for folder in bundled "${inputs[@]/%/-cp1250}" "${inputs[@]/%/-utf-8}"; do
  for mode in json ics; do
    /usr/bin/time -f '%M' -o "$work/rss" "$sheet" "--$mode" --date $shown --dir "$work/$folder" >/dev/null 2>&1
    echo "zdarki-sheet --$mode, $folder: peak memory $(($(cat "$work/rss") / 1024)) MB"
  done
done
