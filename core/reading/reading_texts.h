#pragma once
// The display texts of a reading, made from its values by whoever shows them:
// the reading window, the report and the companion.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/aspects/motion.h"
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
// The bodies those two texts list, bit `body` set for body 0..9: those in
// the sign or house when it holds two or more, else none.
std::uint16_t SignBoxBodies(const Reading& reading, int sign);
std::uint16_t HouseBoxBodies(const Reading& reading, int house);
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
  // The same two times in numbers, for windows that name the month themselves.
  struct DateTime {
    int day = 0, month = 0, year = 0, hour = 0, minute = 0;
  };
  DateTime local;
  std::optional<DateTime> universal;
  std::string zone;                              // the zone list's text
  bool dst = false;
  std::optional<std::string> universalDateTime;  // none for a date the calendar lacks
  std::string place;                             // place names, then the coordinates
};
ReadingHeadingParts HeadingParts(const Reading& reading);

// Classic only: whether the Sun sign of the date table differs from the sign
// of the classic Sun, and why: the classic positions' J2000 equinox (Frame:
// the Sun stood in the table's sign), the table's fixed days (Table: it stood
// in the classic Sun's sign), or both (it stood in a third sign). None when
// they agree, and in Sky, whose Sun sign is the Sun's own.
enum class SunSignCause { None, Frame, Table, Both };
struct SunSignNote {
  SunSignCause cause = SunSignCause::None;
  int tableSign = -1, classicSign = -1, stoodInSign = -1;
};
SunSignNote SunSignNoteOf(const Reading& reading);
// A stated error as a reader takes it: "0.35°", or in seconds of arc below a
// hundredth of a degree ("11″").
std::string StatedErrorText(double errorDeg);
// Why a position (body 0..10) is marked: it lies within its stated error of
// the boundary with `acrossSign`, or it is a classic ascendant that is the
// setting point, the true ascendant being in `acrossSign`. Windows word it.
enum class SignEdgeCause { None, NearBoundary, SettingPoint };
struct SignEdgeNote {
  SignEdgeCause cause = SignEdgeCause::None;
  int body = -1, sign = -1, acrossSign = -1;
  double errorDeg = 0;
};
SignEdgeNote SignEdgeNoteOf(const Reading& reading, int body);

// Where the reading's positions come from, one line for the reading window,
// the report and the printout.
inline constexpr std::string_view kPositionsSky = "Positions: the sky as it stood (Swiss Ephemeris)";
inline constexpr std::string_view kPositionsSkyBuiltIn =
    "Positions: the sky as it stood (Swiss Ephemeris, built-in Moshier theory: data files not found)";
inline constexpr std::string_view kPositionsClassic = "Positions: classic formulas (Sun and planets for the year 2000)";
std::string_view PositionsText(const Reading& reading);

// How body 0..9 moved at birth: Mercury .. Pluto may be retrograde or
// stationary, the Sun and the Moon always move on. Direct without a chart.
Motion BodyMotion(const Reading& reading, int body);
// The same for the lunar node, which mostly moves backward.
Motion NodeMotion(const Reading& reading);

// The MC beside this reading's own midheaven sign, which comes from the
// life-theme sign: "The MC, the degree of the zodiac overhead at birth, is
// in Sagittarius; the midheaven sign of this reading, Taurus, comes from
// the life-theme sign instead." Empty without a chart or a midheaven sign.
std::string MidheavenDifferenceText(const Reading& reading);

std::string ChartCellText(const Reading& reading, int sign);
std::string SignBoxText(const Reading& reading, int sign);
std::string HouseBoxText(const Reading& reading, int house);

}  // namespace quillora
