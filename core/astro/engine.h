#pragma once
// The astronomical engine: one birth moment and place in, eleven ecliptic
// longitudes out, with the bodies' speeds, the midheaven and the lunar node.
// Pure functions over an EngineInput value; no state is kept between calls.
// Texts are made from these numbers where they are shown
// (core/astro/position_label.h).
#include <array>

#include "core/astro/position_source.h"
#include "core/entry/birth_data.h"

namespace quillora {

enum class ChartStatus {
  Ok,
  DateNotInCalendar,  // the local date does not exist (the input checks refuse it)
  EphemerisFailed,    // the Swiss Ephemeris refused the moment (outside every theory it has)
};

// Geocentric ecliptic longitudes in degrees, 0 <= value < 360: 0 Sun, 1 Moon,
// 2 Mercury .. 9 Pluto, 10 the ascendant. Only meaningful when status is Ok.
// Speeds are in degrees of longitude per day, negative while a body is
// retrograde. In Classic they are the symmetric difference of the classic
// positions over one hour, in Sky the ephemeris' own.
struct ChartPositions {
  ChartStatus status = ChartStatus::Ok;
  PositionSource source = PositionSource::Classic;
  // Sky only: the data files were not found, and the library's built-in
  // Moshier theory gave the positions (less exact, and slower).
  bool skyBuiltInTheory = false;
  std::array<double, 11> longitudeDeg{};
  std::array<double, 10> speedDegPerDay{};  // bodies 0 Sun .. 9 Pluto
  double midheavenDeg = 0;                  // the MC: the ecliptic degree on the meridian, 0..360
  double northNodeDeg = 0;                  // the Moon's ascending node, 0..360: mean in Classic, true in Sky
  double northNodeSpeedDegPerDay = 0;

  bool ok() const { return status == ChartStatus::Ok; }
  bool operator==(const ChartPositions&) const = default;
};

// The classic formulas' three entry points, in the order a chart needs them.
// CalcAscendant and CalcMoon return a longitude in degrees that CalcPlanets
// places into the chart, with the speeds, the midheaven and the node;
// CalcPlanets reports DateNotInCalendar for a calendar date that does not
// exist, which the input checks already refuse.
double CalcAscendant(const EngineInput& input);
double CalcMoon(const EngineInput& input);
ChartPositions CalcPlanets(const EngineInput& input, double moonDeg, double ascendantDeg);

// All three in order, with the universal time worked out once.
ChartPositions ComputeClassicChart(const EngineInput& input);

// The chart from the Swiss Ephemeris (sky.h).
ChartPositions ComputeSkyChart(const EngineInput& input);

// The chart from the chosen source.
inline ChartPositions ComputeChart(const EngineInput& input, PositionSource source) {
  return source == PositionSource::Classic ? ComputeClassicChart(input) : ComputeSkyChart(input);
}

}  // namespace quillora
