/*
 * Prints one reading as a plain-text table for the terminal: a heading with the name, the birth
 * rows (date and time, zone, place, coordinates), then the positions, signs, sign boxes and house
 * boxes, and a Midheaven section only when there is text for it. Every labelled line goes through
 * Row, which lines values up in one column, and the texts a record supplies (the name and the
 * place) pass through TerminalText before printing.
 */
#include "cli/chart_table.h"

#include <iomanip>
#include <string_view>

#include "cli/text_escape.h"
#include "core/astro/position_label.h"
#include "core/entry/signs.h"
#include "core/reading/reading_texts.h"
#include "core/entry/zones.h"

namespace quillora::cli {

namespace {

// A value that is empty prints the label alone, with no padding after it. Otherwise the label is
// padded to 18 columns; setw lasts for one output only, but std::left stays set on `out` after the
// call returns.
void Row(std::ostream& out, std::string_view label, std::string_view value) {
  out << "  ";
  if (value.empty())
    out << label;
  else
    out << std::left << std::setw(18) << label << value;
  out << '\n';
}

// Pads 0 to 9 to two digits for the clock time: 7 gives "07" and 12 gives "12". A negative number
// is left as it is, so -3 gives "-3".
std::string TwoDigits(int n) {
  std::string digits = std::to_string(n);
  if (n >= 0 && n < 10) digits.insert(digits.begin(), '0');
  return digits;
}

}  // namespace

void PrintChartTable(const Reading& r, std::ostream& out) {
  const BirthData& b = r.birth;
  // A month that MonthName has no name for shows as "?".
  const std::string_view month = MonthName(b.Month).empty() ? "?" : MonthName(b.Month);
  const std::string zone = HeadingParts(r).zone;

  out << "Reading for " << TerminalText(b.Name) << '\n';
  Row(out, "Born", std::to_string(b.Day) + " " + std::string(month) + " " + std::to_string(b.Year) + ", " +
                       TwoDigits(b.Hour) + ":" + TwoDigits(b.Minute) + " local time");
  Row(out, "Zone", std::string(zone) + (b.DST ? ", daylight saving" : ""));
  // Joins only the parts that are not empty, with ", " between them: an empty city with state "NY"
  // and country "USA" gives "NY, USA".
  std::string place = b.City;
  for (const std::string* part : {&b.State, &b.Country})
    if (!part->empty()) place += (place.empty() ? "" : ", ") + *part;
  Row(out, "Place", TerminalText(place));
  // For example, LonDeg 74, LonMin 0 and East false print as "74°0' W".
  Row(out, "Coordinates", std::to_string(b.LonDeg) + "\u00b0" + std::to_string(b.LonMin) + "' " +
                              (b.East ? "E" : "W") + "  " + std::to_string(b.LatDeg) + "\u00b0" +
                              std::to_string(b.LatMin) + "' " + (b.South ? "S" : "N"));

  out << "\nPositions\n";
  out << "  " << PositionsText(r) << '\n';
  const auto position = [&](int i) {
    // When the chart could not be computed, the value is empty, so each body row shows its label
    // alone.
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
  // The house rows are still listed after this note; HouseBoxText decides what each of them holds.
  if (!r.houses.placed) out << "  (the chart could not be computed; no houses)\n";
  for (std::size_t i = 0; i < HouseNames.size(); ++i)
    Row(out, HouseNames[i], HouseBoxText(r, static_cast<int>(i) + 1));

  // The section is printed only when MidheavenText gives some text.
  if (const std::string_view midheaven = MidheavenText(r); !midheaven.empty())
    out << "\nMidheaven\n  " << midheaven << '\n';
}

}  // namespace quillora::cli
