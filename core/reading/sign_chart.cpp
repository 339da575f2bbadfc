#include "core/entry/signs.h"
#include "core/reading/reading.h"

namespace quillora {

std::optional<int> LabelSign(std::string_view label) {
  if (label.size() < 6) return std::nullopt;
  // Every step of a reading asks this of every label; three characters are
  // compared in place rather than through the general lookup.
  for (int sign = 0; sign < kSignCount; ++sign) {
    const std::size_t at = 3 * static_cast<std::size_t>(sign);
    if (label[3] == SignAbbreviations[at] && label[4] == SignAbbreviations[at + 1] &&
        label[5] == SignAbbreviations[at + 2])
      return sign;
  }
  return std::nullopt;
}

SignChart BuildSignChart(const PlanetLabels& planets) {
  SignChart chart;
  std::array<std::optional<int>, kBodyCount> bodySign;
  for (std::size_t b = 0; b < bodySign.size(); ++b) bodySign[b] = LabelSign(planets[b]);

  // Sign by sign, planets in body order within each, so a box never lists
  // planets by longitude.
  for (int sign = 0; sign < kSignCount; ++sign) {
    const auto s = static_cast<std::size_t>(sign);
    for (int body = 0; body < kBodyCount; ++body) {
      const auto b = static_cast<std::size_t>(body);
      if (bodySign[b] != sign) continue;
      chart.SignPlanetList[s] += "/ ";
      chart.SignPlanetList[s] += BodyNames[b];
      ++chart.SignPlanetCount[s];
    }
    chart.boxes[s] = chart.SignPlanetCount[s] <= 1 ? std::string("Not Present") : chart.SignPlanetList[s];
  }
  return chart;
}

}  // namespace quillora
