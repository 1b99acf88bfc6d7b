#!/usr/bin/env python3
"""The man page of zdarki-sheet against its --help: every option --help lists has an entry in
the man page's OPTIONS and a place in its SYNOPSIS, each usage line of --help has its
SYNOPSIS line with the same options, and the man page names no option the program does
not take; man (groff) and mandoc render the page without a warning.
The other pages given are rendered and linted alike.
  man_page.py BINARY MAN_PAGE [OTHER_PAGE...]"""
import os
import re
import subprocess
import sys

binary, page, *other_pages = sys.argv[1:]
help_text = subprocess.run([binary, "--help"], capture_output=True, text=True, check=True).stdout
source = open(page, encoding="utf-8").read()


def long_options(text):
    return set(re.findall(r"--([a-z][a-z-]*)", text))


def section(name):
    match = re.search(r"^\.SH " + name + r"\n(.*?)(?=^\.SH )", source, re.S | re.M)
    if not match:
        sys.exit(f"FAIL: the man page has no {name}")
    return match.group(1).replace("\\-", "-")


help_options = long_options(help_text[help_text.index("Options:"):help_text.index("Arguments:")])
help_synopsis = long_options(help_text[:help_text.index("Options:")])
# Each entry of OPTIONS: the line after .TP names its option(s).
entries = set()
for tag in re.findall(r"^\.TP\n(.*)$", section("OPTIONS"), re.M):
    entries |= long_options(tag)
synopsis = long_options(section("SYNOPSIS"))
failures = []
if help_options != entries:
    failures.append(f"OPTIONS lists {sorted(entries)}, --help {sorted(help_options)}")
if synopsis != help_synopsis | {"help", "version"}:
    failures.append(f"SYNOPSIS names {sorted(synopsis)}, --help's usage {sorted(help_synopsis)}")
# Line by line: each usage line of --help and the SYNOPSIS line of the same mode (its first
# option) take the same options, so that --json, say, is named for every mode that takes it.
help_lines = [long_options(line) for line in help_text[:help_text.index("Options:")].splitlines()
              if line.strip().startswith("zdarki-sheet")]
man_lines = [long_options(block) for block in section("SYNOPSIS").split(".br")]
help_by_mode = {frozenset(options) for options in help_lines}
man_by_mode = {frozenset(options) for options in man_lines if options != {"help", "version"}}
for options in help_by_mode - man_by_mode:
    failures.append(f"SYNOPSIS has no line with the options of --help's usage line {sorted(options)}")
for options in man_by_mode - help_by_mode:
    failures.append(f"SYNOPSIS has a line with {sorted(options)}, which no usage line of --help has")
if not help_synopsis <= help_options:
    failures.append(f"--help's usage names options it does not list: {sorted(help_synopsis - help_options)}")

def rendering_warnings(path):
    """groff's warnings, as man --warnings shows them, and mandoc's (what man shows on
    systems that format with mandoc)."""
    warnings = []
    render = subprocess.run(["man", "--warnings", "-E", "UTF-8", "-l", path], capture_output=True, text=True,
                            env=dict(os.environ, MANWIDTH="80"))
    if render.returncode != 0 or render.stderr.strip():
        warnings.append(f"{path}: man warns: {render.stderr.strip()}")
    lint = subprocess.run(["mandoc", "-T", "lint", "-W", "warning", path], capture_output=True, text=True)
    if lint.returncode != 0 or lint.stdout.strip() or lint.stderr.strip():
        warnings.append(f"{path}: mandoc warns: {(lint.stdout + lint.stderr).strip()}")
    return warnings


for path in [page, *other_pages]:
    failures += rendering_warnings(path)
for failure in failures:
    print("FAIL:", failure)
sys.exit(1 if failures else 0)
