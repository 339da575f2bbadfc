// One chart, the engine's three entry points on their own, and the engine
// over varied charts beside the Swiss Ephemeris computing the same bodies
// and ascendant for the same moments: the classic formulas against the
// library's built-in theory, and the Sky chart against the bare library calls
// it needs, with the same data files.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

#include "bench/varied_charts.h"
#include "core/astro/angles.h"
#include "core/astro/engine.h"
#include "core/astro/sky.h"
#include "core/astro/time_base.h"
#include "core/entry/signs.h"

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

// The Sky chart's bare library calls: Sun..Pluto and the true node with
// speeds, and the ascendant and midheaven from the library's house routine,
// all from the data files.
struct SweSkyChart {
  double longitudeDeg[11];
  double speedDegPerDay[10];
  double node[2];
  double midheavenDeg;
};

SweSkyChart SweSkyCompute(const EngineInput& in, int32 theory = SEFLG_SWIEPH) {
  SweSkyChart out{};
  const UniversalDateTime ut = *UniversalDateTimeOf(in);
  const double jd = swe_julday(ut.year, ut.month, ut.day, ut.hour + ut.minute / 60.0, SE_GREG_CAL);
  double xx[6];
  char error[256];
  for (int body = SE_SUN; body <= SE_PLUTO; ++body) {
    swe_calc_ut(jd, body, theory | SEFLG_SPEED, xx, error);
    out.longitudeDeg[body] = xx[0];
    out.speedDegPerDay[body] = xx[3];
  }
  swe_calc_ut(jd, SE_TRUE_NODE, theory | SEFLG_SPEED, xx, error);
  out.node[0] = xx[0];
  out.node[1] = xx[3];
  double cusps[13];
  double ascmc[10];
  swe_houses_ex(jd, theory, NorthLatitudeDeg(in.birth), EastLongitudeDeg(in.birth), 'O', cusps, ascmc);
  out.longitudeDeg[10] = ascmc[0];
  out.midheavenDeg = ascmc[1];
  return out;
}

double Separation(double a, double b) { return std::fabs(std::remainder(a - b, 360.0)); }

// The largest difference between the Sky chart and the bare calls over every
// varied chart: the two must be computing the same thing for the times to
// compare. The library's own ascendant is taken below the polar circles
// only, where it is always the rising point.
double LargestSkyDifference(const std::vector<EngineInput>& charts) {
  double largest = 0;
  for (const EngineInput& in : charts) {
    const ChartPositions sky = ComputeSkyChart(in);
    const SweSkyChart swe = SweSkyCompute(in);
    for (int body = 0; body < 10; ++body) {
      largest = std::max(largest, Separation(sky.longitudeDeg[static_cast<std::size_t>(body)], swe.longitudeDeg[body]));
      largest = std::max(largest, std::fabs(sky.speedDegPerDay[static_cast<std::size_t>(body)] - swe.speedDegPerDay[body]));
    }
    largest = std::max(largest, Separation(sky.northNodeDeg, swe.node[0]));
    largest = std::max(largest, Separation(sky.midheavenDeg, swe.midheavenDeg));
    if (std::fabs(NorthLatitudeDeg(in.birth)) < 66)
      largest = std::max(largest, Separation(sky.longitudeDeg[kAscendantIndex], swe.longitudeDeg[10]));
  }
  return largest;
}

void PerChart(benchmark::State& state, std::size_t count) {
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(count));
  state.counters["per_chart"] = benchmark::Counter(static_cast<double>(state.iterations() * count),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                                                   benchmark::Counter::OneK::kIs1000);
}

void BM_SkyChart_Varied(benchmark::State& state) {
  SetEphemerisFolder(kDefaultEphemerisFolder);
  const std::vector<EngineInput> charts = bench::VariedCharts();
  if (!SkyDataFilesFound()) {
    state.SkipWithError("the data files are missing");
    return;
  }
  const double largest = LargestSkyDifference(charts);
  state.counters["largest_diff_deg"] = largest;
  if (largest > 1e-6) {
    state.SkipWithError("the Sky chart and the library called directly disagree");
    return;
  }
  for (auto _ : state) {
    for (const EngineInput& in : charts) {
      auto chart = ComputeSkyChart(in);
      benchmark::DoNotOptimize(chart);
    }
  }
  PerChart(state, charts.size());
}
BENCHMARK(BM_SkyChart_Varied)->Unit(benchmark::kMillisecond);

void BM_SwissEphemerisFiles_Varied(benchmark::State& state) {
  SetEphemerisFolder(kDefaultEphemerisFolder);
  swe_set_ephe_path(kDefaultEphemerisFolder);
  const std::vector<EngineInput> charts = bench::VariedCharts();
  for (auto _ : state) {
    for (const EngineInput& in : charts) {
      SweSkyChart chart = SweSkyCompute(in);
      benchmark::DoNotOptimize(chart);
    }
  }
  PerChart(state, charts.size());
}
BENCHMARK(BM_SwissEphemerisFiles_Varied)->Unit(benchmark::kMillisecond);

// The classic chart's peer with all it now gives (speeds, midheaven, node)
// in the library's built-in theory.
void BM_SwissEphemerisMoshierFull_Varied(benchmark::State& state) {
  const std::vector<EngineInput> charts = bench::VariedCharts();
  for (auto _ : state) {
    for (const EngineInput& in : charts) {
      SweSkyChart chart = SweSkyCompute(in, SEFLG_MOSEPH);
      benchmark::DoNotOptimize(chart);
    }
  }
  PerChart(state, charts.size());
}
BENCHMARK(BM_SwissEphemerisMoshierFull_Varied)->Unit(benchmark::kMillisecond);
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
