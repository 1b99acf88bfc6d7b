#!/usr/bin/env python3
"""Every mode's JSON answer validated against the schema kept in the repository
(schema/zdarki-sheet.schema.json) with Debian's python3-jsonschema: the day sheet, --name,
--check, --add and --from-vcard (printed and added), for the bundled data and for every
folder of the edge fixtures, each against the schema of its own mode. The schema's version
is the answers' version.
    json_schema.py BINARY SCHEMA DATA FIXTURES
"""
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

import jsonschema

BINARY, SCHEMA, DATA, FIXTURES = sys.argv[1:5]
DATES = ["2024-12-20", "2024-02-29", "2027-12-20"]


def folders():
    """The bundled data and every fixture folder that holds data files (or misses them)."""
    found = [DATA]
    for name in sorted(os.listdir(FIXTURES)):
        path = os.path.join(FIXTURES, name)
        if os.path.isdir(path) and name not in ("expected", "vcard"):
            found.append(path)
    return found


def answers(scratch):
    """(mode, what, arguments, standard input) for every run."""
    runs = []
    for folder in folders():
        for date in DATES:
            runs.append(("sheet", f"{folder} on {date}", ["--dir", folder, "--date", date, "--json"]))
        runs.append(("check", folder, ["--dir", folder, "--check", "--json"]))
        for name in ["Anna", "Ann", "Pawel", "Sylwester"]:
            runs.append(("name", f"{name} in {folder}", ["--dir", folder, "--name", name, "--date", DATES[0], "--json"]))
    vcards = os.path.join(FIXTURES, "vcard")
    for vcf in sorted(os.listdir(vcards)) + ["missing.vcf"]:
        path = os.path.join(vcards, vcf)
        runs.append(("from_vcard", vcf, ["--dir", DATA, "--from-vcard", path, "--json"]))
        target = os.path.join(scratch, "vcard-" + vcf)
        shutil.copytree(os.path.join(FIXTURES, "old_format"), target)
        runs.append(("from_vcard", vcf + " added", ["--dir", target, "--from-vcard", path, "--add", "--json"]))
    added = os.path.join(scratch, "add")
    shutil.copytree(DATA, added)
    runs.append(("add", "a line refused", ["--dir", added, "--add", "0000.05.01 Majówka", "0000.13.01 Zły", "--json"]))
    runs.append(("add", "lines added", ["--dir", added, "--add", "0000.05.01 Majówka", "0000.05.01 Majówka", "--json"]))
    # A folder at the file's name: the write fails and the answer says why.
    blocked = os.path.join(scratch, "blocked")
    os.makedirs(os.path.join(blocked, "zdarki.txt"))
    runs.append(("add", "a failed write", ["--dir", blocked, "--add", "0000.05.01 Majówka", "--json"]))
    return runs


def main():
    with open(SCHEMA, encoding="utf-8") as file:
        schema = json.load(file)
    jsonschema.Draft202012Validator.check_schema(schema)
    version = schema["$defs"]["version"]["const"]
    failures = 0
    counts = {}
    with tempfile.TemporaryDirectory() as scratch:
        environment = dict(os.environ, XDG_DATA_HOME=os.path.join(scratch, "data-home"))
        for mode, what, arguments in answers(scratch):
            result = subprocess.run([BINARY, *arguments], capture_output=True, check=False, env=environment)
            try:
                answer = json.loads(result.stdout)
            except json.JSONDecodeError as error:
                failures += 1
                print(f"FAIL: {mode} {what}: no JSON ({error}): {result.stderr!r}")
                continue
            # The mode's own part of the schema (an answer must not pass as another mode's),
            # then the whole schema, which any answer meets.
            mode_schema = {key: value for key, value in schema.items() if key != "anyOf"}
            mode_schema["$ref"] = f"#/$defs/{mode}"
            problems = [f"{'/'.join(re.sub(r'^[0-9]+$', 'N', str(part)) for part in error.absolute_path)}: {error.message}"
                        for error in jsonschema.Draft202012Validator(mode_schema).iter_errors(answer)]
            if not problems and not jsonschema.Draft202012Validator(schema).is_valid(answer):
                problems.append("valid for its mode but not for the whole schema")
            if answer.get("version") != version:
                problems.append(f"version {answer.get('version')!r}, the schema's is {version}")
            if list(answer)[:1] != ["version"]:
                problems.append(f"the first member is {list(answer)[:1]}, not version")
            counts[mode] = counts.get(mode, 0) + 1
            if problems:
                failures += 1
                print(f"FAIL: {mode} {what}:")
                for problem in sorted(set(problems)):
                    print(f"    {problem}")
    print("answers validated: " + ", ".join(f"{mode} {count}" for mode, count in sorted(counts.items())))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
