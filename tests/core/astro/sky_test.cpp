// The Sky engine against the Swiss Ephemeris called directly, the horizon,
// published positions, a missing data folder and several threads.
#include <gtest/gtest.h>

#include <swephexp.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "core/astro/angles.h"
#include "core/astro/engine.h"
#include "core/astro/position_label.h"
#include "core/astro/sky.h"
#include "core/astro/time_base.h"
#include "core/entry/signs.h"

namespace quillora {
namespace {

EngineInput Birth(int year, int month, int day, int hour, int minute, double eastLonDeg, double northLatDeg,
                  int zoneWestHours = 0) {
  EngineInput in;
  in.birth.Year = static_cast<std::int16_t>(year);
  in.birth.Month = static_cast<std::int16_t>(month);
  in.birth.Day = static_cast<std::int16_t>(day);
  in.birth.Hour = static_cast<std::int16_t>(hour);
  in.birth.Minute = static_cast<std::int16_t>(minute);
  const int lonMinutes = static_cast<int>(std::lround(std::fabs(eastLonDeg) * 60));
  const int latMinutes = static_cast<int>(std::lround(std::fabs(northLatDeg) * 60));
  in.birth.LonDeg = static_cast<std::int16_t>(lonMinutes / 60);
  in.birth.LonMin = static_cast<std::int16_t>(lonMinutes % 60);
  in.birth.East = eastLonDeg >= 0;
  in.birth.LatDeg = static_cast<std::int16_t>(latMinutes / 60);
  in.birth.LatMin = static_cast<std::int16_t>(latMinutes % 60);
  in.birth.South = northLatDeg < 0;
  in.zone = {static_cast<std::int16_t>(zoneWestHours), 0};
  return in;
}

// Births spread over 1900-2050, every hour of the day, both hemispheres and
// latitudes to 80 degrees, from a fixed recurrence.
std::vector<EngineInput> VariedBirths(int count) {
  std::vector<EngineInput> births;
  std::uint32_t x = 12345;
  const auto next = [&](std::uint32_t range) {
    x = x * 1664525u + 1013904223u;
    return (x >> 8) % range;
  };
  for (int i = 0; i < count; ++i) {
    const int year = 1900 + static_cast<int>(next(151));
    const int month = 1 + static_cast<int>(next(12));
    const int day = 1 + static_cast<int>(next(28));
    const double lon = static_cast<double>(next(360 * 60)) / 60 - 180;
    const double lat = (static_cast<double>(next(160 * 60)) - 80 * 60) / 60;
    births.push_back(Birth(year, month, day, static_cast<int>(next(24)), static_cast<int>(next(60)), lon, lat,
                           static_cast<int>(next(25)) - 12));
  }
  return births;
}

double Separation(double a, double b) { return std::fabs(std::remainder(a - b, 360.0)); }

TEST(ComputeSkyChart, AgreesWithTheLibraryCalledDirectly) {
  for (const EngineInput& in : VariedBirths(400)) {
    const ChartPositions chart = ComputeSkyChart(in);
    ASSERT_TRUE(chart.ok());
    ASSERT_EQ(chart.source, PositionSource::Sky);
    ASSERT_FALSE(chart.skyBuiltInTheory);
    const UniversalDateTime ut = *UniversalDateTimeOf(in);
    SCOPED_TRACE(std::to_string(ut.year) + "-" + std::to_string(ut.month) + "-" + std::to_string(ut.day) + " " +
                 std::to_string(ut.hour) + ":" + std::to_string(ut.minute) + " lat " +
                 std::to_string(NorthLatitudeDeg(in.birth)));
    const double jd = swe_julday(ut.year, ut.month, ut.day, ut.hour + ut.minute / 60.0, SE_GREG_CAL);
    double xx[6];
    char error[AS_MAXCH];
    for (int body = 0; body < kBodyCount; ++body) {
      ASSERT_GE(swe_calc_ut(jd, body, SEFLG_SWIEPH | SEFLG_SPEED, xx, error), 0) << error;
      EXPECT_LT(Separation(chart.longitudeDeg[static_cast<std::size_t>(body)], xx[0]), 1e-6) << BodyNames[static_cast<std::size_t>(body)];
      EXPECT_NEAR(chart.speedDegPerDay[static_cast<std::size_t>(body)], xx[3], 1e-6);
    }
    ASSERT_GE(swe_calc_ut(jd, SE_TRUE_NODE, SEFLG_SWIEPH | SEFLG_SPEED, xx, error), 0);
    EXPECT_LT(Separation(chart.northNodeDeg, xx[0]), 1e-6);
    EXPECT_NEAR(chart.northNodeSpeedDegPerDay, xx[3], 1e-6);
    double cusps[13], ascmc[10];
    swe_houses_ex(jd, SEFLG_SWIEPH, NorthLatitudeDeg(in.birth), EastLongitudeDeg(in.birth), 'O', cusps, ascmc);
    EXPECT_LT(Separation(chart.longitudeDeg[kAscendantIndex], ascmc[0]), 1e-6);
    EXPECT_LT(Separation(chart.midheavenDeg, ascmc[1]), 1e-6);
  }
}

TEST(ComputeSkyChart, AscendantRisesOnTheEasternHorizonToEightyDegrees) {
  // Checked through the library's own horizon transform: the ascendant's
  // ecliptic point has no altitude and stands east of the meridian. Beyond
  // the polar circles the classic quadrant rule gives the setting point in
  // about a quarter of these.
  int polar = 0;
  for (const EngineInput& in : VariedBirths(1500)) {
    const double lat = NorthLatitudeDeg(in.birth);
    if (std::fabs(lat) < 60) continue;
    polar += std::fabs(lat) > 66.6;
    const ChartPositions chart = ComputeSkyChart(in);
    ASSERT_TRUE(chart.ok());
    const UniversalDateTime ut = *UniversalDateTimeOf(in);
    const double jd = swe_julday(ut.year, ut.month, ut.day, ut.hour + ut.minute / 60.0, SE_GREG_CAL);
    double place[3] = {EastLongitudeDeg(in.birth), lat, 0};
    double ecliptic[3] = {chart.longitudeDeg[kAscendantIndex], 0, 1};
    double horizon[3];
    swe_azalt(jd, SE_ECL2HOR, place, 0, 0, ecliptic, horizon);
    SCOPED_TRACE("lat " + std::to_string(lat) + " asc " + std::to_string(ecliptic[0]));
    EXPECT_NEAR(horizon[1], 0, 1e-6);
    // The library counts azimuth from the south through the west.
    EXPECT_GT(horizon[0], 180);
    EXPECT_LT(horizon[0], 360);
  }
  EXPECT_GT(polar, 100);
}

TEST(ComputeSkyChart, SunStoodWhereTheEphemerisPutsIt) {
  // Two births whose date-table sun sign is Aries while the Sun was still in
  // Pisces: 29 deg 18.8' and 29 deg 33.6', apparent of the date, by PyEphem
  // (an independent theory) as well; the labels truncate.
  const struct {
    EngineInput in;
    const char* sun;
  } cases[] = {
      {Birth(1950, 3, 20, 12, 0, 0, 51.5), "29 Pis 18"},
      {Birth(1917, 3, 20, 18, 0, 0, 51.5), "29 Pis 33"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sun);
    const ChartPositions chart = ComputeSkyChart(c.in);
    ASSERT_TRUE(chart.ok());
    EXPECT_EQ(PositionLabel(chart.longitudeDeg[0]), c.sun);
  }
}

TEST(ComputeChart, SpeedsFollowThePublishedRetrogradeLoopsInBothSources) {
  // Mercury was retrograde from 21 February to 14 March 2000 and Mars from
  // 30 July to 29 September 2003 (any printed ephemeris).
  const struct {
    const char* name;
    EngineInput in;
    std::size_t body;
    bool retrograde;
  } cases[] = {
      {"Mercury mid-loop 2000", Birth(2000, 3, 3, 12, 0, 0, 51.5), 2, true},
      {"Mercury direct after", Birth(2000, 4, 10, 12, 0, 0, 51.5), 2, false},
      {"Mars at the 2003 opposition", Birth(2003, 8, 28, 12, 0, 0, 51.5), 4, true},
      {"Mars direct before", Birth(2003, 6, 1, 12, 0, 0, 51.5), 4, false},
  };
  for (const PositionSource source : {PositionSource::Sky, PositionSource::Classic}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " " + std::string(PositionSourceKey(source)));
      const ChartPositions chart = ComputeChart(c.in, source);
      ASSERT_TRUE(chart.ok());
      EXPECT_EQ(chart.source, source);
      EXPECT_EQ(chart.speedDegPerDay[c.body] < 0, c.retrograde) << chart.speedDegPerDay[c.body];
    }
  }
}

