// The ascendant's time span over varied charts in both sources, and for a
// birth where the sign holds long and one near a polar circle.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/varied_charts.h"
#include "core/astro/birth_time_span.h"
#include "core/astro/engine.h"

namespace quillora {
namespace {

EngineInput Birth(int latDeg) {
  EngineInput in;
  in.birth.Year = 1980;
  in.birth.Month = 6;
  in.birth.Day = 15;
  in.birth.Hour = 10;
  in.birth.Minute = 30;
  in.birth.LonDeg = 74;
  in.birth.East = false;
  in.birth.LatDeg = static_cast<std::int16_t>(latDeg);
  in.zone = {5, 0};
  return in;
}

PositionSource SourceOf(const benchmark::State& state) {
  return state.range(0) == 0 ? PositionSource::Classic : PositionSource::Sky;
}

void BM_AscendantSignSpan(benchmark::State& state) {
  EngineInput in = Birth(static_cast<int>(state.range(1)));
  for (auto _ : state) {
    benchmark::DoNotOptimize(in);
    const AscendantSpan span = AscendantSignSpan(in, SourceOf(state));
    benchmark::DoNotOptimize(span);
  }
}
// Classic (0) and Sky (1), at 40 and 65 degrees north.
BENCHMARK(BM_AscendantSignSpan)->ArgsProduct({{0, 1}, {40, 65}})->Unit(benchmark::kMicrosecond);

// The span of each varied chart, given its ascendant as a reading has it.
void BM_AscendantSignSpan_Varied(benchmark::State& state) {
  const std::vector<EngineInput> charts = bench::VariedCharts(2000);
  std::vector<double> ascendants;
  for (const EngineInput& in : charts) ascendants.push_back(ComputeChart(in, SourceOf(state)).longitudeDeg[10]);
  for (auto _ : state) {
    for (std::size_t i = 0; i < charts.size(); ++i) {
      const AscendantSpan span = AscendantSignSpan(charts[i].birth, charts[i].zone, ascendants[i], SourceOf(state));
      benchmark::DoNotOptimize(span);
    }
  }
  state.counters["per_chart"] = benchmark::Counter(
      static_cast<double>(state.iterations() * charts.size()),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::OneK::kIs1000);
}
BENCHMARK(BM_AscendantSignSpan_Varied)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quillora
