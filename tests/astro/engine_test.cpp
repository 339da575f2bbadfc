#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "astro/ascendant.h"
#include "astro/engine.h"
#include "astro/planets.h"
#include "astro/time_base.h"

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
  in.birth.ZoneHours = static_cast<std::int16_t>(b.zoneHours < 0 ? -b.zoneHours : b.zoneHours);
  in.birth.ZoneMinutes = static_cast<std::int16_t>(b.zoneMinutes < 0 ? -b.zoneMinutes : b.zoneMinutes);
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
  const ChartPositions expected{"24 Gem 56", "29 Can 30", "19 Can 22", "24 Gem 24",
                                "17 Vir 07", "04 Vir 04", "20 Vir 59", "22 Sco 34",
                                "21 Sag 29", "19 Lib 18", "08 Vir 16"};
  const std::optional<ChartPositions> chart = ComputeChart(MakeInput(kNewYork1980));
  ASSERT_TRUE(chart.has_value());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("ChartPositions index " + std::to_string(i));
    EXPECT_EQ((*chart)[i], expected[i]);
  }
}

TEST(ComputeChart, EntryPointsInTurnGiveTheSameChart) {
  const EngineInput in = MakeInput(kNewYork1980);
  const std::string ascendant = CalcAscendant(in);
  const std::string moon = CalcMoon(in);
  EXPECT_EQ(ToPositionLabel(ascendant), "08 Vir 16");
  EXPECT_EQ(ToPositionLabel(moon), "29 Can 30");
  EXPECT_EQ(CalcPlanets(in, moon, ascendant), ComputeChart(in));
}

TEST(CalcMoon, MeeusExample47aGives13Leo09) {
  // Meeus, Astronomical Algorithms (1991), example 47.a: 1992 April 12, 0h
  // TD, longitude 133.162655 degrees with the full series. The 25-term head
  // used here lands in the same arc minute.
  EngineInput in = MakeInput({1992, 4, 12, 0, 0, 0, 0, 0, 0, false, 0, 0, false, false});
  EXPECT_EQ(ToPositionLabel(CalcMoon(in)), "13 Leo 09");
}

TEST(PlanetLongitude, SunAtJ2000Is10Cap22) {
  // At d = 0 the elements are their J2000 values: the Earth's mean longitude
  // 100.46435 and perihelion 102.94719 put the Sun near 280.37 degrees.
  const std::optional<double> sun = PlanetLongitude(kEarth, 0);
  ASSERT_TRUE(sun.has_value());
  EXPECT_EQ(ToPositionLabel(FormatSignDMS(*sun)), "10 Cap 22");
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
  EXPECT_EQ(ToPositionLabel(FormatSignDMS(AscendantFromRamc(0, kEps1900, 0))), "29 Gem 59");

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
    EXPECT_EQ(ToPositionLabel(FormatSignDMS(AscendantFromRamc(90, kEps1900, c.latMinutes / 60.0))),
              c.label);
  }
}

TEST(CalcAscendant, EastLongitudeRaisesTheMeridian) {
  // Same moment, places 15 degrees apart: RAMC differs by 15 degrees, and at
  // the equator with RAMC near 0 the ascendant moves with it almost one to one.
  Birth west = kNewYork1980;
  west.latDeg = 0;
  west.latMin = 0;
  west.lonDeg = 7;
  west.lonMin = 30;
  Birth east = west;
  east.east = true;
  const double ramcStep = 15;
  const std::string w = ToPositionLabel(CalcAscendant(MakeInput(west)));
  const std::string e = ToPositionLabel(CalcAscendant(MakeInput(east)));
  ASSERT_NE(w, e);
  // Signs are 30 degrees wide: the eastern place is half a sign further on.
  const auto degreesOf = [](const std::string& label) {
    const auto sign = kSignAbbreviations.find(label.substr(3, 3)) / 3;
    return 30.0 * sign + std::stoi(label.substr(0, 2)) + std::stoi(label.substr(7, 2)) / 60.0;
  };
  double diff = degreesOf(e) - degreesOf(w);
  if (diff < 0) diff += 360;
  EXPECT_NEAR(diff, ramcStep, 2.5);
}

}  // namespace
}  // namespace quillora