TEST(ComputeChart, ClassicMotionAgreesWithTheSky) {
  // The classic speeds, midheaven and mean node are rough, but not wrong in
  // kind: within what their formulas allow of the library's.
  for (const EngineInput& in : VariedBirths(300)) {
    const ChartPositions sky = ComputeSkyChart(in);
    const ChartPositions classic = ComputeClassicChart(in);
    ASSERT_TRUE(sky.ok() && classic.ok());
    for (std::size_t body = 0; body < 10; ++body) {
      SCOPED_TRACE(BodyNames[body]);
      EXPECT_NEAR(classic.speedDegPerDay[body], sky.speedDegPerDay[body], body == 1 ? 0.05 : 0.02);
    }
    if (std::fabs(NorthLatitudeDeg(in.birth)) < 66) {
      EXPECT_LT(Separation(classic.midheavenDeg, sky.midheavenDeg), 0.1);
    }
    // The true node swings up to about two degrees about the mean one.
    EXPECT_LT(Separation(classic.northNodeDeg, sky.northNodeDeg), 2.1);
  }
}

TEST(ComputeSkyChart, MissingDataFilesFallBackToTheBuiltInTheoryAndSaySo) {
  const EngineInput in = Birth(1990, 5, 1, 10, 0, 85.3, 27.7, -6);
  const ChartPositions withFiles = ComputeSkyChart(in);
  ASSERT_FALSE(withFiles.skyBuiltInTheory);
  SetEphemerisFolder("/nonexistent/quillora-test");
  const ChartPositions builtIn = ComputeSkyChart(in);
  SetEphemerisFolder(kDefaultEphemerisFolder);
  ASSERT_TRUE(builtIn.ok());
  EXPECT_TRUE(builtIn.skyBuiltInTheory);
  // The built-in theory is good to a few arc seconds over these years.
  for (std::size_t i = 0; i < builtIn.longitudeDeg.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_LT(Separation(builtIn.longitudeDeg[i], withFiles.longitudeDeg[i]), 0.003);
  }
  EXPECT_FALSE(ComputeSkyChart(in).skyBuiltInTheory);
  EXPECT_EQ(ComputeSkyChart(in), withFiles);
}

TEST(ComputeSkyChart, ThreadsGetTheSameChartsAsOneThread) {
  // The library keeps its state per thread; each thread must open the files
  // itself and give exactly what one thread gives.
  const std::vector<EngineInput> births = VariedBirths(200);
  std::vector<ChartPositions> alone;
  for (const EngineInput& in : births) alone.push_back(ComputeSkyChart(in));
  constexpr int kThreads = 4;
  std::vector<std::vector<ChartPositions>> results(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      // Each thread walks the births from its own starting point, so the
      // library's caches see different orders.
      for (std::size_t i = 0; i < births.size(); ++i)
        results[static_cast<std::size_t>(t)].push_back(ComputeSkyChart(births[(i + 50 * t) % births.size()]));
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (int t = 0; t < kThreads; ++t) {
    for (std::size_t i = 0; i < births.size(); ++i) {
      SCOPED_TRACE("thread " + std::to_string(t) + " chart " + std::to_string(i));
      ASSERT_EQ(results[static_cast<std::size_t>(t)][i], alone[(i + 50 * t) % births.size()]);
    }
  }
}

}  // namespace
}  // namespace quillora
