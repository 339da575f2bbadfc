#include <array>

#include "core/common/text.h"
#include "core/texts/texts.h"
#include "core/entry/life_theme.h"
#include "core/entry/signs.h"
#include "core/reading/reading.h"

namespace quillora {
namespace {

// A coordinate box that does not hold a number leaves its field at 0; the
// driver only copies forms that passed validation.
std::int16_t BoxNumber(std::string_view text) {
  int value = 0;
  if (!ParseBoxNumber(text, value)) return 0;
  return static_cast<std::int16_t>(value);
}

std::int16_t Magnitude(std::int16_t v) { return static_cast<std::int16_t>(v < 0 ? -v : v); }

}  // namespace

BirthData CopyBirthData(const InputForm& form, ZoneOffset zone) {
  BirthData b;
  b.Name = form.name;
  b.Month = static_cast<std::int16_t>(form.month);
  b.Day = static_cast<std::int16_t>(form.day);
  b.Year = static_cast<std::int16_t>(form.year);
  b.Hour = static_cast<std::int16_t>(form.hour);
  b.Minute = static_cast<std::int16_t>(form.minute);
  b.ZoneHours = Magnitude(zone.SignedZoneHours);
  b.ZoneMinutes = Magnitude(zone.SignedZoneMinutes);
  b.LonDeg = BoxNumber(form.lonDeg);
  b.LonMin = BoxNumber(form.lonMin);
  b.LatDeg = BoxNumber(form.latDeg);
  b.LatMin = BoxNumber(form.latMin);
  b.East = form.east;
  b.South = form.south;
  b.DST = form.dst;
  b.City = std::string(TrimSpaces(form.city));
  b.State = std::string(TrimSpaces(form.state));
  b.Country = std::string(TrimSpaces(form.country));
  return b;
}

Reading ReadingFromPositions(const InputForm& form, ZoneOffset zone, const ChartPositions& positions) {
  Reading r;
  r.birth = CopyBirthData(form, zone);
  r.zonePosition = form.zonePosition;
  r.zone = zone;
  r.positions = positions;

  for (int body = 0; body < kBodyCount; ++body) {
    const auto b = static_cast<std::size_t>(body);
    const std::optional<int> sign = LabelSign(positions[b]);
    if (!sign) continue;
    r.chartCells[static_cast<std::size_t>(*sign)] += "\r\n";
    r.chartCells[static_cast<std::size_t>(*sign)] += BodyNames[b];
    r.BodyKeywords[b] = std::string(SignKeywords(*sign));
  }

  if (const std::optional<int> moon = LabelSign(positions[1])) {
    r.MoonSign = std::string(Signs[static_cast<std::size_t>(*moon)].name);
    r.moonSignPicture = Signs[static_cast<std::size_t>(*moon)].picture;
  }
  r.SunSign = SunSignByDate(MonthName(form.month), std::to_string(form.day));
  if (const std::optional<int> asc = LabelSign(positions[kAscendantIndex]))
    r.AscendantSign = std::string(Signs[static_cast<std::size_t>(*asc)].name);

  PlanetLabels planets;
  for (std::size_t b = 0; b < planets.size(); ++b) planets[b] = positions[b];
  r.signs = BuildSignChart(planets);
  r.houses = BuildHouseReading(planets, positions[kAscendantIndex]);

  r.BirthSlot = std::string(BirthSlotForHour(form.hour));
  r.LifeThemeKey = r.SunSign + "-" + r.BirthSlot;
  r.LifeThemeSign = LifeThemeLookup(r.LifeThemeKey);
  if (const std::optional<int> mc = MidheavenSignIndex(r.LifeThemeSign)) {
    const SignInfo& sign = Signs[static_cast<std::size_t>(*mc)];
    r.MidheavenSign = std::string(sign.name);
    r.midheavenPicture = sign.picture;
    r.midheavenText = texts::MidheavenDescription(*mc);
  }
  return r;
}

}  // namespace quillora
