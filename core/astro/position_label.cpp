#include "core/astro/position_label.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "core/entry/signs.h"

namespace quillora {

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
