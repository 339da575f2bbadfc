#include "core/common/web_pages.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace quillora::web {
namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

}  // namespace

bool IsWebAddress(std::string_view address) {
  // A host must follow the prefix; control characters and spaces never pass.
  for (char c : address)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
  for (std::string_view prefix : {"http://", "https://", "www."})
    if (StartsWithNoCase(address, prefix) && address.size() > prefix.size()) return true;
  return false;
}

std::string_view WebScheme(std::string_view address) {
  return StartsWithNoCase(address, "www.") ? "http://" : "";
}

}  // namespace quillora::web
