#!/usr/bin/env python3
"""Writes a large occasions file for the benchmarks and their correctness test.

    make_occasions.py LINES OUTPUT [--seed N] [--encoding utf-8] [--lf] [--gcal RESOURCE_FILE]

The same LINES and seed always give the same bytes. --gcal writes the same occasions as a
resource file of Debian's gcal (UTF-8, "YYYYMMDD text" a line), so that both programs can
be timed on the same events as seen on the benchmarks' shown date, 16 December 2026. The file starts with a window of 30
days; every further line is one occasion of about 40 bytes in Windows-1250, CR LF ended:
mostly yearly dates, about 10% every month (month 00), a few on the shown day (day 00),
about a third with a year of origin, some urgent ("!!!"), descriptions with Polish letters.
--encoding utf-8 and --lf write the same occasions in UTF-8 and with LF line ends, as Linux
editors do.
"""
import argparse
import random

WORDS = ["Urodziny", "Imieniny", "Rocznica", "Ślub", "Spotkanie", "Zjazd", "Święto",
         "Wizyta", "Pożegnanie", "Rachunek", "Przegląd", "Składka", "Zebranie", "Dzień"]
PEOPLE = ["Józefa", "Łucji", "Małgosi", "Zdzisława", "Żanety", "Bożeny", "Grześka",
          "Jędrka", "Ćwikły", "Stasia", "Ani", "Kuby", "Oli", "Piotra", "Róży"]
PLACES = ["w Łodzi", "w Gdańsku", "w Poznaniu", "u cioci Zosi", "nad jeziorem", "w Krakowie",
          "na działce", "w pracy", "w szkole", "u sąsiadów", "w Częstochowie", "we Wrocławiu"]


def description(rng):
    text = f"{rng.choice(WORDS)} {rng.choice(PEOPLE)} {rng.choice(PLACES)}"
    if rng.random() < 0.03:
        text += " !!!"
    return text


def occasion(rng):
    year = rng.randint(1900, 2025) if rng.random() < 0.35 else 0
    month = 0 if rng.random() < 0.10 else rng.randint(1, 12)
    day = 0 if rng.random() < 0.01 else rng.randint(1, 31)
    return year, month, day, description(rng)


def occasion_line(year, month, day, text):
    return f"{year:04d}.{month:02d}.{day:02d} {text}"


# gcal refuses a day its month never has; Zdarki brings such a day to the month's last.
LONGEST_MONTH = [31, 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31]
SHOWN_DAY = 16  # the benchmarks show 16 December 2026


def gcal_lines(year, month, day, text):
    """The occasion as gcal lines: every month becomes twelve yearly dates, day 00 the
    shown day; the anniversary count has no gcal form and is left out."""
    day = day or SHOWN_DAY
    months = range(1, 13) if month == 0 else [month]
    return [f"0000{m:02d}{min(day, LONGEST_MONTH[m]):02d} {text}" for m in months]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("lines", type=int, help="occasion lines after the first line")
    parser.add_argument("output")
    parser.add_argument("--seed", type=int, default=1998)
    parser.add_argument("--encoding", choices=["cp1250", "utf-8"], default="cp1250")
    parser.add_argument("--lf", action="store_true", help="end lines with LF instead of CR LF")
    parser.add_argument("--gcal", help="also write the occasions as a gcal resource file")
    args = parser.parse_args()
    rng = random.Random(args.seed)
    occasions = [occasion(rng) for _ in range(args.lines)]
    lines = ["30 <- ile dni naprzód pokazywać zdarki"] + [occasion_line(*o) for o in occasions]
    with open(args.output, "wb") as out:
        line_end = "\n" if args.lf else "\r\n"
        out.write((line_end.join(lines) + line_end).encode(args.encoding))
    if args.gcal:
        with open(args.gcal, "w", encoding="utf-8") as out:
            out.write("".join(line + "\n" for o in occasions for line in gcal_lines(*o)))


if __name__ == "__main__":
    main()
