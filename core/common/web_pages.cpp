#include "core/common/web_pages.h"

#include "core/common/text.h"

namespace quillora::web {
namespace {

constexpr std::string_view kAddressPrefixes[] = {"http://", "https://", "www."};

bool IsAsciiAlnum(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// A character that would make "www." or "http" the middle of a longer word.
bool JoinsWord(char c) { return IsAsciiAlnum(c) || c == '.' || c == '-' || c == '_' || c == '@' || c == '/'; }

// Printable ASCII that can belong to an address written in running text.
bool InAddress(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u > 0x20 && u < 0x7f && c != '<' && c != '>' && c != '"' && c != '\'' && c != '`';
}

// Punctuation that ends a sentence rather than the address before it.
bool TrailingPunctuation(char c) {
  return c == '.' || c == ',' || c == ';' || c == ':' || c == '!' || c == '?' || c == ')' || c == ']' ||
         c == '}';
}

}  // namespace

bool IsWebAddress(std::string_view address) {
  // A host must follow the prefix; control characters and spaces never pass.
  for (char c : address)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
  for (std::string_view prefix : kAddressPrefixes)
    if (StartsWithNoCase(address, prefix) && address.size() > prefix.size()) return true;
  return false;
}

std::string_view WebScheme(std::string_view address) {
  return StartsWithNoCase(address, "www.") ? "http://" : "";
}

std::optional<AddressSpan> FindWebAddress(std::string_view text, std::size_t from) {
  for (std::size_t i = from; i < text.size(); ++i) {
    if (i > 0 && JoinsWord(text[i - 1])) continue;
    for (std::string_view prefix : kAddressPrefixes) {
      if (!StartsWithNoCase(text.substr(i), prefix)) continue;
      std::size_t end = i + prefix.size();
      while (end < text.size() && InAddress(text[end])) ++end;
      while (end > i + prefix.size() && TrailingPunctuation(text[end - 1])) --end;
      if (end == i + prefix.size() || !IsAsciiAlnum(text[i + prefix.size()])) break;
      return AddressSpan{i, end};
    }
  }
  return std::nullopt;
}

}  // namespace quillora::web
