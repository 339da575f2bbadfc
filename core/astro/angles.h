#pragma once
// The core's one angle convention: geographic longitude in degrees, east
// positive (-180..180); latitude in degrees, north positive (-90..90);
// ecliptic longitudes in degrees from the vernal equinox, 0..360. Hemisphere
// buttons, "74:0W" texts and the saved file's degree-minute-hemisphere fields
// are converted to these where they come in.
#include "core/entry/birth_data.h"

namespace quillora {

inline double EastLongitudeDeg(const BirthData& birth) {
  const double lon = birth.LonDeg + birth.LonMin / 60.0;
  return birth.East ? lon : -lon;
}

inline double NorthLatitudeDeg(const BirthData& birth) {
  const double lat = birth.LatDeg + birth.LatMin / 60.0;
  return birth.South ? -lat : lat;
}

}  // namespace quillora
