#include "core/astro/position_label.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "core/entry/signs.h"

namespace quillora {

namespace {

// floor for 0 <= x < 2^63, where it equals the conversion to an integer and
// back: two instructions instead of the general rounding sequence, and the
// same value.
double FloorNonNegative(double x) { return static_cast<double>(static_cast<std::int64_t>(x)); }

}  // namespace

SignPosition ToSignPosition(double longitudeDeg) {
  // Each part is truncated from the full value in turn, so a longitude a hair
  // below a sign's cusp reads 29 degrees 59 minutes of the sign before. Every
  // value truncated here is 0 or more.
  const double a = std::fabs(longitudeDeg);
  const double wholeDeg = FloorNonNegative(a);
  const double minutes = 60 * (a - wholeDeg);
  const double wholeMin = FloorNonNegative(minutes);
  const double wholeSec = FloorNonNegative(60 * (minutes - wholeMin));
  const double sign = FloorNonNegative(wholeDeg / 30);
  SignPosition p;
  p.sign = static_cast<int>(static_cast<std::int64_t>(sign) % 12);
  p.degree = static_cast<int>(wholeDeg - 30 * sign);
  p.minute = static_cast<int>(wholeMin);
  p.second = static_cast<int>(wholeSec);
  return p;
}

void AppendPositionLabel(std::string& out, double longitudeDeg) {
  AppendPositionLabel(out, ToSignPosition(longitudeDeg));
}

char* WritePositionLabel(char* out, const SignPosition& p) {
  const std::string_view abbreviation = SignAbbreviations.substr(3 * static_cast<std::size_t>(p.sign), 3);
  const char label[kPositionLabelLength] = {
      static_cast<char>('0' + p.degree / 10), static_cast<char>('0' + p.degree % 10), ' ',
      abbreviation[0], abbreviation[1], abbreviation[2], ' ',
      static_cast<char>('0' + p.minute / 10), static_cast<char>('0' + p.minute % 10)};
  std::memcpy(out, label, kPositionLabelLength);
  return out + kPositionLabelLength;
}

void AppendPositionLabel(std::string& out, const SignPosition& p) {
  char label[kPositionLabelLength];
  WritePositionLabel(label, p);
  out.append(label, kPositionLabelLength);
}

std::string PositionLabel(double longitudeDeg) {
  std::string label;
  label.reserve(kPositionLabelLength);
  AppendPositionLabel(label, longitudeDeg);
  return label;
}

}  // namespace quillora
