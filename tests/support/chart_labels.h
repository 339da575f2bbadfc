#pragma once
// Charts for tests written as the labels they show: "15 Can 20" becomes the
// longitude 30 s + d + m / 60 plus half an arc second, so it lies inside the
// labelled minute and reads back as the same label.
#include <array>
#include <string_view>

#include "core/astro/engine.h"
#include "core/entry/signs.h"

namespace quillora {

inline double LongitudeOfLabel(std::string_view label) {
  const auto sign = static_cast<double>(SignAbbreviations.find(label.substr(3, 3)) / 3);
  const int degree = (label[0] - '0') * 10 + (label[1] - '0');
  const int minute = (label[7] - '0') * 10 + (label[8] - '0');
  return 30 * sign + degree + minute / 60.0 + 0.5 / 3600;
}

inline ChartPositions ChartOfLabels(const std::array<std::string_view, 11>& labels) {
  ChartPositions chart;
  for (std::size_t i = 0; i < labels.size(); ++i) chart.longitudeDeg[i] = LongitudeOfLabel(labels[i]);
  return chart;
}

}  // namespace quillora
