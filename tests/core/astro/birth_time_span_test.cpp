/*
 * Checks AscendantSignSpan, which finds how many minutes either side of the birth time the
 * ascendant stays in its sign, against a brute-force search run on both position sources. The
 * brute force moves the local clock one minute at a time with its own calendar arithmetic,
 * recomputes the ascendant for each minute and records the nearest minute each way whose sign
 * differs. The births come from a fixed table chosen to cross midnight and come from two
 * fixed-seed pseudo-random sweeps, one of them dense near the polar circles. ShiftBirthMinutes
 * gets its own calendar-carry cases.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>

#include "core/astro/birth_time_span.h"
#include "core/astro/engine.h"
#include "core/astro/position_label.h"
#include "core/astro/sky.h"
#include "core/astro/time_base.h"
#include "core/entry/signs.h"

namespace quillora {
namespace {

// Whole degrees only; minutes of longitude and latitude are left at their defaults unless set
// afterwards.
struct Birth {
  const char* what;
  int year, month, day, hour, minute;
  int zoneHours;  // west positive
  int lonDeg;
  bool east;
  int latDeg;
  bool south;
  bool dst;
};

EngineInput MakeInput(const Birth& b) {
  EngineInput in;
  in.birth.Year = static_cast<std::int16_t>(b.year);
  in.birth.Month = static_cast<std::int16_t>(b.month);
  in.birth.Day = static_cast<std::int16_t>(b.day);
  in.birth.Hour = static_cast<std::int16_t>(b.hour);
  in.birth.Minute = static_cast<std::int16_t>(b.minute);
  in.birth.LonDeg = static_cast<std::int16_t>(b.lonDeg);
  in.birth.East = b.east;
  in.birth.LatDeg = static_cast<std::int16_t>(b.latDeg);
  in.birth.South = b.south;
  in.birth.DST = b.dst;
  in.zone.SignedZoneHours = static_cast<std::int16_t>(b.zoneHours);
  return in;
}

// Gregorian rule: 1900 is not leap, 2000 is.
bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
// m must be 1 to 12, or kDays is read out of range.
int DaysIn(int y, int m) {
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// The local clock moved by `k` minutes, carried day by day by hand.
BirthData MovedByHand(BirthData b, int k) {
  // Works in minutes of the day and carries whole days, so any k works, however large. Example: 1
  // January 1900 00:10 with k = -20 gives -10, then 1430 on day 0, which rolls back to 31 December
  // 1899 at 23:50.
  int total = b.Hour * 60 + b.Minute + k;
  int y = b.Year, m = b.Month, d = b.Day;
  while (total < 0) {
    total += 1440;
    if (--d == 0) {
      if (--m == 0) m = 12, --y;
      d = DaysIn(y, m);
    }
  }
  while (total >= 1440) {
    total -= 1440;
    if (++d > DaysIn(y, m)) {
      d = 1;
      if (++m == 13) m = 1, ++y;
    }
  }
  b.Year = static_cast<std::int16_t>(y);
  b.Month = static_cast<std::int16_t>(m);
  b.Day = static_cast<std::int16_t>(d);
  b.Hour = static_cast<std::int16_t>(total / 60);
  b.Minute = static_cast<std::int16_t>(total % 60);
  return b;
}

// The ascendant the chart of `in` has in `source`.
double ChartAscendant(const EngineInput& in, PositionSource source) {
  // Classic goes through the local-time entry point; Sky goes from the universal minutes and the
  // place, so each source is asked for its own ascendant.
  if (source == PositionSource::Classic) return CalcAscendant(in);
  return SkyAscendantDeg(UniversalTimeOf(in).minutesSince2000, SkyPlaceOf(in.birth));
}

// Every minute of the four hours each way, with no early stop.
AscendantSpan BruteForceSpan(const EngineInput& in, PositionSource source) {
  // Sign of the unmoved birth, which every moved minute is compared with.
  const int sign = ToSignPosition(ChartAscendant(in, source)).sign;
  int signs[2 * kMaxSpanMinutes + 1];
  for (int k = -kMaxSpanMinutes; k <= kMaxSpanMinutes; ++k) {
    EngineInput moved = in;
    moved.birth = MovedByHand(in.birth, k);
    signs[k + kMaxSpanMinutes] = ToSignPosition(ChartAscendant(moved, source)).sign;
  }
  // Defaults for a sign that holds all four hours on that side: the full span and no neighbouring
  // sign (-1).
  AscendantSpan span{kMaxSpanMinutes, kMaxSpanMinutes, -1, -1};
  // Counting down from the far end lets the nearest differing minute overwrite any farther one, so
  // a sign that leaves and later returns still ends the span at its first change. If the first
  // change is at k = 3, the span is 2.
  for (int k = kMaxSpanMinutes; k >= 1; --k) {
    if (signs[kMaxSpanMinutes - k] != sign) span.earlier = k - 1, span.earlierSign = signs[kMaxSpanMinutes - k];
    if (signs[kMaxSpanMinutes + k] != sign) span.later = k - 1, span.laterSign = signs[kMaxSpanMinutes + k];
  }
  return span;
}

constexpr Birth kBirths[] = {
    {"New York", 1980, 6, 15, 10, 30, 5, 74, false, 40, false, false},
    {"just before midnight, London", 1975, 12, 31, 23, 52, 0, 0, false, 51, false, false},
    {"just after midnight, Tokyo", 2000, 3, 1, 0, 4, -9, 139, true, 35, false, false},
    {"Tromso, polar", 1966, 11, 20, 9, 15, -1, 18, true, 69, false, false},
    {"Murmansk, polar summer", 1990, 6, 21, 14, 0, -3, 33, true, 68, false, true},
    {"Cape Town", 1932, 8, 8, 16, 5, -2, 18, true, 33, true, false},
    {"first day of the range", 1900, 1, 1, 0, 10, 0, 0, false, 51, false, false},
    {"Sydney, daylight saving", 2050, 12, 31, 22, 40, -10, 151, true, 33, true, true},
    {"London, the night the clocks went forward", 1990, 3, 25, 2, 30, 0, 0, false, 51, false, true},
    {"New York, the night the clocks went back", 1987, 10, 25, 1, 30, 5, 74, false, 40, false, false},
    {"Longyearbyen, polar night, new year", 1999, 12, 31, 23, 55, -1, 15, true, 78, false, false},
    {"McMurdo, eighty south", 2012, 6, 30, 0, 1, -12, 166, true, 77, true, false},
};

class AscendantSignSpanIn : public ::testing::TestWithParam<PositionSource> {};
INSTANTIATE_TEST_SUITE_P(BothSources, AscendantSignSpanIn,
                         ::testing::Values(PositionSource::Classic, PositionSource::Sky),
                         [](const auto& info) { return std::string(PositionSourceKey(info.param)); });

TEST_P(AscendantSignSpanIn, AgreesWithEveryMinuteComputedByBruteForce) {
  int crossedMidnight = 0;
  for (const Birth& b : kBirths) {
    SCOPED_TRACE(b.what);
    const EngineInput in = MakeInput(b);
    // The search's minutes are the chart's own.
    ASSERT_EQ(ChartAscendant(in, GetParam()), ComputeChart(in, GetParam()).longitudeDeg[kAscendantIndex]);
    const AscendantSpan span = AscendantSignSpan(in, GetParam());
    EXPECT_EQ(span, BruteForceSpan(in, GetParam()));
    const int minuteOfDay = b.hour * 60 + b.minute;
    // A span that reaches below minute 0 or to 1440 and beyond has carried the date into the
    // previous or the next day.
    if (minuteOfDay - span.earlier < 0 || minuteOfDay + span.later >= 1440) ++crossedMidnight;
  }
  // The table must really carry the clock over midnight somewhere.
  EXPECT_GE(crossedMidnight, 2);
}

// Births spread over the input range, all latitudes the window takes, both
// hemispheres, zones either side and daylight saving on and off.
TEST_P(AscendantSignSpanIn, AgreesWithBruteForceAcrossTheInputRange) {
  // Fixed-seed linear congruential generator, so every run draws the same births.
  std::uint32_t state = 12345;
  const auto next = [&state](int n) {
    state = state * 1664525u + 1013904223u;
    // The low bits of such a generator repeat quickly, so they are shifted away before the
    // modulus.
    return static_cast<int>((state >> 8) % static_cast<std::uint32_t>(n));
  };
  for (int i = 0; i < 150; ++i) {
    // The fields of a braced initializer are evaluated left to right, so each draw lands in the
    // same field on every compiler. Days stop at 28 so every month is valid, and zones run from
    // -12 to 12.
    const Birth b{"sweep",         1900 + next(151), 1 + next(12), 1 + next(28), next(24),   next(60),
                  next(25) - 12,   next(180),        next(2) == 0, next(90),     next(2) == 0, next(2) == 0};
    const EngineInput in = MakeInput(b);
    ASSERT_EQ(AscendantSignSpan(in, GetParam()), BruteForceSpan(in, GetParam()))
        << b.year << "-" << b.month << "-" << b.day << " " << b.hour << ":" << b.minute << " lat " << b.latDeg;
  }
}

// The search halves the four hours below 66 degrees of latitude, and above
// steps minute by minute, passing over minutes in which the ascendant cannot
// reach its sign's edge: many births, most of them at the high latitudes where
// the ascendant is fastest and slowest, some at the edge of the two ways of
// searching.
TEST_P(AscendantSignSpanIn, AgreesWithBruteForceOverManyBirthsNearThePolarCircles) {
  // Its own seed, so these births differ from the sweep above.
  std::uint32_t state = 2026;
  const auto next = [&state](int n) {
    state = state * 1664525u + 1013904223u;
    return static_cast<int>((state >> 8) % static_cast<std::uint32_t>(n));
  };
  constexpr int kBirths = 2000;
  for (int i = 0; i < kBirths; ++i) {
    // A quarter anywhere, the rest from 55 to 70 degrees, 65 deg 59' and
    // 66 deg 0' included.
    int latMinutes = i % 4 == 0 ? next(90 * 60) : 55 * 60 + next(15 * 60);
    // Forty of the two thousand births sit one minute below 66 degrees and forty sit exactly on
    // it.
    if (i % 50 == 1) latMinutes = 66 * 60 - 1;
    if (i % 50 == 2) latMinutes = 66 * 60;
    Birth b{"sweep",       1900 + next(151), 1 + next(12), 1 + next(28), next(24),     next(60),
            next(25) - 12, next(180),        next(2) == 0, latMinutes / 60, next(2) == 0, next(2) == 0};
    EngineInput in = MakeInput(b);
    // Birth carries only whole degrees, so the minutes of latitude drawn above are written in
    // after MakeInput.
    in.birth.LatMin = static_cast<std::int16_t>(latMinutes % 60);
    // Random minutes of longitude move the meridian off whole degrees.
    in.birth.LonMin = static_cast<std::int16_t>(next(60));
    ASSERT_EQ(AscendantSignSpan(in, GetParam()), BruteForceSpan(in, GetParam()))
        << b.year << "-" << b.month << "-" << b.day << " " << b.hour << ":" << b.minute << " lat " << latMinutes / 60
        << " " << latMinutes % 60;
  }
}

TEST(ShiftBirthMinutes, CarriesOverDaysMonthsAndYears) {
  struct Case {
    int y, m, d, h, min, shift;
    int ey, em, ed, eh, emin;
  };
  // Between them the cases cover the century and 400-year leap rules, the turn of the year both
  // ways, a date before the first year the input accepts, and no shift at all.
  const Case cases[] = {
      {1900, 3, 1, 0, 10, -20, 1900, 2, 28, 23, 50},   // 1900 has no 29 February
      {2000, 2, 28, 23, 50, 20, 2000, 2, 29, 0, 10},   // 2000 has one
      {2050, 12, 31, 23, 0, 240, 2051, 1, 1, 3, 0},
      {1900, 1, 1, 2, 0, -240, 1899, 12, 31, 22, 0},
      {1980, 6, 15, 10, 30, 0, 1980, 6, 15, 10, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shift);
    BirthData b;
    b.Year = static_cast<std::int16_t>(c.y);
    b.Month = static_cast<std::int16_t>(c.m);
    b.Day = static_cast<std::int16_t>(c.d);
    b.Hour = static_cast<std::int16_t>(c.h);
    b.Minute = static_cast<std::int16_t>(c.min);
    b.LatDeg = 12;
    const BirthData s = ShiftBirthMinutes(b, c.shift);
    EXPECT_EQ(s.Year, c.ey);
    EXPECT_EQ(s.Month, c.em);
    EXPECT_EQ(s.Day, c.ed);
    EXPECT_EQ(s.Hour, c.eh);
    EXPECT_EQ(s.Minute, c.emin);
    // Fields other than the clock must come through unchanged.
    EXPECT_EQ(s.LatDeg, 12);
  }
}

}  // namespace
}  // namespace quillora
