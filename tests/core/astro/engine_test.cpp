#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "core/astro/ascendant.h"
#include "core/astro/engine.h"
#include "core/astro/moon.h"
#include "core/astro/planets.h"
#include "core/astro/position_label.h"
#include "core/astro/time_base.h"
#include "core/entry/signs.h"

namespace quillora {
namespace {

struct Birth {
  int year, month, day, hour, minute;
  int zoneHours, zoneMinutes;  // signed, west positive
  int lonDeg, lonMin;
  bool east;
  int latDeg, latMin;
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
  in.birth.LonMin = static_cast<std::int16_t>(b.lonMin);
  in.birth.East = b.east;
  in.birth.LatDeg = static_cast<std::int16_t>(b.latDeg);
  in.birth.LatMin = static_cast<std::int16_t>(b.latMin);
  in.birth.South = b.south;
  in.birth.DST = b.dst;
  in.zone = {static_cast<std::int16_t>(b.zoneHours), static_cast<std::int16_t>(b.zoneMinutes)};
  return in;
}

// New York, 15 June 1980, 10:30 EST: the worked example the engine's
// published chart was checked against (universal time 15:30).
constexpr Birth kNewYork1980{1980, 6, 15, 10, 30, 5, 0, 74, 0, false, 40, 43, false, false};

TEST(ComputeChart, NewYork1980GivesTheReferenceLabels) {
  const std::array<const char*, 11> expected{"24 Gem 56", "29 Can 30", "19 Can 22", "24 Gem 24",
                                             "17 Vir 07", "04 Vir 04", "20 Vir 59", "22 Sco 34",
                                             "21 Sag 29", "19 Lib 18", "08 Vir 16"};
  const ChartPositions chart = ComputeClassicChart(MakeInput(kNewYork1980));
  ASSERT_TRUE(chart.ok());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("ChartPositions index " + std::to_string(i));
    EXPECT_EQ(PositionLabel(chart.longitudeDeg[i]), expected[i]);
  }
}

TEST(ComputeChart, EntryPointsInTurnGiveTheSameChart) {
  const EngineInput in = MakeInput(kNewYork1980);
  const double ascendant = CalcAscendant(in);
  const double moon = CalcMoon(in);
  EXPECT_EQ(PositionLabel(ascendant), "08 Vir 16");
  EXPECT_EQ(PositionLabel(moon), "29 Can 30");
  EXPECT_EQ(CalcPlanets(in, moon, ascendant), ComputeClassicChart(in));
}

TEST(CalcMoon, MeeusExample47aGives13Leo09) {
  // Meeus, Astronomical Algorithms (1991), example 47.a: 1992 April 12, 0h
  // TD, longitude 133.162655 degrees with the full series. The 25-term head
  // used here lands in the same arc minute.
  EngineInput in = MakeInput({1992, 4, 12, 0, 0, 0, 0, 0, 0, false, 0, 0, false, false});
  EXPECT_EQ(PositionLabel(CalcMoon(in)), "13 Leo 09");
}

TEST(PlanetLongitude, SunAtJ2000Is10Cap22) {
  // At d = 0 the elements are their J2000 values: the Earth's mean longitude
  // 100.46435 and perihelion 102.94719 put the Sun near 280.37 degrees.
  const std::optional<double> sun = PlanetLongitude(kEarth, 0);
  ASSERT_TRUE(sun.has_value());
  EXPECT_EQ(PositionLabel(*sun), "10 Cap 22");
}

TEST(PlanetLongitude, IndexOutsideTheTableHasNoElements) {
  for (int body : {-1, 9, 100}) {
    SCOPED_TRACE(body);
    EXPECT_FALSE(SetPlanetElements(body, 0).has_value());
    EXPECT_FALSE(PlanetLongitude(body, 0).has_value());
  }
  const std::optional<OrbitalElements> pluto = SetPlanetElements(kPluto, 0);
  ASSERT_TRUE(pluto.has_value());
  EXPECT_EQ(pluto->a, 39.48168677);
  EXPECT_EQ(pluto->e, 0.24880766);
}

TEST(SolveKepler, TrueAnomalySatisfiesKeplersEquation) {
  // Going back from the true anomaly to the mean anomaly must give M again.
  for (double e : {0.0, 0.0167, 0.0934, 0.2488}) {
    for (int step = 0; step < 64; ++step) {
      const double m = step * (kTwoPi / 64);
      SCOPED_TRACE("e=" + std::to_string(e) + " M=" + std::to_string(m));
      const double v = SolveKepler(m, e);
      ASSERT_GE(v, 0);
      ASSERT_LT(v, kTwoPi + 1e-12);
      const double ecc = 2 * std::atan(std::sqrt((1 - e) / (1 + e)) * std::tan(v / 2));
      double back = ecc - e * std::sin(ecc);
      if (back < 0) back += kTwoPi;
      const double diff = std::remainder(back - m, kTwoPi);
      EXPECT_NEAR(diff, 0, 1e-11);
    }
  }
}

TEST(AscendantFromRamc, StoredConstantsLeaveTheCuspJustShort) {
  // pi / 2 and pi converted with the stored constants fall a hair below 90
  // and 180 degrees, so these cusps read one minute early.
  constexpr double kEps1900 = 23.452294;
  EXPECT_EQ(PositionLabel(AscendantFromRamc(0, kEps1900, 0)), "29 Gem 59");

  struct Case {
    int latMinutes;  // north positive
    const char* label;
  };
  // With RAMC 90 the ascendant stays below 180 only while the horizon term
  // keeps x clearly negative: far south the tiny cos RAMC tips it over.
  const Case cases[] = {
      {89 * 60 + 59, "29 Vir 59"},  {40 * 60 + 43, "29 Vir 59"}, {0, "29 Vir 59"},
      {-(64 * 60 + 17), "29 Vir 59"}, {-(64 * 60 + 18), "00 Lib 00"},
      {-(66 * 60 + 32), "00 Lib 00"}, {-(89 * 60 + 59), "29 Pis 59"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("latitude minutes " + std::to_string(c.latMinutes));
    EXPECT_EQ(PositionLabel(AscendantFromRamc(90, kEps1900, c.latMinutes / 60.0)), c.label);
  }
}

TEST(CalcAscendant, EastLongitudeRaisesTheMeridian) {
  // Same moment, places 15 degrees apart: RAMC differs by 15 degrees, and at
  // the equator the ascendant follows RAMC nearly degree for degree.
  Birth west = kNewYork1980;
  west.latDeg = 0;
  west.latMin = 0;
  west.lonDeg = 7;
  west.lonMin = 30;
  Birth east = west;
  east.east = true;
  const std::string w = PositionLabel(CalcAscendant(MakeInput(west)));
  const std::string e = PositionLabel(CalcAscendant(MakeInput(east)));
  ASSERT_NE(w, e);
  const auto degreesOf = [](const std::string& label) {
    const auto sign = SignAbbreviations.find(label.substr(3, 3)) / 3;
    return 30.0 * sign + std::stoi(label.substr(0, 2)) + std::stoi(label.substr(7, 2)) / 60.0;
  };
  double diff = degreesOf(e) - degreesOf(w);
  if (diff < 0) diff += 360;
  EXPECT_NEAR(diff, 15, 2.5);
}


TEST(ComputeChart, OneUniversalMomentForEveryBody) {
  // Each pair names the same universal moment in two ways; every label,
  // Moon and ascendant included, must agree. Times are whole quarter hours so
  // both spellings give the same universal hours to the last bit.
  struct Pair {
    const char* name;
    Birth a, b;
  };
  const Pair pairs[] = {
      {"Madrid on CET is one hour behind on the clock",
       {1987, 3, 9, 12, 0, -1, 0, 3, 41, false, 40, 25, false, false},
       {1987, 3, 9, 11, 0, 0, 0, 3, 41, false, 40, 25, false, false}},
      {"Madrid with daylight saving takes one more hour off",
       {1987, 7, 9, 14, 0, -1, 0, 3, 41, false, 40, 25, false, true},
       {1987, 7, 9, 13, 0, -1, 0, 3, 41, false, 40, 25, false, false}},
      {"New York with daylight saving, one hour later on the clock",
       {1980, 6, 15, 11, 30, 5, 0, 74, 0, false, 40, 43, false, true}, kNewYork1980},
      {"longitude 0 East and West",
       {1995, 10, 2, 8, 45, -1, 0, 0, 0, true, 51, 28, false, true},
       {1995, 10, 2, 8, 45, -1, 0, 0, 0, false, 51, 28, false, true}},
      {"late evening west of Greenwich is tomorrow",
       {1980, 6, 15, 23, 30, 5, 0, 74, 0, false, 40, 43, false, false},
       {1980, 6, 16, 4, 30, 0, 0, 74, 0, false, 40, 43, false, false}},
      {"early morning east of Greenwich is last year",
       {1980, 1, 1, 0, 30, -10, 0, 151, 12, true, 33, 52, true, false},
       {1979, 12, 31, 14, 30, 0, 0, 151, 12, true, 33, 52, true, false}},
      {"half-hour zone back onto a leap day",
       {2000, 3, 1, 3, 15, -5, -30, 77, 13, true, 28, 36, false, false},
       {2000, 2, 29, 21, 45, 0, 0, 77, 13, true, 28, 36, false, false}},
      {"first day the input offers, from the far east",
       {1900, 1, 1, 5, 0, -11, 0, 170, 0, true, 45, 0, true, false},
       {1899, 12, 31, 18, 0, 0, 0, 170, 0, true, 45, 0, true, false}},
      {"last day the input offers, from the far west",
       {2050, 12, 31, 23, 30, 12, 0, 176, 0, false, 0, 0, false, false},
       {2051, 1, 1, 11, 30, 0, 0, 176, 0, false, 0, 0, false, false}},
  };
  for (const Pair& p : pairs) {
    SCOPED_TRACE(p.name);
    const ChartPositions a = ComputeClassicChart(MakeInput(p.a));
    const ChartPositions b = ComputeClassicChart(MakeInput(p.b));
    ASSERT_TRUE(a.ok());
    ASSERT_TRUE(b.ok());
    for (std::size_t i = 0; i < a.longitudeDeg.size(); ++i) {
      SCOPED_TRACE("ChartPositions index " + std::to_string(i));
      EXPECT_EQ(PositionLabel(a.longitudeDeg[i]), PositionLabel(b.longitudeDeg[i]));
    }
  }
}

TEST(ComputeChart, DaylightSavingMovesTheFastBodies) {
  // Guards the pairs above against a rule that ignores the flag everywhere:
  // an hour moves the Moon about half a degree and the ascendant far more.
  Birth dst = kNewYork1980;
  dst.dst = true;
  const ChartPositions plain = ComputeClassicChart(MakeInput(kNewYork1980));
  const ChartPositions ticked = ComputeClassicChart(MakeInput(dst));
  for (std::size_t i : {0u, 1u, 10u}) {
    SCOPED_TRACE(i);
    EXPECT_NE(PositionLabel(plain.longitudeDeg[i]), PositionLabel(ticked.longitudeDeg[i]));
  }
}

TEST(CalcPlanets, DateMissingFromTheCalendarGivesNoChart) {
  struct Case {
    int year, month, day;
    bool exists;
  };
  const Case cases[] = {
      {1900, 2, 29, false}, {1999, 2, 29, false}, {2001, 4, 31, false}, {2000, 13, 1, false},
      {2000, 0, 1, false},  {2000, 1, 0, false},  {2000, 1, 32, false}, {-3, -3, -3, false},
      {2000, 2, 29, true},  {1904, 2, 29, true},  {1900, 2, 28, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month) + "-" + std::to_string(c.day));
    const EngineInput in = MakeInput({c.year, c.month, c.day, 12, 0, 0, 0, 0, 0, false, 0, 0, false, false});
    EXPECT_EQ(CalcPlanets(in, 1.5, 34.5).ok(), c.exists);
    EXPECT_EQ(ComputeClassicChart(in).status, c.exists ? ChartStatus::Ok : ChartStatus::DateNotInCalendar);
  }
  // The Moon's day count runs on past February's end, so 29 February 1900
  // reads as 1 March rather than failing.
  const EngineInput feb29 = MakeInput({1900, 2, 29, 6, 0, 0, 0, 0, 0, false, 0, 0, false, false});
  const EngineInput mar1 = MakeInput({1900, 3, 1, 6, 0, 0, 0, 0, 0, false, 0, 0, false, false});
  EXPECT_EQ(CalcMoon(feb29), CalcMoon(mar1));
}

TEST(ComputeClassicChart, SunAndMoonSpeedsStayInTheirRangeAcrossZeroAries) {
  // Degrees per day all year, including the hour the Sun crosses 0 Aries
  // (20 March 2000 about 07:35 UT in the J2000 frame) where a difference
  // taken without the wrap would read -8,600.
  for (int day = 0; day < 365; day += 4) {
    const int month = 1 + day / 31 % 12;
    Birth b{2000, month, 1 + day % 28, 7, 30, 0, 0, 0, 0, false, 51, 30, false, false};
    if (day == 0) b = {2000, 3, 20, 7, 30, 0, 0, 0, 0, false, 51, 30, false, false};
    SCOPED_TRACE(std::to_string(b.month) + "-" + std::to_string(b.day));
    const ChartPositions chart = ComputeClassicChart(MakeInput(b));
    ASSERT_TRUE(chart.ok());
    EXPECT_GT(chart.speedDegPerDay[0], 0.95);
    EXPECT_LT(chart.speedDegPerDay[0], 1.03);
    EXPECT_GT(chart.speedDegPerDay[1], 11.7);
    EXPECT_LT(chart.speedDegPerDay[1], 15.5);
  }
  const ChartPositions equinox = ComputeClassicChart(MakeInput({2000, 3, 20, 7, 30, 0, 0, 0, 0, false, 51, 30, false, false}));
  ASSERT_LT(std::fabs(std::remainder(equinox.longitudeDeg[0], 360.0)), 0.03);
}

TEST(MidheavenFromRamc, QuadrantFollowsTheMeridian) {
  // tan MC = tan RAMC / cos e: the MC meets RAMC at the four cardinal points
  // and lies in the same quadrant between them.
  constexpr double kEps = 23.44;
  const struct {
    double ramc, mc;
  } cases[] = {{0, 0}, {90, 90}, {180, 180}, {270, 270}, {-90, 270}, {45, 47.4643}, {225, 227.4643}, {315, 312.5357}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ramc);
    EXPECT_NEAR(MidheavenFromRamc(c.ramc, kEps), c.mc, 1e-4);
  }
}

