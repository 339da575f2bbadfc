// A complete reading with its report, next to the chart it starts from.
#include <benchmark/benchmark.h>

#include "astro/engine.h"
#include "report/report_model.h"

namespace quillora {
namespace {

InputForm Form() {
  InputForm f;
  f.name = "Ann";
  f.month = 7;
  f.day = 22;
  f.year = 1984;
  f.hour = 14;
  f.minute = 35;
  f.city = "Leeds";
  f.state = "Yorkshire";
  f.country = "England";
  f.lonDeg = "1";
  f.lonMin = "33";
  f.east = false;
  f.latDeg = "53";
  f.latMin = "48";
  return f;
}

void BM_ComputeChart(benchmark::State& state) {
  const InputForm form = Form();
  const ZoneOffset zone{};
  const EngineInput input{CopyBirthData(form, zone), zone};
  for (auto _ : state) benchmark::DoNotOptimize(ComputeChart(input));
}
BENCHMARK(BM_ComputeChart);

void BM_ReadingWithReport(benchmark::State& state) {
  const InputForm form = Form();
  for (auto _ : state) {
    const ReadingOutcome out = Reading_Driver(form);
    benchmark::DoNotOptimize(BuildReport(*out.reading));
  }
}
BENCHMARK(BM_ReadingWithReport);

}  // namespace
}  // namespace quillora
