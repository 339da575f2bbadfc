#pragma once
// The display texts of a reading, made from its values by whoever shows them:
// the reading window, the report and the companion.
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

// Whose reading this is, one line each: the name; the birth date and local
// time with its zone; the universal time the chart was computed for; the place
// and its coordinates.
//   "ANN"
//   "Born 4 February 1962, 12:00 local time (Indian Time, IST, -5.5)"
//   "Universal time 4 February 1962, 06:30"
//   "New Delhi, Delhi, India, 77°12' E, 28°36' N"
std::vector<std::string> ReadingHeadingLines(const Reading& reading);

std::string ChartCellText(const Reading& reading, int sign);
std::string SignBoxText(const Reading& reading, int sign);
std::string HouseBoxText(const Reading& reading, int house);

}  // namespace quillora
