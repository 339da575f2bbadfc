#pragma once
// UTF-8, the program's text encoding: reading, writing and checking it. Well
// formed means as Unicode defines it: no overlong forms, no surrogates, nothing
// past U+10FFFF.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quillora::utf8 {

// Length (1..4) of the well-formed sequence that starts at text[i]; 0 when
// the bytes there are malformed or cut short.
std::size_t SequenceLength(std::string_view text, std::size_t i);

// The code point at text[i], with `i` moved past it. Malformed bytes give
// nullopt and move `i` one byte on.
std::optional<char32_t> Next(std::string_view text, std::size_t& i);

// Appends code point `c` (at most U+10FFFF) encoded.
void Append(std::string& out, char32_t c);

bool IsValid(std::string_view text);

// The number of code points of well-formed text (every byte that does not
// continue a sequence).
std::size_t CodePointCount(std::string_view text);

}  // namespace quillora::utf8
