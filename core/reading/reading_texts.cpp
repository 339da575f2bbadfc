/*
 * Makes the display texts of a Reading: sign and house names, the box and cell body lists, heading
 * lines and notes on the Sun sign, sign edges, errors and motion. The box texts are written into
 * caller-owned char buffers through WriteBodies, and the std::string versions wrap these. Bodies
 * are always listed in index order, and a box lists only places holding two or more bodies.
 */
#include "core/reading/reading_texts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/astro/position_label.h"
#include "core/astro/time_base.h"
#include "core/entry/life_theme.h"
#include "core/entry/months.h"
#include "core/entry/zones.h"
#include "core/entry/signs.h"
#include "core/texts/texts.h"

namespace quillora {
namespace {

bool IsSign(int sign) { return sign >= 0 && sign < kSignCount; }

// Appends `before` and then each body's name for every body that `inPlace` accepts, in body index
// order.
void AppendBodies(std::string& out, std::string_view before, auto inPlace) {
  for (int body = 0; body < kBodyCount; ++body) {
    if (!inPlace(body)) continue;
    out += before;
    out += BodyNames[static_cast<std::size_t>(body)];
  }
}

// The boxes are written straight into the companion's answers, some two
// dozen per reading: no string between.
char* WriteBodies(char* out, auto inPlace) {
  for (int body = 0; body < kBodyCount; ++body) {
    if (!inPlace(body)) continue;
    const std::string_view name = BodyNames[static_cast<std::size_t>(body)];
    *out++ = '/';
    *out++ = ' ';
    out = std::copy(name.begin(), name.end(), out);
  }
  return out;
}

std::string DateAndTime(int day, int month, int year, int hour, int minute) {
  char time[8];
  // The remainders keep each field to at most two digits and a sign, so "hh:mm" and its terminator
  // fit the eight bytes.
  std::snprintf(time, sizeof time, "%02d:%02d", hour % 100, minute % 100);
  std::string out = std::to_string(day);
  out += ' ';
  out += MonthName(month);
  out += ' ';
  out += std::to_string(year);
  out += ", ";
  out += time;
  return out;
}

// The zone as the zone box shows it: the list's text, or the exact offset's
// label; with neither (no zone ever chosen) the offset of Greenwich.
std::string ZoneText(const Reading& reading) {
  // An exact offset is checked first, so it wins over a list position.
  if (reading.zone.exact) return reading.zone.exact->label;
  if (reading.zone.position >= 0 && reading.zone.position < kZoneCount)
    return std::string(ZoneTable[static_cast<std::size_t>(reading.zone.position)].text);
  return FormatUtcOffset(EastSeconds(reading.zone.offset()));
}

std::string Coordinate(int degrees, int minutes, const char* hemisphere) {
  // Minutes below 10 get a leading zero, so 7 minutes reads as 07.
  return std::to_string(degrees) + "\xC2\xB0" + (minutes < 10 ? "0" : "") + std::to_string(minutes) + "' " + hemisphere;
}

}  // namespace

std::string_view SignName(int sign) { return IsSign(sign) ? Signs[static_cast<std::size_t>(sign)].name : ""; }

int SignPicture(int sign) { return IsSign(sign) ? Signs[static_cast<std::size_t>(sign)].picture : 0; }

std::string_view BodyKeywordsText(const Reading& reading, int body) {
  const int sign = reading.bodySign[static_cast<std::size_t>(body)];
  return IsSign(sign) ? SignKeywords(sign) : "";
}

std::string_view BirthSlotText(const Reading& reading) { return BirthSlotForHour(reading.birth.Hour); }

std::string_view MidheavenText(const Reading& reading) {
  return IsSign(reading.midheavenSign) ? texts::MidheavenDescription(reading.midheavenSign) : "";
}

void AppendChartCellText(std::string& out, const Reading& reading, int sign) {
  AppendBodies(out, "\r\n",
               [&](int body) { return reading.bodySign[static_cast<std::size_t>(body)] == sign; });
}

std::uint16_t SignBoxBodies(const Reading& reading, int sign) {
  std::uint16_t bodies = 0;
  // A sign holding fewer than two planets gives an empty mask; otherwise bit n is set for each
  // body n in the sign.
  if (!IsSign(sign) || reading.signs.SignPlanetCount[static_cast<std::size_t>(sign)] <= 1) return bodies;
  for (int body = 0; body < kBodyCount; ++body)
    if (reading.bodySign[static_cast<std::size_t>(body)] == sign) bodies |= static_cast<std::uint16_t>(1u << body);
  return bodies;
}

std::uint16_t HouseBoxBodies(const Reading& reading, int house) {
  std::uint16_t bodies = 0;
  // Like SignBoxBodies, but by house 1..12: a house with fewer than two planets, or a number out
  // of range, gives no bodies.
  if (house < 1 || house > 12 || reading.houses.HouseCount[static_cast<std::size_t>(house - 1)] < 2) return bodies;
  for (int body = 0; body < kBodyCount; ++body)
    if (reading.houses.planetHouse[static_cast<std::size_t>(body)] == house)
      bodies |= static_cast<std::uint16_t>(1u << body);
  return bodies;
}

char* WriteSignBoxText(char* out, const Reading& reading, int sign) {
  const std::uint16_t bodies = SignBoxBodies(reading, sign);
  // "Not Present" also stands for a sign holding a single planet, since its mask is empty too;
  // house boxes write nothing in that case.
  if (bodies == 0) {
    constexpr std::string_view kNotPresent = "Not Present";
    return std::copy(kNotPresent.begin(), kNotPresent.end(), out);
  }
  return WriteBodies(out, [bodies](int body) { return (bodies >> body) & 1u; });
}

char* WriteHouseBoxText(char* out, const Reading& reading, int house) {
  const std::uint16_t bodies = HouseBoxBodies(reading, house);
  return WriteBodies(out, [bodies](int body) { return (bodies >> body) & 1u; });
}

void AppendSignBoxText(std::string& out, const Reading& reading, int sign) {
  // The writer returns the end pointer, so only the written characters are appended and no
  // terminator is needed.
  char text[kBoxTextRoom];
  out.append(text, WriteSignBoxText(text, reading, sign));
}

void AppendHouseBoxText(std::string& out, const Reading& reading, int house) {
  char text[kBoxTextRoom];
  out.append(text, WriteHouseBoxText(text, reading, house));
}

ReadingHeadingParts HeadingParts(const Reading& reading) {
  const BirthData& b = reading.birth;
  ReadingHeadingParts parts;
  parts.name = b.Name;
  parts.localDateTime = DateAndTime(b.Day, b.Month, b.Year, b.Hour, b.Minute);
  parts.local = {b.Day, b.Month, b.Year, b.Hour, b.Minute};
  parts.zone = ZoneText(reading);
  parts.dst = b.DST;
  // Universal time is shown only when the conversion gives one.
  if (const std::optional<UniversalDateTime> ut = UniversalDateTimeOf(EngineInput{b, reading.zone.offset()})) {
    parts.universalDateTime = DateAndTime(ut->day, ut->month, ut->year, ut->hour, ut->minute);
    parts.universal = ReadingHeadingParts::DateTime{ut->day, ut->month, ut->year, ut->hour, ut->minute};
  }
  // Each non-empty place part is followed by ", ", so the coordinates always end the text.
  for (const std::string* part : {&b.City, &b.State, &b.Country}) {
    if (part->empty()) continue;
    parts.place += *part;
    parts.place += ", ";
  }
  parts.place += Coordinate(b.LonDeg, b.LonMin, b.East ? "E" : "W");
  parts.place += ", ";
  parts.place += Coordinate(b.LatDeg, b.LatMin, b.South ? "S" : "N");
  return parts;
}

std::vector<std::string> ReadingHeadingLines(const Reading& reading) {
  ReadingHeadingParts parts = HeadingParts(reading);
  std::vector<std::string> lines;
  lines.push_back(std::move(parts.name));
  lines.push_back("Born " + parts.localDateTime + " local time (" + parts.zone + (parts.dst ? ", daylight saving)" : ")"));
  if (parts.universalDateTime) lines.push_back("Universal time " + *parts.universalDateTime);
  lines.push_back(std::move(parts.place));
  return lines;
}

SunSignNote SunSignNoteOf(const Reading& reading) {
  SunSignNote note{SunSignCause::None, reading.sunSign, reading.bodySign[0], reading.sunSignOfDate};
  // Only a Classic reading whose three Sun signs are all known and whose calendar table sign
  // differs from the classic Sun's sign gets a cause.
  if (reading.source() != PositionSource::Classic) return note;
  if (!IsSign(note.tableSign) || !IsSign(note.classicSign) || !IsSign(note.stoodInSign)) return note;
  if (note.classicSign == note.tableSign) return note;
  // Frame when the sign the Sun stood in agrees with the table, Table when it agrees with the
  // classic Sun, and Both when it agrees with neither.
  note.cause = note.stoodInSign == note.tableSign     ? SunSignCause::Frame
               : note.stoodInSign == note.classicSign ? SunSignCause::Table
                                                      : SunSignCause::Both;
  return note;
}

std::string StatedErrorText(double errorDeg) {
  char text[24];
  // Sky's errors are seconds of arc, the classic ones tenths of a degree.
  if (errorDeg < 0.01)
    std::snprintf(text, sizeof text, "%.0f\u2033", std::ceil(errorDeg * 3600));
  else
    std::snprintf(text, sizeof text, "%.2f\u00b0", errorDeg);
  return text;
}

SignEdgeNote SignEdgeNoteOf(const Reading& reading, int body) {
  SignEdgeNote note;
  if (body < 0 || body > kAscendantIndex) return note;
  const auto b = static_cast<std::size_t>(body);
  const int own = reading.bodySign[b];
  const int across = reading.signAcrossEdge[b];
  // A note is made only when the body's sign and the sign across its edge are both known, which
  // the reading arranges only near a boundary or for a setting ascendant.
  if (!IsSign(own) || !IsSign(across)) return note;
  note.cause = body == kAscendantIndex && reading.ascendantIsSetting ? SignEdgeCause::SettingPoint
                                                                     : SignEdgeCause::NearBoundary;
  note.body = body;
  note.sign = own;
  note.acrossSign = across;
  note.errorDeg = reading.statedErrorDeg[b];
  return note;
}

std::string_view PositionsText(const Reading& reading) {
  if (reading.source() == PositionSource::Classic) return kPositionsClassic;
  return reading.chart.skyBuiltInTheory ? kPositionsSkyBuiltIn : kPositionsSky;
}

Motion BodyMotion(const Reading& reading, int body) {
  // Bodies 0 and 1, indexes out of range and readings without a chart always report Direct.
  if (!reading.chart.ok() || body < 2 || body >= kBodyCount) return Motion::Direct;
  return MotionOf(reading.chart.speedDegPerDay[static_cast<std::size_t>(body)]);
}

Motion NodeMotion(const Reading& reading) {
  return reading.chart.ok() ? MotionOf(reading.chart.northNodeSpeedDegPerDay) : Motion::Direct;
}

std::string MidheavenDifferenceText(const Reading& reading) {
  if (!reading.chart.ok() || !IsSign(reading.midheavenSign)) return {};
  // The chart's own MC sign, set beside the reading's midheaven sign, which comes from the
  // life-theme sign.
  const int mc = ToSignPosition(reading.chart.midheavenDeg).sign;
  std::string text = "The MC, the degree of the zodiac overhead at birth, is in ";
  text += SignName(mc);
  if (mc == reading.midheavenSign) {
    text += ", the same sign as the midheaven sign of this reading, which comes from the life-theme sign instead.";
  } else {
    text += "; the midheaven sign of this reading, ";
    text += SignName(reading.midheavenSign);
    text += ", comes from the life-theme sign instead.";
  }
  return text;
}

// These wrappers build a string through the Append versions above.
std::string ChartCellText(const Reading& reading, int sign) {
  std::string text;
  AppendChartCellText(text, reading, sign);
  return text;
}

std::string SignBoxText(const Reading& reading, int sign) {
  std::string text;
  AppendSignBoxText(text, reading, sign);
  return text;
}

std::string HouseBoxText(const Reading& reading, int house) {
  std::string text;
  AppendHouseBoxText(text, reading, house);
  return text;
}

}  // namespace quillora
