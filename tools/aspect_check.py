#!/usr/bin/env python3
"""Checks the companion's aspects and retrograde flags against an independent
computation: positions and speeds from PyEphem (Debian python3-ephem), the
angles from its sidereal time, and an aspect rule written here from the orb
table alone.

For seeded random births (1900-2050, latitudes to 80 degrees either side,
clock time given in universal time) it asks `quillora-cli chart --jsonl` in
Sky positions and compares, per chart:
  - aspects: every pair the rule finds in aspect is listed with the same
    aspect, and nothing else is; a pair whose orb lies within --edge degrees
    of its limit may fall either side (the two theories differ by up to
    about 50 arc seconds) and is counted apart, as "at the edge";
  - orbs of the aspects both find: the largest difference;
  - applying or separating, except where the orb changes by less than
    0.01 degree a day (the pair is then all but stationary against the aspect);
  - retrograde flags of Mercury..Pluto, except within 0.01 degree a day of a
    station.

  tools/aspect_check.py --cli build/cli/quillora-cli --count 5000

Prints the figures; exits 1 when an aspect is missing or extra away from the
edge, an orb differs by more than --orb-tolerance, or a flag disagrees away
from a station.
"""
import argparse
import json
import math
import os
import random
import subprocess
import sys

import ephem

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "accuracy"))
from measure_accuracy import nutation_in_obliquity  # noqa: E402

