#pragma once
// Putting a found place into the input window's form.
#include <string_view>

#include "core/entry/input_validation.h"
#include "core/places/place_search.h"

namespace quillora::places {

// An angle as the input window takes it: whole degrees and minutes, rounded
// to the nearest minute with the carry into the degrees, and its hemisphere.
struct DegreesMinutes {
  int degrees = 0;
  int minutes = 0;
  bool negative = false;  // south or west
};
// `maxDegrees` is the largest value the window accepts (179 or 89): a value
// that rounds beyond it is given as maxDegrees°59'.
DegreesMinutes ToDegreesMinutes(double value, int maxDegrees);

// City, state, country and the four coordinate boxes with their hemispheres.
// Zone, daylight saving and everything else are left alone.
void FillPlace(InputForm& form, const Place& place, std::string_view countryName);

}  // namespace quillora::places
