/*
 * Converts program UTF-8 to and from stored Windows-1252 bytes, each shifted up by
 * kSavedTextShift. Encoding first passes the text through Utf8ToCp1252, which drops malformed
 * bytes and code points the code page lacks, then shifts each byte and drops any that would pass
 * 255. Decoding undoes the shift, drops bytes below it, and maps each remaining byte back to
 * UTF-8. Both directions use the same 32-entry kHighControls table for bytes 0x80..0x9F.
 */
#include "core/common/saved_text_codec.h"

#include <array>
#include <cstddef>
#include <optional>

#include "core/common/utf8.h"

namespace quillora {
namespace {

// Code points of bytes 0x80..0x9F; the unassigned ones keep their own number.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

constexpr int kShift = kSavedTextShift;

// ASCII and 0xA0..0xFF are their own bytes; anything else is a linear search of the 32 table
// entries, so U+20AC finds index 0 and gives 0x80.
std::optional<unsigned char> Cp1252Byte(char32_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<unsigned char>(c);
  for (std::size_t i = 0; i < kHighControls.size(); ++i)
    if (kHighControls[i] == c) return static_cast<unsigned char>(0x80 + i);
  return std::nullopt;
}

char32_t Cp1252CodePoint(unsigned char b) {
  return b >= 0x80 && b <= 0x9F ? kHighControls[b - 0x80] : static_cast<char32_t>(b);
}

// Calls `visit` with each code point of UTF-8 text; malformed bytes give one
// nullopt each.
template <typename Visit>
void ForEachCodePoint(std::string_view text, Visit visit) {
  for (std::size_t i = 0; i < text.size();) visit(utf8::Next(text, i));
}

}  // namespace

std::string Utf8ToCp1252(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  ForEachCodePoint(utf8, [&out](std::optional<char32_t> c) {
    if (!c) return;
    if (const auto b = Cp1252Byte(*c)) out += static_cast<char>(*b);
  });
  return out;
}

std::string Cp1252ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() * 2);
  for (char b : bytes) utf8::Append(out, Cp1252CodePoint(static_cast<unsigned char>(b)));
  return out;
}

std::string EncodeSavedText(std::string_view utf8) {
  std::string out;
  for (char b : Utf8ToCp1252(utf8)) {
    // With a shift of 85, every byte of 171 or more would reach 256 and is dropped; 'A' (65) is
    // stored as 150.
    const int code = static_cast<unsigned char>(b) + kShift;
    if (code <= 255) out += static_cast<char>(code);
  }
  return out;
}

std::string DecodeSavedText(std::string_view encoded) {
  std::string bytes;
  bytes.reserve(encoded.size());
  for (char b : encoded) {
    // Bytes under the shift cannot come from EncodeSavedText and are dropped; 150 comes back as
    // 65.
    const int code = static_cast<unsigned char>(b) - kShift;
    if (code >= 0) bytes += static_cast<char>(code);
  }
  return Cp1252ToUtf8(bytes);
}

bool SavedTextLosesCharacters(std::string_view utf8) {
  bool loses = false;
  ForEachCodePoint(utf8, [&loses](std::optional<char32_t> c) {
    if (loses) return;
    const auto b = c ? Cp1252Byte(*c) : std::nullopt;
    // Any of three cases counts as a loss: malformed bytes, a code point outside the code page, or
    // a byte pushed past 255 by the shift. These are the same cases EncodeSavedText leaves out.
    if (!b || *b + kShift > 255) loses = true;
  });
  return loses;
}

}  // namespace quillora
