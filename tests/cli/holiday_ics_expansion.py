#!/usr/bin/env python3
"""Checks the holidays' events of zdarki-sheet --ics with an independent reader
(python3-icalendar, python3-dateutil).

  holiday_ics_expansion.py BINARY HOLIDAYS_FILE START

In a fresh folder with HOLIDAYS_FILE as swieta.txt and a window of 99 days, every holiday's
event expanded over the exported span (the years of START to 24 after it) falls on exactly
the days the sheet lists the rule's row for, day for day; a rule of a weekday repeats by an
RRULE; the UIDs stay when lines are added or moved; lines the window passes over are named
on standard error as swieta.txt:LINE.
"""
import concurrent.futures
import datetime
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

from dateutil import rrule
import icalendar

binary, holidays_file, start_text = sys.argv[1:4]
start = datetime.date.fromisoformat(start_text)
span_start = datetime.date(start.year, 1, 1)
span_end = datetime.date(start.year + 24, 12, 31)
failures = []


def fail(message):
    failures.append(message)


def in_span(day):
    return span_start <= day <= span_end


def holiday_events(folder):
    run = subprocess.run([binary, "--ics", "--date", start_text, "--dir", folder], capture_output=True)
    calendar = icalendar.Calendar.from_ical(run.stdout.decode("utf-8"))
    events = [event for event in calendar.walk("VEVENT") if "X-ZDARKI-SOURCE" in event]
    return events, run.stderr.decode("utf-8")


def days_of(event):
    first = event["DTSTART"].dt
    if isinstance(first, datetime.datetime):
        fail(f"{event['SUMMARY']}: not an all-day event")
    if "RRULE" in event:
        rule = rrule.rrulestr(event["RRULE"].to_ical().decode(),
                              dtstart=datetime.datetime.combine(first, datetime.time()))
        if rule[0].date() != first:
            fail(f"{event['SUMMARY']}: DTSTART {first} is not one of the rule's days")
        return {moment.date() for moment in rule.between(
            datetime.datetime.combine(span_start, datetime.time()),
            datetime.datetime.combine(span_end, datetime.time()), inc=True)}
    dates = {first}
    rdates = event.get("RDATE", [])
    for listed in rdates if isinstance(rdates, list) else [rdates]:
        dates.update(value.dt for value in listed.dts)
    return {day for day in dates if in_span(day)}


def sheet_rows(folder, day):
    out = subprocess.run([binary, "--json", "--date", day.isoformat(), "--dir", folder], capture_output=True).stdout
    return json.loads(out)["occasions"]


with tempfile.TemporaryDirectory() as folder:
    with open(os.path.join(folder, "zdarki.txt"), "w", encoding="utf-8") as occasions:
        occasions.write("99\n")
    shutil.copy(holidays_file, os.path.join(folder, "swieta.txt"))
    events, errors = holiday_events(folder)
    lines = open(holidays_file, encoding="utf-8").read().split("\n")

    # Every line with a rule is one event; the others are named.
    rules = [(number, line) for number, line in enumerate(lines, 1) if line.strip() and not line.startswith("#")]
    named = {int(number) for number in re.findall(r"swieta\.txt:(\d+): ", errors)}
    if len(events) + len(named) != len(rules):
        fail(f"{len(events)} events and {len(named)} lines named for {len(rules)} rules")
    for event in events:
        if "ost.nd.03" in lines[int(str(event["X-ZDARKI-SOURCE"]).split(":")[1]) - 1]:
            if dict(event["RRULE"]) != {"FREQ": ["YEARLY"], "BYMONTH": [3], "BYDAY": ["-1SU"]}:
                fail(f"the last Sunday of March repeats by {event['RRULE'].to_ical().decode()}")

    expected = {}
    for event in events:
        urgent = "!!!" in str(event["SUMMARY"])
        if urgent != (str(event.get("PRIORITY", "")) == "1"):
            fail(f"{event['SUMMARY']}: urgent rules, and only they, have priority 1")
        for day in days_of(event):
            expected.setdefault(str(event["SUMMARY"]), set()).add(day)

    # The sheet from every 90th day: each rule's next day within 99 days is listed, so every
    # day of the span is seen.
    days = []
    day = span_start
    while day <= span_end:
        days.append(day)
        day += datetime.timedelta(days=90)
    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        sheets = list(pool.map(lambda shown: (shown, sheet_rows(folder, shown)), days))
    listed = {}
    for shown, rows in sheets:
        for row in rows:
            if row.get("file") != "swieta.txt":
                fail(f"{shown}: a row not marked as the holidays': {row}")
                continue
            date = datetime.date.fromisoformat(row["date"])
            if in_span(date):
                listed.setdefault(row["description"], set()).add(date)
    for summary in sorted(set(expected) | set(listed)):
        missing = sorted(expected.get(summary, set()) - listed.get(summary, set()))
        extra = sorted(listed.get(summary, set()) - expected.get(summary, set()))
        if missing or extra:
            fail(f"{summary}: events on {missing[:3]} not listed, listed on {extra[:3]} without an event")

    # The UIDs follow the rules: the same after a line is added at the top and two change places.
    uids = {str(event["SUMMARY"]): str(event["UID"]) for event in events}
    body = [line for line in lines if line and not line.startswith("#")]
    with open(os.path.join(folder, "swieta.txt"), "w", encoding="utf-8") as changed:
        changed.write("\n".join(["1.pn.06 Nowa"] + body[1:2] + body[:1] + body[2:]) + "\n")
    moved, _ = holiday_events(folder)
    for event in moved:
        summary = str(event["SUMMARY"])
        if summary in uids and uids[summary] != str(event["UID"]):
            fail(f"{summary}: its UID changed when other lines moved")
    if len({str(event["UID"]) for event in moved}) != len(moved):
        fail("two events share a UID")

if failures:
    print("FAIL:\n" + "\n".join(failures[:20]))
    sys.exit(1)
print(f"ok: {len(events)} holiday events, {sum(map(len, expected.values()))} days from {span_start} to {span_end}")