TEST(ComputeClassicChart, MidheavenStandsAboveTheAscendantsQuadrant) {
  // Below the polar circles the ascendant is always less than half a turn
  // ahead of the MC; a quadrant slip in either would break that.
  for (int i = 0; i < 200; ++i) {
    const Birth b{1900 + i * 3 % 151, 1 + i % 12, 1 + i % 28, i % 24, (i * 7) % 60, 0, 0,
                  (i * 37) % 180, 0, i % 2 == 0, (i * 13) % 66, 0, i % 3 == 0, false};
    const ChartPositions chart = ComputeClassicChart(MakeInput(b));
    ASSERT_TRUE(chart.ok());
    const double ahead = std::fmod(chart.longitudeDeg[kAscendantIndex] - chart.midheavenDeg + 720, 360.0);
    SCOPED_TRACE(i);
    EXPECT_GT(ahead, 0);
    EXPECT_LT(ahead, 180);
  }
}

TEST(ComputeClassicChart, MeanNodeRunsBackwardOnceIn18Point6Years) {
  // The mean node at 2000 January 1.5 is 125.04 degrees (the formula's
  // constant); it regresses about 19.34 degrees a year.
  const ChartPositions j2000 = ComputeClassicChart(MakeInput({2000, 1, 1, 12, 0, 0, 0, 0, 0, false, 0, 0, false, false}));
  EXPECT_NEAR(j2000.northNodeDeg, 125.0445, 1e-3);
  EXPECT_NEAR(j2000.northNodeSpeedDegPerDay, -0.052954, 1e-5);
  const ChartPositions later = ComputeClassicChart(MakeInput({2001, 1, 1, 12, 0, 0, 0, 0, 0, false, 0, 0, false, false}));
  EXPECT_NEAR(std::remainder(later.northNodeDeg - j2000.northNodeDeg, 360.0), -19.38, 0.02);
  EXPECT_EQ(j2000.source, PositionSource::Classic);
}

