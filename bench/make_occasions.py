#!/usr/bin/env python3
"""Writes a large occasions file for the benchmarks and their correctness test.

    make_occasions.py LINES OUTPUT [--seed N]

The same LINES and seed always give the same bytes. The file starts with a window of 30
days; every further line is one occasion of about 40 bytes in Windows-1250, CR LF ended:
mostly yearly dates, about 10% every month (month 00), a few on the shown day (day 00),
about a third with a year of origin, some urgent ("!!!"), descriptions with Polish letters.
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


def occasion_line(rng):
    year = rng.randint(1900, 2025) if rng.random() < 0.35 else 0
    month = 0 if rng.random() < 0.10 else rng.randint(1, 12)
    day = 0 if rng.random() < 0.01 else rng.randint(1, 31)
    return f"{year:04d}.{month:02d}.{day:02d} {description(rng)}"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("lines", type=int, help="occasion lines after the first line")
    parser.add_argument("output")
    parser.add_argument("--seed", type=int, default=1998)
    args = parser.parse_args()
    rng = random.Random(args.seed)
    lines = ["30 <- ile dni naprzód pokazywać zdarki"]
    lines += [occasion_line(rng) for _ in range(args.lines)]
    with open(args.output, "wb") as out:
        out.write(("\r\n".join(lines) + "\r\n").encode("cp1250"))


if __name__ == "__main__":
    main()
