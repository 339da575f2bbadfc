#pragma once
// The astronomical engine: one birth moment and place in, eleven ecliptic
// longitudes out. Pure functions over an EngineInput value; no state is kept
// between calls. Texts are made from these numbers where they are shown
// (core/astro/position_label.h).
#include <array>

#include "core/entry/birth_data.h"

namespace quillora {

enum class ChartStatus {
  Ok,
  DateNotInCalendar,  // the local date does not exist (the input checks refuse it)
};

// Geocentric ecliptic longitudes in degrees, 0 <= value < 360: 0 Sun, 1 Moon,
// 2 Mercury .. 9 Pluto, 10 the ascendant. Only meaningful when status is Ok.
struct ChartPositions {
  ChartStatus status = ChartStatus::Ok;
  std::array<double, 11> longitudeDeg{};

  bool ok() const { return status == ChartStatus::Ok; }
  bool operator==(const ChartPositions&) const = default;
};

// The three entry points, in the order a chart needs them. CalcAscendant and
// CalcMoon return a longitude in degrees that CalcPlanets places into the
// chart; CalcPlanets reports DateNotInCalendar for a calendar date that does
// not exist, which the input checks already refuse.
double CalcAscendant(const EngineInput& input);
double CalcMoon(const EngineInput& input);
ChartPositions CalcPlanets(const EngineInput& input, double moonDeg, double ascendantDeg);

// All three in order, with the universal time worked out once.
ChartPositions ComputeChart(const EngineInput& input);

}  // namespace quillora
