/*
 * Copies a found place into the input window's fields. Decimal latitude and longitude become the
 * degree and minute box texts plus the hemisphere flags.
 */
#include "core/places/place_fill.h"

#include <cmath>
#include <string>

namespace quillora::places {

DegreesMinutes ToDegreesMinutes(double value, int maxDegrees) {
  DegreesMinutes dm;
  dm.negative = value < 0;
  // Rounding to whole minutes can carry into the degrees: 10.999 gives 660 minutes, which is 11
  // degrees 0 minutes.
  const long totalMinutes = std::lround(std::fabs(value) * 60.0);
  dm.degrees = static_cast<int>(totalMinutes / 60);
  dm.minutes = static_cast<int>(totalMinutes % 60);
  // A value beyond the box limit is pinned to the limit with 59 minutes. Latitude 89.995 rounds to
  // 90°0' and is stored as 89°59'.
  if (dm.degrees > maxDegrees) {
    dm.degrees = maxDegrees;
    dm.minutes = 59;
  }
  return dm;
}

void FillPlace(InputForm& form, const Place& place, std::string_view countryName) {
  form.city = std::string(place.name);
  form.state = std::string(place.region);
  form.country = std::string(countryName);
  const DegreesMinutes lat = ToDegreesMinutes(place.latitude, 89);
  const DegreesMinutes lon = ToDegreesMinutes(place.longitude, 179);
  form.latDeg = std::to_string(lat.degrees);
  form.latMin = std::to_string(lat.minutes);
  form.south = lat.negative;
  form.lonDeg = std::to_string(lon.degrees);
  form.lonMin = std::to_string(lon.minutes);
  form.east = !lon.negative;
}

}  // namespace quillora::places
