#pragma once
// Where a longitude falls in the zodiac, and the "DD Sss MM" label made from
// it. Every text that shows a position comes from here, so the truncation is
// the same everywhere.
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
SignPosition ToSignPosition(double longitudeDeg);

// "24 Gem 56": two-digit degree within the sign, the sign's abbreviation and
// two-digit minutes.
inline constexpr std::size_t kPositionLabelLength = 9;
void AppendPositionLabel(std::string& out, double longitudeDeg);
void AppendPositionLabel(std::string& out, const SignPosition& position);
// Writes the label's kPositionLabelLength characters at `out`; returns the end.
char* WritePositionLabel(char* out, const SignPosition& position);
std::string PositionLabel(double longitudeDeg);

}  // namespace quillora
