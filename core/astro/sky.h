#pragma once
// Positions of the sky as it stood: apparent geocentric tropical longitudes
// for the equinox of the date from the Swiss Ephemeris, with its own data
// files, and the ascendant and midheaven from the library's sidereal time and
// true obliquity. The library is called only from sky.cpp.
#include <cstdint>
#include <string>

#include "core/astro/engine.h"

namespace quillora {

// Where Debian's swe-basic-data installs the data files (1800-2400).
inline constexpr const char* kDefaultEphemerisFolder = "/usr/share/libswe/ephe";

// The folder every thread reads the data files from from its next chart on.
// Without the files the library falls back to its built-in theory, and the
// chart says so (ChartPositions::skyBuiltInTheory).
void SetEphemerisFolder(const std::string& folder);
std::string EphemerisFolder();
// Whether the folder's data files serve the charts (otherwise the built-in
// theory does).
bool SkyDataFilesFound();

// The Julian day (universal time) of a whole minute counted from 2000
// January 1, 0h UT (UniversalTime::minutesSince2000).
inline double JulianDayOfMinute(std::int64_t minutesSince2000) {
  return 2451544.5 + static_cast<double>(minutesSince2000) / 1440.0;
}

// The right ascension of the meridian (apparent sidereal time plus the east
// longitude), 0..360, and the true obliquity of the date, both in degrees.
struct SkyMeridian {
  double ramcDeg = 0;
  double epsDeg = 0;
};
SkyMeridian SkyMeridianAt(double julianDayUt, double eastLongitudeDeg);

// The ecliptic point rising on the eastern horizon, 0..360, at any latitude
// where the ecliptic meets the horizon (up to 90 - obliquity, and beyond
// wherever it is not wholly above or below): of the two points where the
// ecliptic crosses the horizon, the one east of the meridian.
double RisingAscendantDeg(double ramcDeg, double epsDeg, double tanLat);

// The same with the obliquity's sine and cosine already taken (as
// std::sin and std::cos of its radians), for many points at one obliquity:
// the same value to the bit.
struct ObliquityTerms {
  double sinEps = 0;
  double cosEps = 0;
};
ObliquityTerms ObliquityTermsOf(double epsDeg);
double RisingAscendantDeg(double ramcDeg, const ObliquityTerms& eps, double tanLat);

// A birth place as the Sky ascendant reads it.
struct SkyPlace {
  double eastLongitudeDeg = 0;
  double tanLatitude = 0;
};
SkyPlace SkyPlaceOf(const BirthData& birth);

// The Sky chart's ascendant at a whole universal minute: the one function
// both the chart and the birth-time span use, so the two agree to the bit.
double SkyAscendantDeg(std::int64_t minutesSince2000, const SkyPlace& place);

}  // namespace quillora
