#!/usr/bin/env python3
"""The line of a conversion error, named alike by the refresh (text and JSON, with its
field and the field's text), --check and --ics: one walk over the occasions file counts the lines for all of them, as an editor
shows them.
    error_lines.py BINARY
"""
import json
import os
import subprocess
import sys
import tempfile

BINARY = sys.argv[1]

# (what, the file's bytes, the error's line, the field, its text, the message)
CASES = [
    ("CR LF", b"30\r\n0000.12.24 Wigilia\r\n0000.1x.01 Nowy rok\r\n", 3, "month", "1x",
     "'1x' is not a valid integer value"),
    ("LF alone", b"30\n0000.12.24 Wigilia\nab00.01.01 Nowy rok\n", 3, "year", "ab00",
     "'ab00' is not a valid integer value"),
    # An LF alone inside a line of a CR LF file: one line to the program, two to an editor.
    ("LF inside a line", b"30\r\n0000.12.24 Wigilia\nz opisem\r\n0000.0x.01 Nowy rok\r\n", 4, "month", "0x",
     "'0x' is not a valid integer value"),
    ("the window", b"3x\r\n0000.12.24 Wigilia\r\n", 1, "window", "3x", "'3x' is not a valid integer value"),
    ("UTF-8 with byte-order mark", "\ufeff30\r\n0000.12.24 Święto\r\n0000.12.2x zły\r\n".encode("utf-8"), 3,
     "day", "2x", "'2x' is not a valid integer value"),
    ("Windows-1250", b"30\r\n0000.12.24 \xa6wi\xeato\r\n\r\n00x0.12.01 z\xb3y\r\n", 4, "year", "00x0",
     "'00x0' is not a valid integer value"),
    ("after a due line", b"30\r\n0000.12.21 Jutro\r\n0000.12.2  zly\r\n", 3, "day", "2 ",
     "'2 ' is not a valid integer value"),
]


def run(folder, *arguments):
    date = [] if "--check" in arguments else ["--date", "2024-12-20"]
    return subprocess.run([BINARY, "--dir", folder, *date, *arguments], capture_output=True, check=False)


def main():
    failures = 0
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "zdarki.txt")
        for what, data, line, field, text, message in CASES:
            with open(path, "wb") as file:
                file.write(data)
            place = f"{path}:{line}: {message}"
            found = {
                "text": run(folder).stderr.decode("utf-8").strip() == f"zdarki-sheet: {place}",
                "JSON": json.loads(run(folder, "--json").stdout)["error"]
                == {"file": path, "line": line, "field": field, "text": text, "message": message},
                # The checker may add a hint on the cause after the message.
                "--check": any(shown.startswith(place)
                               for shown in run(folder, "--check").stdout.decode("utf-8").splitlines()),
                "--ics": place in run(folder, "--ics").stderr.decode("utf-8").splitlines(),
            }
            missing = [mode for mode, ok in found.items() if not ok]
            if missing:
                failures += 1
                print(f"FAIL: {what}: {place!r} not named by {', '.join(missing)}")
            else:
                print(f"ok: {what}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
