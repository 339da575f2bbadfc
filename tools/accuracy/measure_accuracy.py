#!/usr/bin/env python3
"""Measures how far both choices of positions stand from an independent
reference, PyEphem (Debian python3-ephem), over a fixed set of births, and
writes what the guide prints and the core's stated errors take.

  tools/accuracy/measure_accuracy.py build/cli/quillora-cli

The births (a fixed seed) spread over 1900-2050, every hour of the day, both
hemispheres and latitudes up to 80 degrees. For each choice and body it
states the largest difference, the 99th percentile, and how often the sign
shown is not the reference's. The ascendant is measured apart below 66
degrees of latitude and from 66 to 80, where the classic quadrant rule can
give the setting point. Sky with the library's built-in Moshier theory (its
data files missing) is measured against Sky with the files.

Writes, from the top of the source tree:
  data/help/accuracy.tsv           the measured table
  data/help/guide.html             the table between its accuracy-table markers
  core/astro/accuracy_figures.inc  the stated errors the sign-edge marks use
"""
import argparse
import json
import math
import os
import random
import subprocess
import sys

import ephem

BODIES = ["Sun", "Moon", "Mercury", "Venus", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune", "Pluto"]
EPHEM_BODIES = [ephem.Sun, ephem.Moon, ephem.Mercury, ephem.Venus, ephem.Mars, ephem.Jupiter, ephem.Saturn,
                ephem.Uranus, ephem.Neptune, ephem.Pluto]
ROWS = BODIES + ["Ascendant below 66\u00b0", "Ascendant 66\u00b0-80\u00b0"]
POLAR_LATITUDE = 66.0
SEED = 30
COUNT = 5000
# The library's own error with its data files, as the core states it: the
# files agree with the JPL ephemeris to a thousandth of a second of arc; what
# remains is the uncertainty of Delta T for the years still to come (the Moon
# moves half a second of arc a second), well under this up to 2050.
SKY_FILES_ERROR_DEG = 0.003
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def births():
    rng = random.Random(SEED)
    out = []
    for _ in range(COUNT):
        year = rng.randint(1900, 2050)
        month = rng.randint(1, 12)
        day = rng.randint(1, 28)
        lat_minutes = rng.randint(-80 * 60, 80 * 60)
        lon_minutes = rng.randint(-180 * 60 + 1, 180 * 60 - 1)
        out.append({
            "name": "A", "month": month, "day": day, "year": year,
            "hour": rng.randint(0, 23), "minute": rng.randint(0, 59), "utc_offset": "+00:00", "dst": False,
            "lat_deg": abs(lat_minutes) // 60, "lat_min": abs(lat_minutes) % 60, "south": lat_minutes < 0,
            "lon_deg": abs(lon_minutes) // 60, "lon_min": abs(lon_minutes) % 60, "east": lon_minutes >= 0,
            "city": "", "state": "", "country": "",
        })
    return out


def latitude(b):
    return (b["lat_deg"] + b["lat_min"] / 60) * (-1 if b["south"] else 1)


def longitude(b):
    return (b["lon_deg"] + b["lon_min"] / 60) * (1 if b["east"] else -1)


def companion(cli, records, source, extra=()):
    lines = "".join(json.dumps(dict(r, position_source=source)) + "\n" for r in records)
    done = subprocess.run([cli, "chart", "--jsonl", *extra], input=lines.encode(), capture_output=True, check=False)
    answers = [json.loads(line) for line in done.stdout.decode().splitlines()]
    if len(answers) != len(records) or any("error" in a for a in answers):
        sys.exit("the companion did not chart every birth: " + done.stderr.decode()[:400])
    return [[a["bodies"][name]["longitude"] for name in BODIES + ["Ascendant"]] for a in answers]


def nutation_in_obliquity(date):
    """Radians, from the four leading terms of the IAU 1980 theory (Meeus,
    Astronomical Algorithms, 2nd ed., chapter 22), good to a tenth of a
    second of arc."""
    t = (float(date) - float(ephem.Date("2000/1/1 12:00"))) / 36525
    node = math.radians(125.04452 - 1934.136261 * t)
    sun = math.radians(280.4665 + 36000.7698 * t)
    moon = math.radians(218.3165 + 481267.8813 * t)
    arcsec = 9.20 * math.cos(node) + 0.57 * math.cos(2 * sun) + 0.10 * math.cos(2 * moon) - 0.09 * math.cos(2 * node)
    return math.radians(arcsec / 3600)


def reference(b):
    """PyEphem's apparent geocentric longitudes of the date, and the ecliptic
    point rising in the east from its sidereal time and the true obliquity."""
    date = ephem.Date("%d/%d/%d %d:%d" % (b["year"], b["month"], b["day"], b["hour"], b["minute"]))
    out = []
    for make in EPHEM_BODIES:
        body = make(date)
        ecl = ephem.Ecliptic(ephem.Equatorial(body.g_ra, body.g_dec, epoch=date), epoch=date)
        out.append(math.degrees(ecl.lon) % 360)
    observer = ephem.Observer()
    observer.date = date
    observer.lat = str(latitude(b))
    observer.lon = str(longitude(b))
    # PyEphem's sidereal time is the apparent one, its obliquity the mean:
    # the apparent horizon needs the true obliquity, so the nutation in
    # obliquity is added.
    ramc = float(observer.sidereal_time())
    eps = float(ephem.Equatorial(ephem.Ecliptic("90", "0", epoch=date), epoch=date).dec) + nutation_in_obliquity(date)
    phi = math.radians(latitude(b))
    asc = math.atan2(math.cos(ramc), -(math.sin(ramc) * math.cos(eps) + math.sin(eps) * math.tan(phi)))
    right_ascension = math.atan2(math.sin(asc) * math.cos(eps), math.cos(asc))
    if math.sin(right_ascension - ramc) < 0:  # west of the meridian: the setting point
        asc += math.pi
    out.append(math.degrees(asc) % 360)
    return out


def separation(a, b):
    d = abs(a - b) % 360
    return min(d, 360 - d)


def precession_deg(b):
    # The core's general precession (IAU 2006 leading terms) since J2000.
    days = (ephem.Date("%d/%d/%d %d:%d" % (b["year"], b["month"], b["day"], b["hour"], b["minute"])) -
            ephem.Date("2000/1/1 12:00"))
    t = days / 36525
    return (5028.796195 * t + 1.1054348 * t * t) / 3600


def percentile(values, p):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(math.ceil(p * len(ordered))) - 1)]


