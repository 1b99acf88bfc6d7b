#!/usr/bin/env python3
"""The speed goals beside the figures tools/bench measured: each figure as a ratio to its
goal (at most 1 is met), read from the outputs of the three benchmark programs.

    print_goals.py DAY_SHEET_OUTPUT SHEET_SPEED_OUTPUT WHOLE_PROCESS_OUTPUT

A figure a program did not print shows as "not measured"."""
import re
import sys


LINES = ("100000", "1000000")
ENCODINGS = ("cp1250", "utf-8")


def read(path):
    try:
        with open(path, encoding="utf-8", errors="replace") as text:
            return text.read()
    except OSError:
        return ""


def window_table(text):
    """{input: {column: value}} from the window table of bench/day_sheet_bench.cpp."""
    rows, header = {}, None
    for line in text.splitlines():
        if "window refresh ms" in line:
            header = ["refresh", "sweep", "position", "blink"]
            continue
        if header is None:
            continue
        fields = line.split()
        try:
            if len(fields) == len(header) + 1:
                rows[fields[0]] = dict(zip(header, map(float, fields[1:])))
        except ValueError:
            pass
    return rows


def sheet_table(text):
    """{input: {column: value}} from bench/sheet_speed.sh's table, by its header."""
    rows, header = {}, None
    for line in text.splitlines():
        fields = line.split()
        if fields[:1] == ["input"]:
            header = fields[1:]
            continue
        if header is None or len(fields) != len(header) + 1:
            continue
        values = {}
        for name, value in zip(header, fields[1:]):
            try:
                values[name] = float(value.rstrip("x"))
            except ValueError:
                pass
        rows[fields[0]] = values
    return rows


def sheet_memory(text, mode, folder):
    found = re.search(r"--%s, %s: peak memory (\d+) MB" % (mode, re.escape(folder)), text)
    return float(found.group(1)) if found else None


def first_shown_ratio(text):
    bare = re.search(r"^bare Qt window\s+([\d.]+)", text, re.M)
    zdarki = re.search(r"^zdarki\s+([\d.]+)", text, re.M)
    return float(zdarki.group(1)) / float(bare.group(1)) if bare and zdarki and float(bare.group(1)) else None


def value(table, key, column):
    return table.get(key, {}).get(column)


def quotient(top, bottom):
    return top / bottom if top is not None and bottom else None


class Goals:
    def __init__(self):
        self.rows = []

    def at_most(self, goal, figure, limit, unit=""):
        self.rows.append((goal, figure, limit, unit, figure / limit if figure is not None else None))

    def at_least(self, goal, figure, limit, unit=""):
        self.rows.append((goal, figure, limit, unit, limit / figure if figure else None))

    def print(self):
        print("%-72s %10s %10s %8s  %s" % ("goal", "figure", "goal", "ratio", ""))
        for goal, figure, limit, unit, ratio in self.rows:
            if ratio is None:
                print("%-72s %10s %10s %8s  %s" % (goal, "-", "%g%s" % (limit, unit), "-", "not measured"))
            else:
                print("%-72s %10s %10s %8.2f  %s" % (goal, "%.3g%s" % (figure, unit), "%g%s" % (limit, unit), ratio,
                                                     "met" if ratio <= 1 else "not met"))
        print("(ratio: the figure over its goal, or the goal over the figure where the figure must be")
        print(" at least the goal; at most 1 is met)")


def main(day_sheet_path, sheet_speed_path, whole_process_path):
    window = window_table(read(day_sheet_path))
    sheet_text = read(sheet_speed_path)
    sheet = sheet_table(sheet_text)
    goals = Goals()
    for folder in ("bundled",) + tuple("%s-%s" % (lines, encoding) for lines in LINES for encoding in ENCODINGS):
        for output in ("json", "text"):
            goals.at_most("zdarki-sheet %s, %s: at most 1.2x the lean pass (cpu)" % (output, folder),
                          value(sheet, folder, output + "/lean"), 1.2, "x")
    for lines in LINES:
        for output in ("json", "text"):
            goals.at_most("zdarki-sheet %s, %s lines: UTF-8 at most 1.2x Windows-1250 (cpu)" % (output, lines),
                          quotient(value(sheet, lines + "-utf-8", output), value(sheet, lines + "-cp1250", output)),
                          1.2, "x")
    for lines in LINES:
        for encoding in ENCODINGS:
            goals.at_most("zdarki-sheet --ics, %s-%s: at most 3x --json (cpu)" % (lines, encoding),
                          value(sheet, "%s-%s" % (lines, encoding), "ics/json"), 3, "x")
    for encoding in ENCODINGS:
        goals.at_most("zdarki-sheet --ics, %s: peak memory at 1000000 lines over 100000" % encoding,
                      quotient(sheet_memory(sheet_text, "ics", "1000000-" + encoding),
                               sheet_memory(sheet_text, "ics", "100000-" + encoding)), 1.2, "x")
    goals.at_most("zdarki-sheet --json, 1000000-cp1250: peak memory",
                  sheet_memory(sheet_text, "json", "1000000-cp1250"), 60, " MB")
    for lines, limit in (("100000", 6), ("1000000", 12)):
        for output in ("json", "text"):
            goals.at_most("zdarki-sheet %s, %s-cp1250: at most %dx cat (cpu)" % (output, lines, limit),
                          value(sheet, lines + "-cp1250", output + "/cat"), limit, "x")
    goals.at_least("zdarki-sheet json, 100000-cp1250: gcal at least 10x its time (cpu)",
                   quotient(value(sheet, "100000-cp1250", "gcal"), value(sheet, "100000-cp1250", "json")), 10, "x")
    goals.at_most("window first shown: at most 1.3x a bare window", first_shown_ratio(read(whole_process_path)), 1.3,
                  "x")
    goals.at_most("window refresh, bundled data (CPU ms)", value(window, "bundled", "refresh"), 1, " ms")
    sweep = value(window, "bundled", "sweep")
    goals.at_most("the 366 scroll positions, bundled data (CPU s)", sweep or None, 0.4, " s")
    goals.at_most("blink tick, 100000 lines (CPU ms)", value(window, "lines100000", "blink"), 0.3, " ms")
    goals.print()


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])
