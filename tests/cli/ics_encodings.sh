#!/usr/bin/env bash
# The iCalendar export of the bundled occasions, once from the UTF-8 file and once from the
# same occasions in Windows-1250 with CR LF: the same events with the same UIDs, and the
# Polish letters of the summaries right in both.
# $1 zdarki-sheet, $2 the UTF-8 folder, $3 the Windows-1250 folder.
set -euo pipefail
sheet=$1
events_of() {
  # DTSTAMP is the time of the run; everything else must match.
  "$sheet" --ics --date 2027-01-01 --dir "$1" | grep -av '^DTSTAMP:'
}
utf8=$(events_of "$2")
windows_1250=$(events_of "$3")
[[ $utf8 == "$windows_1250" ]] || { echo "FAIL: the two encodings give different events" >&2; diff <(echo "$utf8") <(echo "$windows_1250") >&2 || true; exit 1; }
grep -aq $'^SUMMARY:Święto Trzech Króli\r$' <<<"$utf8" || { echo "FAIL: Polish letters garbled:" >&2; grep -a '^SUMMARY' <<<"$utf8" | head -5 >&2; exit 1; }
echo "PASS: $(grep -ac '^BEGIN:VEVENT' <<<"$utf8") events alike from both encodings"