TEST(ComputeChart, EveryLabelIsWellFormedAcrossTheInputRange) {
  int charts = 0;
  for (int year = 1900; year <= 2050; year += 3) {
    for (int month = 1; month <= 12; month += 5) {
      const int day = 1 + (year * 7 + month) % 28;
      const int hour = (year + month * 5) % 24;
      const int zone = (year % 25) - 12;
      const Birth b{year, month, day, hour, (year * 11) % 60, zone, 0, year % 180, month * 4,
                    year % 2 == 0, year % 90, month * 3, month % 2 == 0, year % 5 == 0};
      const ChartPositions chart = ComputeClassicChart(MakeInput(b));
      ASSERT_TRUE(chart.ok());
      for (const double longitude : chart.longitudeDeg) {
        const std::string label = PositionLabel(longitude);
        SCOPED_TRACE(std::to_string(year) + "-" + std::to_string(month) + " [" + label + "]");
        EXPECT_GE(longitude, 0);
        EXPECT_LT(longitude, 360);
        ASSERT_EQ(label.size(), 9u);
        EXPECT_EQ(label[2], ' ');
        EXPECT_EQ(label[6], ' ');
        EXPECT_LT(std::stoi(label.substr(0, 2)), 30);
        EXPECT_LT(std::stoi(label.substr(7, 2)), 60);
        EXPECT_EQ(SignAbbreviations.find(label.substr(3, 3)) % 3, 0u);
      }
      ++charts;
    }
  }
  EXPECT_EQ(charts, 51 * 3);
}

