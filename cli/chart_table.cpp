#include "cli/chart_table.h"

#include <iomanip>
#include <string_view>

#include "core/astro/position_label.h"
#include "core/entry/signs.h"
#include "core/reading/reading_texts.h"
#include "core/entry/zones.h"

namespace quillora::cli {

namespace {

void Row(std::ostream& out, std::string_view label, std::string_view value) {
  out << "  ";
  if (value.empty())
    out << label;
  else
    out << std::left << std::setw(18) << label << value;
  out << '\n';
}

// A name typed into a record must not be able to move the cursor, clear the
// terminal or set its title: control characters (C0, DEL, C1) and bytes that
// are not UTF-8 are shown as escapes.
std::string Shown(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string shown;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    std::size_t length = 1;
    if (c >= 0xC2 && c <= 0xF4) length = c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    bool wellFormed = c < 0x80 || (length > 1 && i + length <= text.size());
    for (std::size_t k = 1; wellFormed && k < length; ++k)
      wellFormed = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
    const bool c1 = c == 0xC2 && wellFormed && static_cast<unsigned char>(text[i + 1]) <= 0x9F;
    if (c < 0x20 || c == 0x7F || !wellFormed) {
      shown += "\\x";
      shown.push_back(kHex[c >> 4]);
      shown.push_back(kHex[c & 0xF]);
    } else if (c1) {
      const auto code = static_cast<unsigned char>(text[i + 1]);
      shown += "\\u00";
      shown.push_back(kHex[code >> 4]);
      shown.push_back(kHex[code & 0xF]);
      ++i;
    } else {
      shown.append(text, i, length);
      i += length - 1;
    }
  }
  return shown;
}

std::string TwoDigits(int n) {
  std::string digits = std::to_string(n);
  if (n >= 0 && n < 10) digits.insert(digits.begin(), '0');
  return digits;
}

}  // namespace

void PrintChartTable(const Reading& r, std::ostream& out) {
  const BirthData& b = r.birth;
  const std::string_view month = MonthName(b.Month).empty() ? "?" : MonthName(b.Month);
  const std::string_view zone =
      r.zonePosition >= 0 && r.zonePosition < kZoneCount ? ZoneTable[static_cast<std::size_t>(r.zonePosition)].text
                                                         : "";

  out << "Reading for " << Shown(b.Name) << '\n';
  Row(out, "Born", std::to_string(b.Day) + " " + std::string(month) + " " + std::to_string(b.Year) + ", " +
                       TwoDigits(b.Hour) + ":" + TwoDigits(b.Minute) + " local time");
  Row(out, "Zone", std::string(zone) + (b.DST ? ", daylight saving" : ""));
  std::string place = b.City;
  for (const std::string* part : {&b.State, &b.Country})
    if (!part->empty()) place += (place.empty() ? "" : ", ") + *part;
  Row(out, "Place", Shown(place));
  Row(out, "Coordinates", std::to_string(b.LonDeg) + "\u00b0" + std::to_string(b.LonMin) + "' " +
                              (b.East ? "E" : "W") + "  " + std::to_string(b.LatDeg) + "\u00b0" +
                              std::to_string(b.LatMin) + "' " + (b.South ? "S" : "N"));

  out << "\nPositions\n";
  // The classic table stays as it always was; the other frame says so.
  if (r.frame != PositionFrame::J2000) out << "  " << FrameLine(r.frame) << '\n';
  const auto position = [&](int i) {
    return r.chart.ok() ? PositionLabel(r.chart.longitudeDeg[static_cast<std::size_t>(i)]) : std::string();
  };
  for (int i = 0; i < kBodyCount; ++i) Row(out, BodyNames[static_cast<std::size_t>(i)], position(i));
  Row(out, "Ascendant", position(kAscendantIndex));

  out << "\nSigns\n";
  Row(out, "Sun sign", SignName(r.sunSign));
  Row(out, "Moon sign", SignName(r.moonSign()));
  Row(out, "Ascendant sign", SignName(r.ascendantSign()));
  Row(out, "Birth slot", BirthSlotText(r));
  Row(out, "Life-theme sign", SignName(r.lifeThemeSign));
  Row(out, "Midheaven sign", SignName(r.midheavenSign));

  out << "\nSign boxes\n";
  for (int i = 0; i < kSignCount; ++i) Row(out, Signs[static_cast<std::size_t>(i)].name, SignBoxText(r, i));

  out << "\nHouse boxes\n";
  if (!r.houses.placed) out << "  (the chart could not be computed; no houses)\n";
  for (std::size_t i = 0; i < HouseNames.size(); ++i)
    Row(out, HouseNames[i], HouseBoxText(r, static_cast<int>(i) + 1));

  if (const std::string_view midheaven = MidheavenText(r); !midheaven.empty())
    out << "\nMidheaven\n  " << midheaven << '\n';
}

}  // namespace quillora::cli
