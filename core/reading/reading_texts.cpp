#include "core/reading/reading_texts.h"

#include "core/entry/life_theme.h"
#include "core/entry/signs.h"
#include "core/texts/texts.h"

namespace quillora {
namespace {

bool IsSign(int sign) { return sign >= 0 && sign < kSignCount; }

void AppendBodies(std::string& out, std::string_view before, auto inPlace) {
  for (int body = 0; body < kBodyCount; ++body) {
    if (!inPlace(body)) continue;
    out += before;
    out += BodyNames[static_cast<std::size_t>(body)];
  }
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

void AppendSignBoxText(std::string& out, const Reading& reading, int sign) {
  if (!IsSign(sign) || reading.signs.SignPlanetCount[static_cast<std::size_t>(sign)] <= 1) {
    out += "Not Present";
    return;
  }
  AppendBodies(out, "/ ",
               [&](int body) { return reading.bodySign[static_cast<std::size_t>(body)] == sign; });
}

void AppendHouseBoxText(std::string& out, const Reading& reading, int house) {
  if (house < 1 || house > 12 || reading.houses.HouseCount[static_cast<std::size_t>(house - 1)] < 2) return;
  AppendBodies(out, "/ ",
               [&](int body) { return reading.houses.planetHouse[static_cast<std::size_t>(body)] == house; });
}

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
