// The engine's arithmetic floor: every libm call ComputeChart makes over the
// varied charts, with the same arguments, replayed on its own. The engine can
// get no faster than this without changing its formulas (and so its bits).
#include <benchmark/benchmark.h>

#include <cstdio>

#include "bench/floor_libm.h"
#include "bench/varied_charts.h"

namespace quillora::bench {
namespace {

const LibmCalls& RecordedCalls(std::size_t charts) {
  static const LibmCalls calls = [&] {
    LibmCalls recorded;
    const std::vector<EngineInput> inputs = VariedCharts(charts);
    RecordLibmCalls(&recorded);
    for (const EngineInput& in : inputs) benchmark::DoNotOptimize(ComputeClassicChart(in));
    RecordLibmCalls(nullptr);
    std::printf("libm calls per chart:");
    for (int f = 0; f < kLibmFunctionCount; ++f)
      std::printf(" %s %.1f", kLibmNames[f], static_cast<double>(recorded.first[f].size()) / static_cast<double>(charts));
    std::printf("\n");
    return recorded;
  }();
  return calls;
}

void BM_LibmFloor_Varied(benchmark::State& state) {
  constexpr std::size_t kCharts = 10000;
  const LibmCalls& calls = RecordedCalls(kCharts);
  for (auto _ : state) {
    double sum = 0;
    for (int f = 0; f < kLibmFunctionCount; ++f) {
      const std::vector<double>& args = calls.first[f];
      if (f == kFmod) {
        const Binary fmodReal = RealFmod();
        for (std::size_t i = 0; i < args.size(); ++i) sum += fmodReal(args[i], calls.second[i]);
      } else if (f == kSincos) {
        const SinCos sincosReal = RealSincos();
        for (const double x : args) {
          double s, c;
          sincosReal(x, &s, &c);
          sum += s + c;
        }
      } else {
        const Unary real = RealUnary(static_cast<LibmFunction>(f));
        for (const double x : args) sum += real(x);
      }
    }
    benchmark::DoNotOptimize(sum);
  }
  state.counters["per_chart"] = benchmark::Counter(
      static_cast<double>(state.iterations() * kCharts), benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
      benchmark::Counter::OneK::kIs1000);
}
BENCHMARK(BM_LibmFloor_Varied)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quillora::bench
