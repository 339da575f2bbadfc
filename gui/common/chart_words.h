#pragma once
// The names and notes the core gives as numbers (signs, bodies, months, why
// a position is marked), worded for the windows through the translations.
// In English they read as the report and the companion write them.
#include <QString>
#include <cstdint>

#include "core/reading/reading_texts.h"

namespace quillora::ui {

class ChartWords {
 public:
  // "Aries" .. "Pisces"; empty for no sign.
  static QString Sign(int sign);
  // "Sun" .. "Pluto"; empty for any other number.
  static QString Body(int body);
  // "January" .. "December"; empty for any other number.
  static QString Month(int month);
  // "4 February 1962, 12:00".
  static QString DateAndTime(const ReadingHeadingParts::DateTime& when);
  // A life-theme box's list, "/ Sun/ Venus", from SignBoxBodies or
  // HouseBoxBodies.
  static QString BoxBodies(std::uint16_t bodies);
  // A sign box that lists nobody: "Not Present".
  static QString NotPresent();
  // The tooltip of a marked position, empty for SignEdgeCause::None.
  static QString SignEdge(const SignEdgeNote& note);
};

}  // namespace quillora::ui