def row_of(body, b):
    if body < 10:
        return body
    return 10 if abs(latitude(b)) < POLAR_LATITUDE else 11


def measure(records, charts, refs):
    diffs = [[] for _ in ROWS]
    differs = [0] * len(ROWS)
    for b, chart, ref in zip(records, charts, refs):
        for body in range(11):
            row = row_of(body, b)
            diffs[row].append(separation(chart[body], ref[body]))
            differs[row] += int(chart[body] // 30) != int(ref[body] // 30)
    return [(max(d), percentile(d, 0.99), differs[i] / len(d), len(d)) for i, d in enumerate(diffs)]


def ceil_hundredth(x):
    return math.ceil(x * 100 - 1e-9) / 100


def ceil_thousandth(x):
    return math.ceil(x * 1000 - 1e-9) / 1000


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("companion", help="the quillora-cli to measure")
    args = parser.parse_args()
    records = births()
    sky = companion(args.companion, records, "sky")
    classic = companion(args.companion, records, "classic")
    built_in = companion(args.companion, records, "sky", ["--ephemeris-folder", "/nonexistent/quillora-measure"])
    refs = [reference(b) for b in records]
    sky_rows = measure(records, sky, refs)
    classic_rows = measure(records, classic, refs)

    # The classic formulas' own error: what is left of each difference once
    # the Sun's and planets' J2000 equinox has been moved to the date's.
    formula = [0.0] * 11
    for b, chart, ref in zip(records, classic, refs):
        p = precession_deg(b)
        for body in range(11):
            if body == 10 and abs(latitude(b)) >= POLAR_LATITUDE:
                continue  # there the setting point is marked on its own
            moved = chart[body] + (p if body in (0, 2, 3, 4, 5, 6, 7, 8, 9) else 0)
            formula[body] = max(formula[body], separation(moved, ref[body]))
    built_in_error = [0.0] * 11
    for a, f in zip(built_in, sky):
        for body in range(11):
            built_in_error[body] = max(built_in_error[body], separation(a[body], f[body]))

    with open(os.path.join(ROOT, "data/help/accuracy.tsv"), "w", encoding="utf-8") as out:
        out.write("# Written by tools/accuracy/measure_accuracy.py: %d births 1900-2050, latitudes to 80 degrees,\n"
                  "# against PyEphem %s. Degrees; sign_differs is the share of births whose sign differs.\n"
                  % (COUNT, ephem.__version__))
        out.write("body\tsky_max\tsky_p99\tsky_sign_differs\tclassic_max\tclassic_p99\tclassic_sign_differs\n")
        for name, s, c in zip(ROWS, sky_rows, classic_rows):
            out.write("%s\t%.4f\t%.4f\t%.4f\t%.3f\t%.3f\t%.4f\n" % (name, s[0], s[1], s[2], c[0], c[1], c[2]))

    table = ['<table id="accuracy-table">',
             '  <tr><th rowspan="2">Body</th><th colspan="3">Sky</th><th colspan="3">Classic</th></tr>',
             '  <tr><th>largest</th><th>99%</th><th>other sign</th><th>largest</th><th>99%</th><th>other sign</th></tr>']
    for name, s, c in zip(ROWS, sky_rows, classic_rows):
        table.append("  <tr><td>%s</td><td>%.4f&deg;</td><td>%.4f&deg;</td><td>%.2f%%</td>"
                     "<td>%.3f&deg;</td><td>%.3f&deg;</td><td>%.2f%%</td></tr>"
                     % (name.replace("\u00b0", "&deg;"), s[0], s[1], 100 * s[2], c[0], c[1], 100 * c[2]))
    table.append("</table>")
    guide_path = os.path.join(ROOT, "data/help/guide.html")
    guide = open(guide_path, encoding="utf-8").read()
    begin, end = "<!-- accuracy-table begin -->\n", "<!-- accuracy-table end -->"
    head, rest = guide.split(begin, 1)
    _, tail = rest.split(end, 1)
    with open(guide_path, "w", encoding="utf-8") as out:
        out.write(head + begin + "\n".join(table) + "\n" + end + tail)

    with open(os.path.join(ROOT, "core/astro/accuracy_figures.inc"), "w", encoding="utf-8") as out:
        out.write("// Written by tools/accuracy/measure_accuracy.py from its measurement over %d births;\n"
                  "// do not edit by hand. Classic: the formulas' own largest error, rounded up to\n"
                  "// a hundredth (the precession since 2000 is added per chart). Sky: the\n"
                  "// library's with its data files; with its built-in theory, that plus the\n"
                  "// largest distance from the files' positions, rounded up to a thousandth.\n" % COUNT)
        fmt = lambda xs: ", ".join("%g" % x for x in xs)
        out.write("constexpr std::array<double, 11> kClassicFormulaErrorDeg = {%s};\n"
                  % fmt(ceil_hundredth(x) for x in formula))
        out.write("constexpr std::array<double, 11> kSkyErrorDeg = {%s};\n" % fmt([SKY_FILES_ERROR_DEG] * 11))
        out.write("constexpr std::array<double, 11> kSkyBuiltInErrorDeg = {%s};\n"
                  % fmt(ceil_thousandth(SKY_FILES_ERROR_DEG + x) for x in built_in_error))
    print("classic formula error:", ["%.3f" % x for x in formula])
    print("built-in theory against the files:", ["%.5f" % x for x in built_in_error])


if __name__ == "__main__":
    main()
