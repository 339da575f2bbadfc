#pragma once
// The classic ascendant and midheaven from the sidereal time of the meridian,
// the obliquity and the latitude.
#include "core/astro/time_base.h"
#include "core/entry/birth_data.h"

namespace quillora {

// Ecliptic longitude of the ascendant in degrees, 0..360, by the classic
// quadrant rule. ramcDeg is the right ascension of the meridian (may be
// negative), latDeg is north positive and must lie strictly between -90 and
// 90. Beyond the polar circles this rule can give the setting point.
double AscendantFromRamc(double ramcDeg, double epsDeg, double latDeg);

// The same with the latitude's tangent computed beforehand by TanLatitude,
// for callers that compute many ascendants at one place; the same value.
double TanLatitude(double latDeg);
double AscendantFromRamcTan(double ramcDeg, double epsDeg, double tanLat);

// The midheaven: the ecliptic longitude on the meridian, 0..360, in the same
// half of the sky as the meridian's right ascension.
double MidheavenFromRamc(double ramcDeg, double epsDeg);

// Centuries from the classic ascendant's epoch, 1899 December 31, 12h, of a
// moment `universalHours` after 0h of the date whose Julian day number is
// `julianDay`.
inline double CenturiesSince1900(double julianDay, double universalHours) {
  return (julianDay - 2415020 + universalHours / 24 - 0.5) / 36525;
}

// Greenwich sidereal time in hours, not reduced to a day, by the classic
// polynomial of the 1900 epoch (Newcomb). Since `centuries` already holds the
// universal hours, 2400.0513 T carries the sidereal day's extra rate.
inline double SiderealHours(double centuries, double universalHours) {
  return 6.6460656 + 2400.0513 * centuries + 0.0000258 * (centuries * centuries) + universalHours;
}

// What the sidereal angle gains per minute of universal time, in degrees.
inline constexpr double kSiderealDegreesPerMinute = 15 * (1 + 2400.0513 / (36525 * 24.0)) / 60;

// The obliquity of the ecliptic in degrees, `centuries` from the 1900 epoch,
// by the polynomial the classic ascendant has always used.
inline double ObliquityDeg(double centuries) { return 23.452294 - 0.0130125 * centuries; }

// The right ascension of the meridian and the obliquity the classic ascendant
// uses at the universal moment `ut`, at a place `eastLongitudeDeg` (angles.h).
// The right ascension is taken below 360 but may stay negative.
struct ClassicMeridian {
  double ramcDeg = 0;
  double epsDeg = 0;
};
ClassicMeridian ClassicMeridianAt(const UniversalTime& ut, double eastLongitudeDeg);

// The ascendant's longitude in degrees, 0..360, for the universal moment `ut`
// at the birth place's coordinates.
double AscendantLongitudeDeg(const UniversalTime& ut, const BirthData& birth);
// The same from the place's east longitude and its latitude's tangent.
double AscendantLongitudeDeg(const UniversalTime& ut, double eastLongitudeDeg, double tanLat);

}  // namespace quillora
