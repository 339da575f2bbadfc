#!/usr/bin/env python3
"""Seeded random birth records as JSON lines, for comparing two builds of
quillora-cli byte for byte and for speed runs.

Every record is one the input window accepts: years 1900-2050, every zone
position 0-70, both hemispheres, latitudes 0-89, daylight saving on and off,
names and places with accents, quotes and backslashes. With --bad-days a small
share names a day the month does not have, so the refusal path is compared too.

  tools/random_records.py --seed 11 --count 1000000 --bad-days > records.jsonl
  tools/random_records.py --seed 12 --count 200000 --compact > speed.jsonl
"""
import argparse
import json
import random
import sys

ASCII_NAMES = ["ANN LEE", "BOB SMITH", "MARIA GARCIA", "JOHN O'BRIEN", "LI WEI", "A", "x" * 40]
ASCII_CITIES = [("New York", "NY", "USA"), ("Leeds", "West Yorkshire", "UK"), ("", "", ""),
                ("Cape Town", "Western Cape", "South Africa"), ("Sydney", "NSW", "Australia")]
NAMES = ["ANN LEE", "José Álvarez", "Zoë O'Brien", "李小龍", "Müller, Jürgen", 'Bob "Bobby" Smith',
         "back\\slash", "A", "Ólafur Ragnar Grímsson", "Nguyễn Thị Minh Khai", "x" * 40]
CITIES = [("New York", "NY", "USA"), ("München", "Bayern", "Deutschland"), ("Wien", "", "Österreich"),
          ("São Paulo", "SP", "Brasil"), ("Tōkyō", "", "日本"), ("", "", ""), ("Reykjavík", "", "Ísland"),
          ("Cape Town", "Western Cape", "South Africa"), ("Sydney", "NSW", "Australia")]
DAYS_IN_MONTH = [31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31]


def is_leap(year):
    return year % 4 == 0 and (year % 100 != 0 or year % 400 == 0)


def record(rng, bad_days, ascii_only):
    year = rng.randint(1900, 2050)
    month = rng.randint(1, 12)
    last = DAYS_IN_MONTH[month - 1] - (1 if month == 2 and not is_leap(year) else 0)
    day = rng.randint(1, last)
    if bad_days and rng.random() < 0.005:
        day = rng.randint(last + 1, 31) if last < 31 else 31
    city, state, country = rng.choice(ASCII_CITIES if ascii_only else CITIES)
    rec = {
        "name": rng.choice(ASCII_NAMES if ascii_only else NAMES) + ("" if rng.random() < 0.5 else " " + str(rng.randint(0, 99999))),
        "month": month, "day": day, "year": year,
        "hour": rng.randint(0, 23), "minute": rng.randint(0, 59),
        "zone": rng.randint(0, 70),
        "lon_deg": rng.randint(0, 179), "lon_min": rng.randint(0, 59), "east": rng.random() < 0.5,
        "lat_deg": rng.randint(0, 89), "lat_min": rng.randint(0, 59), "south": rng.random() < 0.5,
        "dst": rng.random() < 0.5,
        "city": city, "state": state, "country": country,
    }
    # Coordinates are sometimes texts, as typed into the boxes.
    if rng.random() < 0.1:
        rec["lon_min"] = str(rec["lon_min"])
        rec["lat_deg"] = str(rec["lat_deg"])
    return rec


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--count", type=int, default=1000)
    parser.add_argument("--bad-days", action="store_true", help="a few records name a day the month lacks")
    parser.add_argument("--compact", action="store_true",
                        help="plain ASCII texts and no spaces, the common line of a script (for speed runs)")
    args = parser.parse_args()
    rng = random.Random(args.seed)
    out = sys.stdout
    for _ in range(args.count):
        rec = record(rng, args.bad_days, args.compact)
        if args.compact:
            out.write(json.dumps(rec, separators=(",", ":")))
        else:
            out.write(json.dumps(rec, ensure_ascii=rng.random() < 0.3))
        out.write("\n")


if __name__ == "__main__":
    main()
