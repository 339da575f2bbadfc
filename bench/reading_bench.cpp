// A complete reading with its report, next to the chart it starts from.
#include <benchmark/benchmark.h>

#include "core/astro/engine.h"
#include "core/report/report_model.h"
#include "tests/support/sample_form.h"

namespace quillora {
namespace {

// A July afternoon, so the chart differs from the tests' sample.
InputForm Form() {
  InputForm f = SampleLeedsForm();
  f.month = 7;
  f.day = 22;
  f.year = 1984;
  f.hour = 14;
  f.minute = 35;
  return f;
}

void BM_ComputeChart(benchmark::State& state) {
  const InputForm form = Form();
  const ZoneOffset zone{};
  const EngineInput input{CopyBirthData(form, ValidateInput(form).coordinates), zone};
  for (auto _ : state) benchmark::DoNotOptimize(ComputeClassicChart(input));
}
BENCHMARK(BM_ComputeChart);

void BM_ReadingWithReport(benchmark::State& state) {
  const InputForm form = Form();
  for (auto _ : state) {
    const ReadingOutcome out = RunReading(form);
    benchmark::DoNotOptimize(BuildReport(*out.reading));
  }
}
BENCHMARK(BM_ReadingWithReport);

}  // namespace
}  // namespace quillora
