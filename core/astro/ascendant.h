#pragma once
// The ascendant from the sidereal time of the meridian, the obliquity and the
// latitude.
namespace quillora {

// Ecliptic longitude of the ascendant in degrees, 0..360. ramcDeg is the right
// ascension of the meridian (may be negative), latDeg is north positive and
// must lie strictly between -90 and 90.
double AscendantFromRamc(double ramcDeg, double epsDeg, double latDeg);

}  // namespace quillora
