#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "core/astro/engine.h"
#include "core/astro/precession.h"
#include "core/astro/time_base.h"
#include "core/entry/signs.h"

namespace quillora {
namespace {

EngineInput UniversalInput(int year, int month, int day, int hour, int minute) {
  EngineInput in;
  in.birth.Year = static_cast<std::int16_t>(year);
  in.birth.Month = static_cast<std::int16_t>(month);
  in.birth.Day = static_cast<std::int16_t>(day);
  in.birth.Hour = static_cast<std::int16_t>(hour);
  in.birth.Minute = static_cast<std::int16_t>(minute);
  in.birth.LatDeg = 51;
  in.birth.LatMin = 30;
  return in;  // Greenwich, zone 0, no daylight saving
}

double AngleBetween(double a, double b) {
  const double d = std::fmod(std::fabs(a - b), 360.0);
  return d > 180 ? 360 - d : d;
}

TEST(GeneralPrecession, ReferenceEpochs) {
  EXPECT_EQ(GeneralPrecessionArcsec(0), 0);
  EXPECT_NEAR(GeneralPrecessionArcsec(1), 5028.796195 + 1.1054348, 1e-9);
  EXPECT_NEAR(GeneralPrecessionArcsec(-1), -5028.796195 + 1.1054348, 1e-9);
  // A Julian century of days is T = 1; a year is about 50.29".
  EXPECT_NEAR(PrecessionSinceJ2000Deg(36525), (5028.796195 + 1.1054348) / 3600, 1e-12);
  EXPECT_NEAR(PrecessionSinceJ2000Deg(-36525) * 3600 / 100, -50.28, 0.01);
}

// Published positions of the date (apparent, geocentric). Sources:
// Jean Meeus, Astronomical Algorithms, 2nd ed. (1998): Example 25.a (Sun,
// 1992 Oct 13.0 TD, 199.906 deg), Example 47.a (Moon, 1992 Apr 12 0h TD,
// 133.162655 deg), Example 33.a (Venus, 1992 Dec 20 0h TD, 313.08102 deg),
// Example 27.a (June solstice 1962, JDE 2437837.39245 = June 21 21h25m TD:
// the Sun at 90 deg of the date by definition) and Table 27.B (March
// equinox 1900 at JDE 2415099.573 = March 21 1h45m TD: the Sun at 0 deg).
// Universal and dynamical time differ by under a minute in these years.
struct Published {
  const char* what;
  int year, month, day, hour, minute;  // universal time
  int body;                            // ChartPositions index
  double ofDateDeg;
};
constexpr Published kPublished[] = {
    {"Sun, Meeus 25.a", 1992, 10, 13, 0, 0, 0, 199.906},
    {"Moon, Meeus 47.a", 1992, 4, 12, 0, 0, 1, 133.162655},
    {"Venus, Meeus 33.a", 1992, 12, 20, 0, 0, 3, 313.08102},
    {"Sun at the June solstice 1962, Meeus 27.a", 1962, 6, 21, 21, 25, 0, 90.0},
    {"Sun at the March equinox 1900, Meeus table 27.B", 1900, 3, 21, 1, 45, 0, 0.0},
};

TEST(ComputeChart, SkyMatchesPublishedPositionsOfTheDate) {
  // Universal time is taken for dynamical time here: about a minute, which
  // moves the Moon 0.01 degrees and the rest far less.
  for (const Published& p : kPublished) {
    SCOPED_TRACE(p.what);
    const EngineInput in = UniversalInput(p.year, p.month, p.day, p.hour, p.minute);
    const ChartPositions sky = ComputeChart(in, PositionSource::Sky);
    ASSERT_TRUE(sky.ok());
    EXPECT_LT(AngleBetween(sky.longitudeDeg[static_cast<std::size_t>(p.body)], p.ofDateDeg), 0.02);
  }
  // The classic formulas miss the 1900 equinox by the century's precession,
  // which is what the classic stated error adds.
  const EngineInput equinox1900 = UniversalInput(1900, 3, 21, 1, 45);
  const ChartPositions classic = ComputeChart(equinox1900, PositionSource::Classic);
  EXPECT_GT(AngleBetween(classic.longitudeDeg[0], 0.0), 1.2);
  EXPECT_NEAR(AngleBetween(classic.longitudeDeg[0], 0.0),
              std::fabs(PrecessionSinceJ2000Deg(UniversalTimeOf(equinox1900).daysSinceJ2000)), 0.02);
}

TEST(PositionSource, KeysRoundTripAndOthersAreRefused) {
  for (PositionSource s : {PositionSource::Sky, PositionSource::Classic})
    EXPECT_EQ(PositionSourceFromKey(PositionSourceKey(s)), s);
  EXPECT_EQ(PositionSourceKey(PositionSource::Sky), "sky");
  EXPECT_EQ(PositionSourceKey(PositionSource::Classic), "classic");
  for (const char* bad : {"", "Sky", "j2000", "date", "classic "}) EXPECT_FALSE(PositionSourceFromKey(bad).has_value()) << bad;
}

}  // namespace
}  // namespace quillora
