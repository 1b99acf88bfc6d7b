#!/usr/bin/env python3
"""Checks zdarki-sheet --ics with an independent reader (python3-icalendar, python3-dateutil).

  ics_expansion.py BINARY FOLDER START DAYS

Every event of the iCalendar file, expanded over DAYS days from START, must fall on exactly
the days on which `zdarki-sheet --json --date DAY` lists its line with 0 days left; a row
listed with N days left must be the event's next day (for lines with a day of their own),
or one of its days (lines with day 00). Lines the file leaves out must be named on standard
error as FILE:LINE, and every other occasion line must be one event. The holidays' events
and rows (swieta.txt) are checked by holiday_ics_expansion.py.
"""
import collections
import concurrent.futures
import datetime
import json
import re
import subprocess
import sys

from dateutil import rrule
import icalendar

binary, folder, start_text, span_text = sys.argv[1:5]
start = datetime.date.fromisoformat(start_text)
span = [start + datetime.timedelta(days=n) for n in range(int(span_text))]
failures = []


def fail(message):
    failures.append(message)
    if len(failures) > 20:
        stop_if_failed()


def stop_if_failed():
    if failures:
        print("FAIL:\n" + "\n".join(failures[:20]))
        sys.exit(1)


def decoded(data):
    """The occasions file as the program reads it: UTF-8 when it is valid UTF-8, else Windows-1250."""
    try:
        return data.decode("utf-8").lstrip("\ufeff")
    except UnicodeDecodeError:
        return data.decode("cp1250")


def field_value(text):
    """The number rule, for the plain fields a fixture holds."""
    text = text.lstrip(" ")
    return int(text[1:], 16) if text.startswith("$") else int(text)


def occasion_lines(text):
    """(editor's line number, line) of every line of 13 characters or more after the first."""
    text = text.split("\x1a")[0]
    pieces = re.split(r"\r\n|\r", text) if "\r" in text else text.split("\n")
    return [(number + 1, line) for number, line in enumerate(pieces) if number > 0 and len(line) >= 13]


# The iCalendar file, as bytes first: CRLF line ends and lines of 75 octets at most.
run = subprocess.run([binary, "--ics", "--date", start_text, "--dir", folder], capture_output=True)
raw = run.stdout
if not raw.endswith(b"\r\n") or b"\n" in raw.replace(b"\r\n", b""):
    fail("a line of the iCalendar file does not end in CRLF")
for line in raw.split(b"\r\n"):
    if len(line) > 75:
        fail(f"a line of {len(line)} octets: {line[:40]!r}")
calendar = icalendar.Calendar.from_ical(raw.decode("utf-8"))
left_out = {int(number) for number in re.findall(r"zdarki\.txt:(\d+): ", run.stderr.decode("utf-8"))}

lines = occasion_lines(decoded(open(f"{folder}/zdarki.txt", "rb").read()))
summary_of_line = {number: line[11:111] for number, line in lines}
day_field_of = {line[11:111]: field_value(line[8:10]) for number, line in lines if number not in left_out}

all_uids = [str(event["UID"]) for event in calendar.walk("VEVENT")]
if len(set(all_uids)) != len(all_uids):
    fail("two events share a UID")
events = [component for component in calendar.walk("VEVENT") if "X-ZDARKI-SOURCE" not in component]
if len(events) != len([1 for number, _ in lines if number not in left_out]):
    fail(f"{len(events)} events for {len(lines)} occasion lines of which {len(left_out)} are left out")

due_days = collections.defaultdict(list)  # summary -> sorted days of each of its events
for event in events:
    for name in ("UID", "DTSTAMP", "DTSTART", "SUMMARY", "RRULE"):
        if name not in event:
            fail(f"an event without {name}: {event.get('SUMMARY')}")
    first = event["DTSTART"].dt
    if isinstance(first, datetime.datetime):
        fail(f"{event['SUMMARY']}: not an all-day event")
    rule = rrule.rrulestr(event["RRULE"].to_ical().decode(), dtstart=datetime.datetime.combine(first, datetime.time()))
    if rule[0].date() != first:
        fail(f"{event['SUMMARY']}: DTSTART {first} is not one of the rule's days")
    days = [moment.date() for moment in rule.between(
        datetime.datetime.combine(start, datetime.time()),
        datetime.datetime.combine(span[-1] + datetime.timedelta(days=100), datetime.time()), inc=True)]
    due_days[str(event["SUMMARY"])].append(days)
    urgent = "!!!" in str(event["SUMMARY"])
    if urgent != (str(event.get("PRIORITY", "")) == "1") or urgent != any(True for _ in event.walk("VALARM")):
        fail(f"{event['SUMMARY']}: urgent lines, and only they, have priority 1 and a reminder")

SUFFIX = re.compile(r" \(-?\d* rocznica\)$")


def sheet_rows(day):
    out = subprocess.run([binary, "--json", "--date", day.isoformat(), "--dir", folder], capture_output=True).stdout
    return day, json.loads(out)["occasions"]


with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
    sheets = list(pool.map(sheet_rows, span))

left_out_summaries = {summary_of_line[number] for number in left_out if number in summary_of_line}
for day, rows in sheets:
    listed_today = collections.Counter()
    for row in rows:
        if row["file"] == "swieta.txt":  # a holiday's row
            continue
        summary = SUFFIX.sub("", row["description"])
        if summary in left_out_summaries:
            continue
        if summary not in due_days:
            fail(f"{day}: '{summary}' is listed but no event has that summary")
            continue
        date = day + datetime.timedelta(days=row["days_left"])
        if row["days_left"] == 0:
            listed_today[summary] += 1
        for days in due_days[summary]:
            if day_field_of[summary] != 0:
                following = [d for d in days if d >= day]
                if not following or following[0] != date:
                    fail(f"{day}: '{summary}' listed for {date}, the event's next day is {following[:1]}")
            elif date not in days:
                fail(f"{day}: '{summary}' listed for {date}, which is none of the event's days")
    falls_today = collections.Counter({summary: sum(day in days for days in lists)
                                       for summary, lists in due_days.items()})
    falls_today = +falls_today
    if falls_today != listed_today:
        fail(f"{day}: events {dict(falls_today)}, listed with 0 days left {dict(listed_today)}")

stop_if_failed()
print(f"ok: {len(events)} events over {len(span)} days from {start}")
