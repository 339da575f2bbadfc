#pragma once
// Small text helpers every part of the core shares. ASCII only: the program's
// case-insensitive texts (flags, web prefixes) are ASCII.
#include <string_view>

namespace quillora {

// `text` without leading and trailing spaces (only ' ', as the input boxes and
// saved files pad with spaces).
std::string_view TrimSpaces(std::string_view text);

// 'A'..'Z' as 'a'..'z'; every other byte unchanged.
constexpr char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Equal, or starting with, ignoring the case of ASCII letters.
bool EqualsNoCase(std::string_view a, std::string_view b);
bool StartsWithNoCase(std::string_view text, std::string_view prefix);

}  // namespace quillora
