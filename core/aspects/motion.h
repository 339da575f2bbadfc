#pragma once
// Which way a body moves along the zodiac as seen from the Earth.
#include <cstdint>

namespace quillora {

enum class Motion : std::uint8_t {
  Direct,      // longitude increasing
  Retrograde,  // longitude decreasing
  Stationary,  // turning: the speed within kStationSpeedDegPerDay of zero
};

// Below this speed a planet is taken to be at its station: a day's motion
// then moves it less than a minute of arc.
inline constexpr double kStationSpeedDegPerDay = 0.01;

// The Sun and the Moon never come near zero speed from the Earth, so this
// only ever marks Mercury .. Pluto (and the lunar node).
constexpr Motion MotionOf(double speedDegPerDay) {
  if (speedDegPerDay > -kStationSpeedDegPerDay && speedDegPerDay < kStationSpeedDegPerDay) return Motion::Stationary;
  return speedDegPerDay < 0 ? Motion::Retrograde : Motion::Direct;
}

// The longitude decreases at the moment, stationary or not.
constexpr bool IsRetrograde(double speedDegPerDay) { return speedDegPerDay < 0; }

}  // namespace quillora
