#pragma once
// The benchmarks' varied charts: 10,000 birth moments and places from a fixed
// seed, spread over everything the input window accepts (1900-2050, every
// zone, both hemispheres, every latitude, daylight saving on and off), so no
// benchmark times one lucky chart.
#include <cstdint>
#include <random>
#include <vector>

#include "core/astro/engine.h"
#include "core/entry/zones.h"

namespace quillora::bench {

inline std::vector<EngineInput> VariedCharts(std::size_t count = 10000) {
  // A plain linear congruential generator: the same numbers with every
  // standard library, unlike the std distributions.
  std::uint64_t state = 20260611;
  const auto next = [&](std::uint32_t n) {
    state = state * 6364136223846793005u + 1442695040888963407u;
    return static_cast<int>((state >> 33) % n);
  };
  std::vector<EngineInput> charts(count);
  for (EngineInput& in : charts) {
    BirthData& b = in.birth;
    b.Year = static_cast<std::int16_t>(1900 + next(151));
    b.Month = static_cast<std::int16_t>(1 + next(12));
    b.Day = static_cast<std::int16_t>(1 + next(28));
    b.Hour = static_cast<std::int16_t>(next(24));
    b.Minute = static_cast<std::int16_t>(next(60));
    b.LonDeg = static_cast<std::int16_t>(next(180));
    b.LonMin = static_cast<std::int16_t>(next(60));
    b.East = next(2) == 1;
    b.LatDeg = static_cast<std::int16_t>(next(90));
    b.LatMin = static_cast<std::int16_t>(next(60));
    b.South = next(2) == 1;
    b.DST = next(2) == 1;
    const ZoneRow& zone = ZoneTable[static_cast<std::size_t>(next(kZoneCount))];
    in.zone = {zone.SignedZoneHours, zone.SignedZoneMinutes};
  }
  return charts;
}

}  // namespace quillora::bench
