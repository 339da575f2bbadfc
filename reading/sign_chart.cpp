#include "entry/signs.h"
#include "reading/reading.h"

namespace quillora {

std::optional<int> LabelSign(std::string_view label) {
  if (label.size() < 6) return std::nullopt;
  return SignIndexByAbbreviation(label.substr(3, 3));
}

SignChart BuildSignChart(const PlanetLabels& planets) {
  SignChart chart;
  // Sign by sign, planets in body order within each, so a box never lists
  // planets by longitude.
  for (int sign = 0; sign < kSignCount; ++sign) {
    const auto s = static_cast<std::size_t>(sign);
    for (int body = 0; body < kBodyCount; ++body) {
      const auto b = static_cast<std::size_t>(body);
      if (LabelSign(planets[b]) != sign) continue;
      chart.SignPlanetList[s] += "/ ";
      chart.SignPlanetList[s] += BodyNames[b];
      ++chart.SignPlanetCount[s];
    }
    chart.boxes[s] = chart.SignPlanetCount[s] <= 1 ? std::string("Not Present") : chart.SignPlanetList[s];
  }
  return chart;
}

}  // namespace quillora
