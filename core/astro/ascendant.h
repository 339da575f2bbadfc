#pragma once
// The ascendant from the sidereal time of the meridian, the obliquity and the
// latitude.
#include "core/astro/time_base.h"
#include "core/entry/birth_data.h"

namespace quillora {

// Ecliptic longitude of the ascendant in degrees, 0..360. ramcDeg is the right
// ascension of the meridian (may be negative), latDeg is north positive and
// must lie strictly between -90 and 90.
double AscendantFromRamc(double ramcDeg, double epsDeg, double latDeg);

// The same with the latitude's tangent computed beforehand by TanLatitude,
// for callers that compute many ascendants at one place; the same value.
double TanLatitude(double latDeg);
double AscendantFromRamcTan(double ramcDeg, double epsDeg, double tanLat);

// The obliquity of the ecliptic in degrees, `centuries` from the 1900 epoch
// (1899 December 31, 12h), by the polynomial the ascendant has always used.
inline double ObliquityDeg(double centuries) { return 23.452294 - 0.0130125 * centuries; }

// The ascendant's longitude in degrees, 0..360, for the universal moment `ut`
// at the birth place's coordinates.
double AscendantLongitudeDeg(const UniversalTime& ut, const BirthData& birth);
// The same from the place's signed longitude (SignedLongitudeDeg) and its
// latitude's tangent.
double AscendantLongitudeDeg(const UniversalTime& ut, double signedLongitudeDeg, double tanLat);

}  // namespace quillora
