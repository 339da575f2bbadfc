#include <gtest/gtest.h>

#include <string>

#include "core/aspects/motion.h"
#include "core/astro/engine.h"
#include "core/astro/position_label.h"

namespace quillora {
namespace {

// A moment in universal time at Greenwich.
EngineInput Moment(int year, int month, int day, int hour, int minute) {
  EngineInput in;
  in.birth.Year = static_cast<std::int16_t>(year);
  in.birth.Month = static_cast<std::int16_t>(month);
  in.birth.Day = static_cast<std::int16_t>(day);
  in.birth.Hour = static_cast<std::int16_t>(hour);
  in.birth.Minute = static_cast<std::int16_t>(minute);
  in.birth.LatDeg = 51;
  in.birth.LatMin = 30;
  return in;
}

// Mercury's two stations of spring 2023 as the almanacs print them: retrograde
// on 21 April at 08:35 UT at 15°37' Taurus, direct on 15 May at 03:17 UT at
// 5°51' Taurus (5°50'59", shown truncated). A day either side it moves
// about 0.1 degree a day.
TEST(MotionOf, MercuryAroundItsStationsOfSpring2023) {
  constexpr int kMercury = 2;
  const struct {
    const char* name;
    EngineInput in;
    Motion motion;
    const char* label;  // checked only at the stations
  } cases[] = {
      {"day before turning back", Moment(2023, 4, 20, 8, 35), Motion::Direct, nullptr},
      {"station retrograde", Moment(2023, 4, 21, 8, 35), Motion::Stationary, "15 Tau 37"},
      {"day after turning back", Moment(2023, 4, 22, 8, 35), Motion::Retrograde, nullptr},
      {"day before turning direct", Moment(2023, 5, 14, 3, 17), Motion::Retrograde, nullptr},
      {"station direct", Moment(2023, 5, 15, 3, 17), Motion::Stationary, "05 Tau 50"},
      {"day after turning direct", Moment(2023, 5, 16, 3, 17), Motion::Direct, nullptr},
  };
  for (const PositionSource source : {PositionSource::Sky, PositionSource::Classic}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " " + std::string(PositionSourceKey(source)));
      const ChartPositions chart = ComputeChart(c.in, source);
      ASSERT_TRUE(chart.ok());
      const double speed = chart.speedDegPerDay[kMercury];
      // The classic formulas put the turn within hours of the sky's, so they
      // are held only to the days either side.
      if (source == PositionSource::Classic && c.motion == Motion::Stationary) continue;
      EXPECT_EQ(MotionOf(speed), c.motion) << speed;
      if (c.label) {
        EXPECT_EQ(PositionLabel(chart.longitudeDeg[kMercury]), c.label);
      }
    }
  }
}

TEST(MotionOf, TheStationBandIsOpenAtBothEnds) {
  const struct {
    double speed;
    Motion motion;
  } cases[] = {
      {0.0, Motion::Stationary},   {0.0099, Motion::Stationary}, {-0.0099, Motion::Stationary},
      {0.01, Motion::Direct},      {-0.01, Motion::Retrograde},  {1.2, Motion::Direct},
      {-0.6, Motion::Retrograde},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.speed);
    EXPECT_EQ(MotionOf(c.speed), c.motion);
  }
}

}  // namespace
}  // namespace quillora
