#!/usr/bin/env python3
"""Control characters of a description through --json and --ics, as a table.

--json gives the file's real text back (JSON's own escapes: a script cannot mistake a tab
for a typed backslash); --ics writes no control character but the tab, an LF inside a line
becoming iCalendar's "\\n" and every other control a blank.
    control_characters.py BINARY
"""
import json
import os
import re
import subprocess
import sys
import tempfile

BINARY = sys.argv[1]

# (name, the description's text in the file, its SUMMARY in the calendar). The file ends
# its lines with CR LF, so that an LF alone stays inside the line, as the program reads it.
CASES = [
    ("tab", "Urodziny\tKasi", "Urodziny\tKasi"),
    ("line feed", "Urodziny\nKasi", "Urodziny\\nKasi"),
    ("escape", "Urodziny \x1b[2J Kasi", "Urodziny  [2J Kasi"),
    ("delete", "Urodziny\x7fKasi", "Urodziny Kasi"),
    ("C1 control", "Urodziny\u009bKasi", "Urodziny Kasi"),
    ("backslash typed", "Urodziny\\tKasi", "Urodziny\\\\tKasi"),
]


def run(folder, *arguments):
    result = subprocess.run([BINARY, "--dir", folder, "--date", "2024-12-20", *arguments],
                            capture_output=True, check=False)
    if result.returncode != 0:
        raise SystemExit(f"FAIL: {arguments}: status {result.returncode}: {result.stderr!r}")
    return result.stdout


def summary_of(calendar):
    unfolded = calendar.replace(b"\r\n ", b"")
    return re.search(rb"\r\nSUMMARY:([^\r]*)\r\n", unfolded).group(1).decode("utf-8")


def nul_messages_whole(folder):
    """A NUL byte in a field: the message names the field whole in text, JSON and --ics."""
    path = os.path.join(folder, "zdarki.txt")
    with open(path, "wb") as file:
        file.write(b"30\r\n0000.12.24 Wigilia\r\n0000.0\x00.01 Nowy Rok\r\n")
    problems = []
    command = [BINARY, "--dir", folder, "--date", "2024-12-20"]
    text = subprocess.run(command, capture_output=True, check=False)
    if b"zdarki.txt:3: '0\\x00' is not a valid integer value" not in text.stderr:
        problems.append(f"text: {text.stderr!r}")
    sheet = json.loads(subprocess.run(command + ["--json"], capture_output=True, check=False).stdout)
    error = sheet["error"]
    if (error["line"], error["text"], error["message"]) != (3, "0\x00", "'0\x00' is not a valid integer value"):
        problems.append(f"JSON: {sheet['error']!r}")
    calendar = subprocess.run(command + ["--ics"], capture_output=True, check=False)
    if b"zdarki.txt:3: '0\\x00' is not a valid integer value" not in calendar.stderr:
        problems.append(f"--ics: {calendar.stderr!r}")
    for problem in problems:
        print(f"FAIL: the message of a field with a NUL byte is cut: {problem}")
    if not problems:
        print("ok: a NUL byte in a field, its message whole")
    return len(problems)


def main():
    failures = 0
    with tempfile.TemporaryDirectory() as folder:
        for name, description, expected_summary in CASES:
            with open(os.path.join(folder, "zdarki.txt"), "wb") as file:
                file.write(f"30\r\n0000.12.24 {description}\r\n".encode("utf-8"))
            sheet = json.loads(run(folder, "--json"))
            shown = sheet["occasions"][0]["description"]
            calendar = run(folder, "--ics")
            controls = re.findall(rb"[\x00-\x08\x0b-\x1f\x7f]|\xc2[\x80-\x9f]", calendar.replace(b"\r\n", b""))
            problems = []
            if shown != description:
                problems.append(f"JSON gives {shown!r}, the file holds {description!r}")
            if summary_of(calendar) != expected_summary:
                problems.append(f"SUMMARY is {summary_of(calendar)!r}, expected {expected_summary!r}")
            if controls:
                problems.append(f"the calendar holds control characters {controls!r}")
            if problems:
                failures += 1
                print(f"FAIL: {name}: " + "; ".join(problems))
            else:
                print(f"ok: {name}")
        failures += nul_messages_whole(folder)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
