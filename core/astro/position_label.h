#pragma once
// Where a longitude falls in the zodiac, and the "DD Sss MM" label made from
// it. Every text that shows a position comes from here, so the truncation is
// the same everywhere.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

namespace quillora {

// Whole degrees, arc minutes and seconds, all truncated. The sign of the
// value is dropped; 360 and above wrap into the table.
struct SignPosition {
  int sign = 0;    // sign index 0 Aries .. 11 Pisces
  int degree = 0;  // whole degrees within the sign, 0..29
  int minute = 0;  // 0..59
  int second = 0;  // 0..59
  // Whole ecliptic degrees counted from 0 Aries, 0..359.
  int eclipticDegree() const { return 30 * sign + degree; }

  bool operator==(const SignPosition&) const = default;
};

namespace detail {
// floor for 0 <= x < 2^63, where it equals the conversion to an integer and
// back: two instructions instead of the general rounding sequence, and the
// same value.
inline double FloorNonNegative(double x) { return static_cast<double>(static_cast<std::int64_t>(x)); }
}  // namespace detail

// Inline: a reading and its answer take some thirty of these.
inline SignPosition ToSignPosition(double longitudeDeg) {
  // Each part is truncated from the full value in turn, so a longitude a hair
  // below a sign's cusp reads 29 degrees 59 minutes of the sign before. Every
  // value truncated here is 0 or more.
  const double a = std::fabs(longitudeDeg);
  const double wholeDeg = detail::FloorNonNegative(a);
  const double minutes = 60 * (a - wholeDeg);
  const double wholeMin = detail::FloorNonNegative(minutes);
  const double wholeSec = detail::FloorNonNegative(60 * (minutes - wholeMin));
  const double sign = detail::FloorNonNegative(wholeDeg / 30);
  SignPosition p;
  p.sign = static_cast<int>(static_cast<std::int64_t>(sign) % 12);
  p.degree = static_cast<int>(wholeDeg - 30 * sign);
  p.minute = static_cast<int>(wholeMin);
  p.second = static_cast<int>(wholeSec);
  return p;
}

// "24 Gem 56": two-digit degree within the sign, the sign's abbreviation and
// two-digit minutes.
inline constexpr std::size_t kPositionLabelLength = 9;
void AppendPositionLabel(std::string& out, double longitudeDeg);
void AppendPositionLabel(std::string& out, const SignPosition& position);
// Writes the label's kPositionLabelLength characters at `out`; returns the end.
char* WritePositionLabel(char* out, const SignPosition& position);
std::string PositionLabel(double longitudeDeg);

}  // namespace quillora
