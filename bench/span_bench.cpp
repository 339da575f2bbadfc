// The ascendant's time span, searched minute by minute each way, for a birth
// where the sign holds long and one near a polar circle.
#include <benchmark/benchmark.h>

#include "core/astro/birth_time_span.h"
#include "core/astro/precession.h"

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

void BM_AscendantSignSpan(benchmark::State& state) {
  EngineInput in = Birth(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    benchmark::DoNotOptimize(in);
    const AscendantSpan span = AscendantSignSpan(in, PositionSource::Classic);
    benchmark::DoNotOptimize(span);
  }
}
BENCHMARK(BM_AscendantSignSpan)->Arg(40)->Arg(65)->Unit(benchmark::kMicrosecond);

void BM_ComputeChartOfDate(benchmark::State& state) {
  EngineInput in = Birth(40);
  for (auto _ : state) {
    benchmark::DoNotOptimize(in);
    auto chart = ComputeChartInFrame(in, PositionFrame::OfDate);
    benchmark::DoNotOptimize(chart);
  }
}
BENCHMARK(BM_ComputeChartOfDate);

}  // namespace
}  // namespace quillora
