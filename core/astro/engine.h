#pragma once
// The astronomical engine: one birth moment and place in, eleven position
// labels out. Pure functions over an EngineInput value; no state is kept
// between calls.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/entry/birth_data.h"

namespace quillora {

// Eleven nine-character labels "DD Sss MM": 0 Sun, 1 Moon, 2 Mercury .. 9 Pluto,
// 10 the ascendant. Degrees within the sign and arc minutes are truncated.
using ChartPositions = std::array<std::string, 11>;

// The three entry points, in the order a chart needs them. CalcAscendant and
// CalcMoon return the intermediate sign-degree text that CalcPlanets turns
// into labels. CalcPlanets fails (nullopt) only for a calendar date that does
// not exist, which the input checks already refuse.
std::string CalcAscendant(const EngineInput& input);
std::string CalcMoon(const EngineInput& input);
std::optional<ChartPositions> CalcPlanets(const EngineInput& input, std::string_view moonText,
                                          std::string_view ascendantText);

// All three in order.
std::optional<ChartPositions> ComputeChart(const EngineInput& input);

}  // namespace quillora