// Speeds come from the rates of the orbits and the derivative of the Moon's
// series; they must be the slope of the longitudes: across two and a half
// centuries, every body, near stations and near 0 Aries alike.
TEST(ComputeClassicChart, SpeedsAreTheSlopeOfTheLongitudes) {
  constexpr std::array<int, kPlanetCount> kChartSlot{2, 3, 0, 4, 5, 6, 7, 8, 9};
  constexpr double kStepDays = 1.0 / 1440;
  for (int k = 0; k < 400; ++k) {
    const Birth b{1800 + k * 250 / 400, 1 + k * 7 % 12, 1 + k * 13 % 28, k * 5 % 24, k * 11 % 60,
                  0, 0, 0, 0, false, 51, 30, false, false};
    const EngineInput input = MakeInput(b);
    const ChartPositions chart = ComputeClassicChart(input);
    ASSERT_TRUE(chart.ok());
    const double d = UniversalTimeOf(input).daysSinceJ2000;
    for (int body = 0; body < kPlanetCount; ++body) {
      const double slope =
          std::remainder(*PlanetLongitude(body, d + kStepDays) - *PlanetLongitude(body, d - kStepDays), 360.0) /
          (2 * kStepDays);
      const double speed = chart.speedDegPerDay[static_cast<std::size_t>(kChartSlot[static_cast<std::size_t>(body)])];
      EXPECT_NEAR(speed, slope, 1e-5) << "body " << body << " year " << b.year;
    }
    UniversalTime before = UniversalTimeOf(input), after = before;
    before.hours -= kStepDays * 24;
    after.hours += kStepDays * 24;
    const double moonSlope =
        std::remainder(MoonLongitudeDeg(after) - MoonLongitudeDeg(before), 360.0) / (2 * kStepDays);
    EXPECT_NEAR(chart.speedDegPerDay[1], moonSlope, 1e-5) << "year " << b.year;
  }
}

}  // namespace
}  // namespace quillora