BODIES = ["Sun", "Moon", "Mercury", "Venus", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune", "Pluto"]
POINTS = BODIES + ["Ascendant", "MC"]
EPHEM_BODIES = [ephem.Sun, ephem.Moon, ephem.Mercury, ephem.Venus, ephem.Mars, ephem.Jupiter, ephem.Saturn,
                ephem.Uranus, ephem.Neptune, ephem.Pluto]

# name, exact angle, orb, orb when the Sun or the Moon takes part.
ASPECTS = [("conjunction", 0, 8, 10), ("sextile", 60, 6, 6), ("square", 90, 8, 8), ("trine", 120, 8, 8),
           ("opposition", 180, 8, 8)]
STATION = 0.01  # degrees a day
# Half the span of the symmetric difference for speeds, in days: long enough
# that the small jumps between the pieces of PyEphem's theories do not
# count, short enough that the Moon's changing speed does not.
STEP = 0.25


def births(seed, count):
    rng = random.Random(seed)
    for i in range(count):
        year = rng.randint(1900, 2050)
        month = rng.randint(1, 12)
        days = [31, 29 if (year % 4 == 0 and (year % 100 != 0 or year % 400 == 0)) else 28,
                31, 30, 31, 30, 31, 31, 30, 31, 30, 31][month - 1]
        yield {
            "id": i, "name": "CHECK", "city": "", "state": "", "country": "",
            "month": month, "day": rng.randint(1, days), "year": year,
            "hour": rng.randint(0, 23), "minute": rng.randint(0, 59),
            "utc_offset": "+00:00", "dst": False,
            # Whole arc minutes: the program keeps a place to the minute, so
            # both sides then chart the same place.
            "lat": round(rng.uniform(-80, 80) * 60) / 60, "lon": round(rng.uniform(-179.99, 179.99) * 60) / 60,
        }


def wrap180(x):
    return (x + 180.0) % 360.0 - 180.0


def ecliptic_longitude(body_class, when):
    body = body_class()
    body.compute(when, epoch=when)
    # Apparent geocentric place, turned to the ecliptic of the date.
    ecl = ephem.Ecliptic(ephem.Equatorial(body.g_ra, body.g_dec, epoch=when), epoch=when)
    return math.degrees(float(ecl.lon)) % 360.0


def body_positions(when):
    """Longitude and speed (degrees a day, by a symmetric difference over two
    hours) of each body."""
    hour = STEP
    out = []
    for body in EPHEM_BODIES:
        lon = ecliptic_longitude(body, when)
        before = ecliptic_longitude(body, ephem.Date(when - hour))
        after = ecliptic_longitude(body, ephem.Date(when + hour))
        out.append((lon, wrap180(after - before) / (2 * hour)))
    return out


def angles(when, lat_deg, lon_deg):
    """The MC and the ascendant: the ecliptic degrees on the meridian and
    rising on the eastern horizon, from the local sidereal time."""
    obs = ephem.Observer()
    obs.date = when
    obs.lat = math.radians(lat_deg)
    obs.lon = math.radians(lon_deg)
    obs.pressure = 0
    ramc = float(obs.sidereal_time())
    # The sidereal time is the apparent one, so the horizon needs the true
    # obliquity: the mean one, from the pole of the ecliptic, and the nutation.
    pole = ephem.Equatorial(ephem.Ecliptic(0, math.pi / 2, epoch=when), epoch=when)
    eps = math.pi / 2 - float(pole.dec) + nutation_in_obliquity(when)
    phi = math.radians(lat_deg)
    mc = math.degrees(math.atan2(math.sin(ramc), math.cos(ramc) * math.cos(eps))) % 360.0
    asc = math.degrees(math.atan2(math.cos(ramc), -(math.sin(ramc) * math.cos(eps) + math.tan(phi) * math.sin(eps))))
    asc %= 360.0
    # Of the two points where the ecliptic meets the horizon, the rising one
    # lies east of the meridian: its hour angle is negative.
    lam = math.radians(asc)
    ra = math.atan2(math.sin(lam) * math.cos(eps), math.cos(lam))
    if math.sin(ramc - ra) > 0:
        asc = (asc + 180.0) % 360.0
    return asc, mc


def find_aspects(points):
    """points: (longitude, speed) for the twelve points; the angles stand still."""
    found = {}
    for a in range(12):
        for b in range(a + 1, 12):
            d = wrap180(points[b][0] - points[a][0])
            sep = abs(d)
            rate = (points[b][1] - points[a][1]) * (1 if d >= 0 else -1)
            for name, angle, orb, light_orb in ASPECTS:
                limit = light_orb if a < 2 or b < 2 else orb
                off = sep - angle
                if abs(off) <= limit:
                    orb_rate = rate if off >= 0 else -rate
                    found[(a, b)] = (name, abs(off), orb_rate, limit)
                    break
    return found


def near_edge_anywhere(points, a, b, edge):
    d = abs(wrap180(points[b][0] - points[a][0]))
    for _, angle, orb, light_orb in ASPECTS:
        limit = light_orb if a < 2 or b < 2 else orb
        if abs(abs(d - angle) - limit) <= edge:
            return True
    return False


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--cli", required=True, help="the quillora-cli to check")
    parser.add_argument("--count", type=int, default=5000)
    parser.add_argument("--seed", type=int, default=25)
    parser.add_argument("--edge", type=float, default=0.03,
                        help="degrees from an orb's limit within which a pair may fall either side")
    parser.add_argument("--orb-tolerance", type=float, default=0.01)
    args = parser.parse_args()

    records = list(births(args.seed, args.count))
    run = subprocess.run([args.cli, "chart", "--jsonl", "--positions", "sky"],
                         input="".join(json.dumps(r) + "\n" for r in records),
                         capture_output=True, text=True, check=False)
    if run.returncode not in (0, 1):  # 1: some line was refused, said in its answer
        sys.stderr.write(run.stderr)
        sys.exit("quillora-cli failed")
    answers = [json.loads(line) for line in run.stdout.splitlines()]
    if len(answers) != len(records):
        sys.exit(f"{len(answers)} answers for {len(records)} records")

    both = missing = extra = edge_cases = wrong_kind = 0
    orb_diffs = []
    applying_checked = applying_wrong = applying_exact = 0
    unexplained = 0.0
    retro_checked = retro_wrong = retro_near_station = 0
    position_diffs = {name: 0.0 for name in POINTS}
    failures = []

    for rec, ans in zip(records, answers):
        if "error" in ans:
            print(f"record {rec['id']} refused: {ans['error']}"); continue
        when = ephem.Date((rec["year"], rec["month"], rec["day"], rec["hour"], rec["minute"], 0))
        bodies = body_positions(when)
        asc, mc = angles(when, rec["lat"], rec["lon"])
        points = bodies + [(asc, 0.0), (mc, 0.0)]

        theirs_points = [ans["bodies"][name]["longitude"] for name in BODIES + ["Ascendant"]]
        theirs_points.append(ans["points"]["MC"]["longitude"])
        apart = [abs(wrap180(ours[0] - theirs)) for ours, theirs in zip(points, theirs_points)]
        for name, distance in zip(POINTS, apart):
            position_diffs[name] = max(position_diffs[name], distance)

        for i in range(2, 10):
            speed = bodies[i][1]
            flag = ans["bodies"][BODIES[i]]["retrograde"]
            if abs(speed) < STATION:
                retro_near_station += 1
                continue
            retro_checked += 1
            if flag != (speed < 0):
                retro_wrong += 1
                failures.append(f"record {rec['id']}: {BODIES[i]} speed {speed:.4f}, retrograde {flag}")

        ours = find_aspects(points)
        theirs = {}
        for x in ans["aspects"]:
            a, b = POINTS.index(x["a"]), POINTS.index(x["b"])
            theirs[(min(a, b), max(a, b))] = x
        for pair in set(ours) | set(theirs):
            mine, other = ours.get(pair), theirs.get(pair)
            if mine and other and mine[0] == other["aspect"]:
                both += 1
                orb_diffs.append((abs(mine[1] - other["orb"]), rec["id"], POINTS[pair[0]], POINTS[pair[1]]))
                # The orbs can differ by no more than the two points do.
                both_apart = apart[pair[0]] + apart[pair[1]]
                unexplained = max(unexplained, abs(mine[1] - other["orb"]) - both_apart)
                if min(mine[1], other["orb"]) <= both_apart:
                    # Exact within the two theories' distance: which side of
                    # exact it stands on is not decided by either.
                    applying_exact += 1
                elif abs(mine[2]) >= STATION:
                    applying_checked += 1
                    if other["applying"] != (mine[2] < 0 and mine[1] > 0):
                        applying_wrong += 1
                        failures.append(f"record {rec['id']}: {POINTS[pair[0]]} {mine[0]} {POINTS[pair[1]]} "
                                        f"applying {other['applying']}, orb rate {mine[2]:.4f}, "
                                        f"orb here {mine[1]:.5f}, companion {other['orb']:.5f}")
                continue
            if near_edge_anywhere(points, pair[0], pair[1], args.edge):
                edge_cases += 1
                continue
            if mine and other:
                wrong_kind += 1
            elif mine:
                missing += 1
            else:
                extra += 1
            failures.append(f"record {rec['id']}: {POINTS[pair[0]]}-{POINTS[pair[1]]} here {mine and mine[0]}, "
                            f"companion {other and other['aspect']}")

    orb_diffs.sort()
    worst = orb_diffs[-1] if orb_diffs else (0.0, None, "", "")
    worst_orb = worst[0]
    p99 = orb_diffs[int(0.99 * (len(orb_diffs) - 1))][0] if orb_diffs else 0.0
    print(f"births: {len(records)} (seed {args.seed})")
    print(f"aspects found by both: {both}; missing: {missing}; extra: {extra}; other aspect: {wrong_kind}; "
          f"within {args.edge} deg of an orb limit, either way: {edge_cases}")
    print(f"orb difference: max {worst_orb:.5f} deg ({worst[2]}-{worst[3]}, record {worst[1]}), "
          f"99th percentile {p99:.5f} deg")
    print(f"orb difference beyond the two points' own position differences: max {unexplained:.2e} deg")
    print(f"applying/separating: {applying_checked} compared, {applying_wrong} disagree; {applying_exact} exact "
          "within the two theories' distance left out")
    print(f"retrograde flags: {retro_checked} compared, {retro_wrong} disagree; "
          f"{retro_near_station} within {STATION} deg/day of a station left out")
    print("largest position difference (deg): " +
          ", ".join(f"{name} {position_diffs[name]:.4f}" for name in POINTS))
    for line in failures[:20]:
        print("  " + line)
    bad = (missing or extra or wrong_kind or applying_wrong or retro_wrong or worst_orb > args.orb_tolerance
           or unexplained > 0.5e-4 + 1e-9)  # the answer gives the orb to a ten-thousandth
    sys.exit(1 if bad else 0)


if __name__ == "__main__":
    main()
