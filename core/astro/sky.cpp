#include "core/astro/sky.h"

#include <swephexp.h>

#include <atomic>
#include <cmath>
#include <mutex>
#include <numbers>

#include "core/astro/angles.h"
#include "core/astro/ascendant.h"
#include "core/astro/time_base.h"
#include "core/entry/signs.h"

namespace quillora {
namespace {

// Debian builds the library with its state in thread-local storage, so each
// thread keeps its own open files and caches and needs the folder set once
// for itself. A new folder bumps the generation; each thread applies it
// before its next chart.
std::mutex gFolderMutex;
std::string gFolder = kDefaultEphemerisFolder;
std::atomic<unsigned> gFolderGeneration{1};
// Whether the folder's files serve the charts, found once per generation:
// the theory flag every call then asks for, so that one machine does not mix
// the files' positions with the built-in theory's from one chart to the next.
std::atomic<unsigned> gProbedGeneration{0};
std::atomic<int> gTheoryFlag{SEFLG_SWIEPH};

thread_local unsigned tAppliedGeneration = 0;

int TheoryFlagForThisThread() {
  const unsigned generation = gFolderGeneration.load(std::memory_order_acquire);
  if (tAppliedGeneration != generation) {
    std::string folder;
    {
      const std::lock_guard<std::mutex> lock(gFolderMutex);
      folder = gFolder;
    }
    swe_set_ephe_path(folder.c_str());
    tAppliedGeneration = generation;
  }
  if (gProbedGeneration.load(std::memory_order_acquire) != generation) {
    const std::lock_guard<std::mutex> lock(gFolderMutex);
    if (gProbedGeneration.load(std::memory_order_relaxed) != generation) {
      // The Sun and the Moon at J2000 need both files every chart reads;
      // the library answers from its built-in theory when one is missing.
      double xx[6];
      char error[AS_MAXCH];
      const int32 sun = swe_calc_ut(2451545.0, SE_SUN, SEFLG_SWIEPH, xx, error);
      const int32 moon = swe_calc_ut(2451545.0, SE_MOON, SEFLG_SWIEPH, xx, error);
      const bool files = sun >= 0 && moon >= 0 && (sun & SEFLG_SWIEPH) && (moon & SEFLG_SWIEPH);
      gTheoryFlag.store(files ? SEFLG_SWIEPH : SEFLG_MOSEPH, std::memory_order_relaxed);
      gProbedGeneration.store(generation, std::memory_order_release);
    }
  }
  return gTheoryFlag.load(std::memory_order_relaxed);
}

constexpr double kDegToRad = std::numbers::pi / 180;
constexpr double kRadToDeg = 180 / std::numbers::pi;

double DegreesInTurn(double deg) {
  deg = std::fmod(deg, 360.0);
  if (deg < 0) deg += 360;
  return deg >= 360 ? deg - 360 : deg;
}

}  // namespace

void SetEphemerisFolder(const std::string& folder) {
  const std::lock_guard<std::mutex> lock(gFolderMutex);
  gFolder = folder;
  gFolderGeneration.fetch_add(1, std::memory_order_release);
}

std::string EphemerisFolder() {
  const std::lock_guard<std::mutex> lock(gFolderMutex);
  return gFolder;
}

bool SkyDataFilesFound() { return TheoryFlagForThisThread() == SEFLG_SWIEPH; }

SkyMeridian SkyMeridianAt(double julianDayUt, double eastLongitudeDeg) {
  // A reading asks for its birth's meridian twice, for the chart and for the
  // time span: the second time it is remembered (per thread, as the
  // library's own state is).
  struct Remembered {
    double julianDayUt = 0, eastLongitudeDeg = 0;
    unsigned folderGeneration = 0;  // never the first generation, 1
    SkyMeridian meridian;
  };
  thread_local Remembered last;
  const unsigned generation = gFolderGeneration.load(std::memory_order_acquire);
  if (last.folderGeneration == generation && last.julianDayUt == julianDayUt &&
      last.eastLongitudeDeg == eastLongitudeDeg)
    return last.meridian;
  // The same quantities the library's own house routine uses: the true
  // obliquity, and the apparent sidereal time from it and the nutation in
  // longitude.
  double nutation[6];
  char error[AS_MAXCH];
  swe_calc_ut(julianDayUt, SE_ECL_NUT, 0, nutation, error);
  SkyMeridian m;
  m.epsDeg = nutation[0];
  m.ramcDeg = DegreesInTurn(swe_sidtime0(julianDayUt, nutation[0], nutation[2]) * 15 + eastLongitudeDeg);
  last = {julianDayUt, eastLongitudeDeg, generation, m};
  return m;
}

ObliquityTerms ObliquityTermsOf(double epsDeg) { return {std::sin(epsDeg * kDegToRad), std::cos(epsDeg * kDegToRad)}; }

double RisingAscendantDeg(double ramcDeg, double epsDeg, double tanLat) {
  return RisingAscendantDeg(ramcDeg, ObliquityTermsOf(epsDeg), tanLat);
}

double RisingAscendantDeg(double ramcDeg, const ObliquityTerms& eps, double tanLat) {
  const double ramc = ramcDeg * kDegToRad;
  const double sinEps = eps.sinEps, cosEps = eps.cosEps;
  // One of the two points where the ecliptic meets the horizon; the other is
  // opposite. Below the polar circles this one always rises; beyond them it
  // may be the setting one.
  double ascendant = std::atan2(std::cos(ramc), -(std::sin(ramc) * cosEps + sinEps * tanLat));
  const double rightAscension = std::atan2(std::sin(ascendant) * cosEps, std::cos(ascendant));
  // East of the meridian: right ascension up to half a turn ahead of it.
  if (std::sin(rightAscension - ramc) < 0) ascendant += std::numbers::pi;
  return DegreesInTurn(ascendant * kRadToDeg);
}

SkyPlace SkyPlaceOf(const BirthData& birth) {
  return {EastLongitudeDeg(birth), std::tan(NorthLatitudeDeg(birth) * kDegToRad)};
}

double SkyAscendantDeg(std::int64_t minutesSince2000, const SkyPlace& place) {
  const SkyMeridian m = SkyMeridianAt(JulianDayOfMinute(minutesSince2000), place.eastLongitudeDeg);
  return RisingAscendantDeg(m.ramcDeg, m.epsDeg, place.tanLatitude);
}

ChartPositions ComputeSkyChart(const EngineInput& input) {
  ChartPositions chart;
  chart.source = PositionSource::Sky;
  const UniversalTime ut = UniversalTimeOf(input);
  if (!ut.dateExists) {
    chart.status = ChartStatus::DateNotInCalendar;
    return chart;
  }
  const int32 theory = TheoryFlagForThisThread();
  // A local mean time's offset carries seconds; every other birth is a whole minute.
  const double jd = JulianDayOfMinute(ut.minutesSince2000) + (ut.secondOfMinute ? ut.secondOfMinute / 86400.0 : 0.0);
  double xx[6];
  char error[AS_MAXCH];
  // The library numbers the Sun, the Moon and Mercury..Pluto 0..9, the
  // chart's own order.
  static_assert(SE_SUN == 0 && SE_MOON == 1 && SE_MERCURY == 2 && SE_PLUTO == 9);
  for (int body = 0; body < kBodyCount; ++body) {
    const int32 used = swe_calc_ut(jd, body, theory | SEFLG_SPEED, xx, error);
    if (used < 0) {
      chart.status = ChartStatus::EphemerisFailed;
      return chart;
    }
    if (!(used & SEFLG_SWIEPH)) chart.skyBuiltInTheory = true;
    chart.longitudeDeg[static_cast<std::size_t>(body)] = xx[0];
    chart.speedDegPerDay[static_cast<std::size_t>(body)] = xx[3];
  }
  const int32 used = swe_calc_ut(jd, SE_TRUE_NODE, theory | SEFLG_SPEED, xx, error);
  if (used < 0) {
    chart.status = ChartStatus::EphemerisFailed;
    return chart;
  }
  chart.northNodeDeg = xx[0];
  chart.northNodeSpeedDegPerDay = xx[3];

  const SkyPlace place = SkyPlaceOf(input.birth);
  const SkyMeridian meridian = SkyMeridianAt(jd, place.eastLongitudeDeg);
  chart.longitudeDeg[kAscendantIndex] = RisingAscendantDeg(meridian.ramcDeg, meridian.epsDeg, place.tanLatitude);
  chart.midheavenDeg = MidheavenFromRamc(meridian.ramcDeg, meridian.epsDeg);
  return chart;
}

}  // namespace quillora
