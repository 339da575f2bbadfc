// One chart, and the engine's three entry points on their own.
#include <benchmark/benchmark.h>

#include "core/astro/engine.h"

namespace quillora {
namespace {

EngineInput NewYork1980() {
  EngineInput in;
  in.birth.Year = 1980;
  in.birth.Month = 6;
  in.birth.Day = 15;
  in.birth.Hour = 10;
  in.birth.Minute = 30;
  in.birth.LonDeg = 74;
  in.birth.East = false;
  in.birth.LatDeg = 40;
  in.birth.LatMin = 43;
  in.zone = {5, 0};
  return in;
}

void BM_ComputeChart(benchmark::State& state) {
  EngineInput in = NewYork1980();
  for (auto _ : state) {
    benchmark::DoNotOptimize(in);
    auto chart = ComputeChart(in);
    benchmark::DoNotOptimize(chart);
  }
}
BENCHMARK(BM_ComputeChart);

void BM_CalcAscendant(benchmark::State& state) {
  EngineInput in = NewYork1980();
  for (auto _ : state) {
    benchmark::DoNotOptimize(in);
    const double longitude = CalcAscendant(in);
    benchmark::DoNotOptimize(longitude);
  }
}
BENCHMARK(BM_CalcAscendant);

void BM_CalcMoon(benchmark::State& state) {
  EngineInput in = NewYork1980();
  for (auto _ : state) {
    benchmark::DoNotOptimize(in);
    const double longitude = CalcMoon(in);
    benchmark::DoNotOptimize(longitude);
  }
}
BENCHMARK(BM_CalcMoon);

void BM_CalcPlanets(benchmark::State& state) {
  EngineInput in = NewYork1980();
  const double ascendant = CalcAscendant(in);
  const double moon = CalcMoon(in);
  for (auto _ : state) {
    benchmark::DoNotOptimize(in);
    auto chart = CalcPlanets(in, moon, ascendant);
    benchmark::DoNotOptimize(chart);
  }
}
BENCHMARK(BM_CalcPlanets);

}  // namespace
}  // namespace quillora
