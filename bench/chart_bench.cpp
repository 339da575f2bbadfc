// One chart, the engine's three entry points on their own, and the engine
// over varied charts beside the Swiss Ephemeris computing the same bodies
// and ascendant for the same moments.
#include <benchmark/benchmark.h>

#include <cmath>

#include "bench/varied_charts.h"
#include "core/astro/angles.h"
#include "core/astro/engine.h"
#include "core/astro/time_base.h"

#ifdef QUILLORA_HAVE_SWE
#include <swephexp.h>
#endif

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
    auto chart = ComputeClassicChart(in);
    benchmark::DoNotOptimize(chart);
  }
}
BENCHMARK(BM_ComputeChart);

// Time per chart over the varied set.
void BM_ComputeChart_Varied(benchmark::State& state) {
  const std::vector<EngineInput> charts = bench::VariedCharts();
  for (auto _ : state) {
    for (const EngineInput& in : charts) {
      auto chart = ComputeClassicChart(in);
      benchmark::DoNotOptimize(chart);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(charts.size()));
  state.counters["per_chart"] = benchmark::Counter(
      static_cast<double>(state.iterations() * charts.size()),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::OneK::kIs1000);
}
BENCHMARK(BM_ComputeChart_Varied)->Unit(benchmark::kMillisecond);

#ifdef QUILLORA_HAVE_SWE
// The peer: the Swiss Ephemeris in Moshier mode (no data files), Sun to
// Pluto and the ascendant for the same universal moments and places.
struct SweChart {
  double longitudeDeg[11];
};

SweChart SweCompute(const EngineInput& in) {
  SweChart out{};
  const UniversalDateTime ut = *UniversalDateTimeOf(in);
  const double jd = swe_julday(ut.year, ut.month, ut.day, ut.hour + ut.minute / 60.0, SE_GREG_CAL);
  double xx[6];
  char error[256];
  for (int body = SE_SUN; body <= SE_PLUTO; ++body) {
    swe_calc_ut(jd, body, SEFLG_MOSEPH, xx, error);
    out.longitudeDeg[body] = xx[0];
  }
  double cusps[13];
  double ascmc[10];
  swe_houses_ex(jd, SEFLG_MOSEPH, NorthLatitudeDeg(in.birth), EastLongitudeDeg(in.birth), 'E', cusps, ascmc);
  out.longitudeDeg[10] = ascmc[0];
  return out;
}

void BM_SwissEphemeris_Varied(benchmark::State& state) {
  swe_set_ephe_path(nullptr);
  const std::vector<EngineInput> charts = bench::VariedCharts();
  // Both must be computing the same sky. The engine's Sun is on the J2000
  // equinox and the peer's on the equinox of the date, up to 1.4 degrees
  // apart between 1900 and 2050.
  for (std::size_t i = 0; i < charts.size(); i += 97) {
    const double diff = std::remainder(SweCompute(charts[i]).longitudeDeg[0] - ComputeClassicChart(charts[i]).longitudeDeg[0], 360.0);
    if (std::fabs(diff) > 2) {
      state.SkipWithError("the Swiss Ephemeris and the engine disagree on the Sun");
      return;
    }
  }
  for (auto _ : state) {
    for (const EngineInput& in : charts) {
      SweChart chart = SweCompute(in);
      benchmark::DoNotOptimize(chart);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(charts.size()));
  state.counters["per_chart"] = benchmark::Counter(
      static_cast<double>(state.iterations() * charts.size()),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::OneK::kIs1000);
}
BENCHMARK(BM_SwissEphemeris_Varied)->Unit(benchmark::kMillisecond);
#endif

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
