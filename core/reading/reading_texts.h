#pragma once
// The display texts of a reading, made from its values by whoever shows them:
// the reading window, the report and the companion.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/reading/reading.h"

namespace quillora {

// Full sign name ("Aries"), empty for kNoSign.
std::string_view SignName(int sign);
// Picture number 1..12 of a sign, 0 for kNoSign.
int SignPicture(int sign);

// The keyword phrase of the sign body 0..9 is in; empty without a chart.
std::string_view BodyKeywordsText(const Reading& reading, int body);
// "4am-6am": the two-hour slot of the local birth time.
std::string_view BirthSlotText(const Reading& reading);
// The midheaven paragraph; empty when there is no midheaven sign.
std::string_view MidheavenText(const Reading& reading);

// The bodies in sign 0..11 for the chart wheel, one per line in body order,
// each line begun with "\r\n": "\r\nSun\r\nMercury". The ascendant is never
// listed.
void AppendChartCellText(std::string& out, const Reading& reading, int sign);
// "/ Sun/ Mercury" for a sign 0..11 holding two planets or more, else
// "Not Present".
void AppendSignBoxText(std::string& out, const Reading& reading, int sign);
// "/ Sun/ Venus" for a house 1..12 holding two planets or more, else empty.
void AppendHouseBoxText(std::string& out, const Reading& reading, int house);
// The same two texts written at `out`, which has room for kBoxTextRoom
// characters (every body listed takes 74); each returns the end.
inline constexpr std::size_t kBoxTextRoom = 96;
char* WriteSignBoxText(char* out, const Reading& reading, int sign);
char* WriteHouseBoxText(char* out, const Reading& reading, int house);

// Whose reading this is, one line each: the name; the birth date and local
// time with its zone; the universal time the chart was computed for; the place
// and its coordinates.
//   "ANN"
//   "Born 4 February 1962, 12:00 local time (Indian Time, IST, -5.5)"
//   "Universal time 4 February 1962, 06:30"
//   "New Delhi, Delhi, India, 77°12' E, 28°36' N"
std::vector<std::string> ReadingHeadingLines(const Reading& reading);
// The same, in pieces, for windows that word the lines themselves.
struct ReadingHeadingParts {
  std::string name;
  std::string localDateTime;                     // "4 February 1962, 12:00"
  std::string zone;                              // the zone list's text
  bool dst = false;
  std::optional<std::string> universalDateTime;  // none for a date the calendar lacks
  std::string place;                             // place names, then the coordinates
};
ReadingHeadingParts HeadingParts(const Reading& reading);

// "Ascendant Virgo; Leo if born 13 minutes earlier, Libra if born 76 minutes
// later": the first whole minute each way that gives another sign, or "no
// other sign within 4 hours earlier" when the search found none. Empty
// without a chart.
std::string AscendantSpanText(const Reading& reading);
// One line when the Sun sign of the date table differs from the sign of the
// Sun's computed position, saying both and why; empty when they agree.
std::string SunSignNoteText(const Reading& reading);
// The tooltip of a position within its stated accuracy of a sign boundary
// (body 0..10), naming both signs; empty when the position is not near one.
std::string SignEdgeText(const Reading& reading, int body);

std::string ChartCellText(const Reading& reading, int sign);
std::string SignBoxText(const Reading& reading, int sign);
std::string HouseBoxText(const Reading& reading, int house);

}  // namespace quillora
