/*
 * Trims spaces and compares ASCII text ignoring letter case; EqualsNoCase reuses StartsWithNoCase
 * once the sizes match.
 */
#include "core/common/text.h"

#include <algorithm>

namespace quillora {

std::string_view TrimSpaces(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && StartsWithNoCase(a, b);
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  // The length check keeps std::equal inside text; an empty prefix always matches.
  return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char p, char t) {
           return AsciiLower(p) == AsciiLower(t);
         });
}

}  // namespace quillora
