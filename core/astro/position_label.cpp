#include "core/astro/position_label.h"

#include <cmath>
#include <cstdint>

#include "core/entry/signs.h"

namespace quillora {

void AppendPositionLabel(std::string& out, double longitudeDeg) {
  AppendPositionLabel(out, ToSignPosition(longitudeDeg));
}

char* WritePositionLabel(char* out, const SignPosition& p) {
  // Stored byte by byte where it goes: a label made on the stack and copied
  // would be read back before its bytes reached the cache.
  const std::string_view abbreviation = SignAbbreviations.substr(3 * static_cast<std::size_t>(p.sign), 3);
  out[0] = static_cast<char>('0' + p.degree / 10);
  out[1] = static_cast<char>('0' + p.degree % 10);
  out[2] = ' ';
  out[3] = abbreviation[0];
  out[4] = abbreviation[1];
  out[5] = abbreviation[2];
  out[6] = ' ';
  out[7] = static_cast<char>('0' + p.minute / 10);
  out[8] = static_cast<char>('0' + p.minute % 10);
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
