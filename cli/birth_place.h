#pragma once
// Where and in which zone a record was born, as people write it: places by
// name from the offline place table, coordinates in decimal or degrees and
// minutes, zones by UTC offset or zone id. Shared by the flags and the JSON
// records.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/entry/input_validation.h"
#include "core/places/place_search.h"

namespace quillora::cli {

// An angle as the window's boxes take it: whole degrees and minutes as texts
// (for the input checks to judge), and the hemisphere.
struct Angle {
  std::string degrees;
  std::string minutes;
  bool negative = false;  // south or west
};

// "40.7128", "-74.006", "40.7128N", "74.006W", "40:43N", "40°43'N",
// "40 43 N", "40°42'46\"N". `positive` and `negative` are the hemisphere
// letters ('N','S' or 'E','W'), either case. A single decimal number may go
// without a letter (its sign tells the hemisphere); degrees with minutes need
// the letter. Rounded to the nearest whole minute, with the carry.
std::optional<Angle> ParseAngle(std::string_view text, char positive, char negative);
Angle AngleFromDegrees(double degrees);

// "74:0W" into the two box texts as typed and the hemisphere, whatever the
// texts hold, for the input checks to judge. `positive` and `negative` are
// the hemisphere letters ('E','W' or 'N','S'); either case is accepted.
struct Coordinate {
  std::string degrees;
  std::string minutes;
  bool positive = false;
};
std::optional<Coordinate> ParseCoordinate(std::string_view text, char positive, char negative);

// "+05:30", "-03:30", "+0545", "+05", "+00:19:32", "Z": seconds east of Greenwich.
std::optional<int> ParseUtcOffset(std::string_view text);

// "CITY[, REGION][, COUNTRY]", best match first. With two parts the second
// is tried as a country, then as a region.
std::vector<places::PlaceMatch> SearchPlaces(std::string_view text, std::size_t limit = 50);

// The best match, or nothing with `error` saying so.
const places::Place* FindPlace(std::string_view text, std::string& error);

// City, region, country and coordinates of `place` into the form; the boxes
// already filled (city, state, country given separately) are kept.
void FillFromPlace(InputForm& form, const places::Place& place, bool keepTexts);

// How the user settles daylight saving: the words shown in error messages.
struct DstWords {
  std::string yes;  // "--dst" or "\"dst\": true"
  std::string no;   // "--no-dst" or "\"dst\": false"
};

// Sets the form's zone (list entry or exact offset) and daylight saving for
// zone `zoneId` at the form's local date and time. `dst`, when given, chooses
// between the two readings of a time the clocks skipped or repeated, and must
// agree with the only reading otherwise. Returns the error, or "": an
// impossible date gives the input window's date message.
std::string ApplyZoneId(InputForm& form, std::string_view zoneId, std::optional<bool> dst, const DstWords& words);

// Sets the form's zone to the list entry with the offset `eastSeconds`, or to
// that exact offset when the list has none (daylight saving stays as given:
// one hour on top, as with a list entry).
void ApplyUtcOffset(InputForm& form, int eastSeconds);

}  // namespace quillora::cli
