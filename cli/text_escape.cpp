/*
 * Escapes text for JSON output and for the terminal, and both paths let the same code points
 * through because they share IsUnsafeCodePoint and decode with utf8::Next. WriteJsonString copies
 * runs that need no escaping in bulk, screening eight bytes at a time with WordNeedsCare, and
 * decodes only where a byte needs care. TerminalText decodes every code point instead.
 * AppendJsonString first grows the string to JsonStringRoom's worst case, then writes in place and
 * trims to what was used.
 */
#include "cli/text_escape.h"

#include <cstdint>
#include <cstring>

#include "core/common/utf8.h"

namespace quillora::cli {

namespace {

constexpr char kHex[] = "0123456789abcdef";

// True when one of the eight bytes of `w` needs a closer look: a control
// byte, '"', '\\', DEL or a byte from 0x80 on. The usual "has a zero byte"
// bit trick, applied to each condition.
bool WordNeedsCare(std::uint64_t w) {
  constexpr std::uint64_t kOnes = 0x0101010101010101u;
  constexpr std::uint64_t kHigh = 0x8080808080808080u;
  const auto hasZero = [](std::uint64_t v) { return (v - kOnes) & ~v & kHigh; };
  // Subtracting 0x20 from each byte borrows into its high bit only when the byte is below 0x20,
  // and ~w drops bytes whose high bit was already set: 0x1F gives 0xFF and is flagged, while 0x41
  // gives 0x21 and is not. A false hit from a borrow only sends the run on to the byte-by-byte
  // loop in WriteJsonString, which decides.
  const std::uint64_t control = (w - kOnes * 0x20) & ~w & kHigh;
  return ((w & kHigh) | control | hasZero(w ^ (kOnes * '"')) | hasZero(w ^ (kOnes * '\\')) |
          hasZero(w ^ (kOnes * 0x7F))) != 0;
}

char* WriteCodeEscape(char* out, char32_t c) {
  *out++ = '\\';
  *out++ = 'u';
  for (int shift = 12; shift >= 0; shift -= 4) *out++ = kHex[(c >> shift) & 0xF];
  return out;
}

void AppendCodeEscape(std::string& out, char32_t c) {
  // Exactly six bytes: the backslash, 'u' and four digits. No terminator is needed, since append
  // takes the range up to the returned end.
  char text[6];
  out.append(text, WriteCodeEscape(text, c));
}

void AppendByteEscape(std::string& out, unsigned char c) {
  out.append("\\x");
  out.push_back(kHex[c >> 4]);
  out.push_back(kHex[c & 0xF]);
}

char* Copy(char* out, std::string_view text) {
  std::memcpy(out, text.data(), text.size());
  return out + text.size();
}

}  // namespace

bool IsUnsafeCodePoint(char32_t c) {
  if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) return true;
  // Everything from U+00A0 up to U+061B passes after two comparisons.
  if (c < 0x61C) return false;
  return c == 0x61C ||                  // Arabic letter mark
         c == 0x200E || c == 0x200F ||  // left-to-right and right-to-left marks
         (c >= 0x2028 && c <= 0x202E) ||  // line and paragraph separators, embeddings and overrides
         (c >= 0x2066 && c <= 0x2069);    // isolates
}

void AppendJsonString(std::string& out, std::string_view text) {
  const std::size_t size = out.size();
  out.resize(size + JsonStringRoom(text.size()));
  // data() is read after the first resize, so the pointer lies in the grown buffer; the second
  // resize keeps only what WriteJsonString wrote.
  out.resize(static_cast<std::size_t>(WriteJsonString(out.data() + size, text) - out.data()));
}

char* WriteJsonString(char* out, std::string_view text) {
  *out++ = '"';
  std::size_t i = 0;
  while (i < text.size()) {
    // Copy the longest run that needs no escaping in one go.
    std::size_t run = i;
    while (run + 8 <= text.size()) {
      std::uint64_t word;
      // memcpy reads the eight bytes whatever their alignment.
      std::memcpy(&word, text.data() + run, 8);
      if (WordNeedsCare(word)) break;
      run += 8;
    }
    // Finishes the run byte by byte: the tail of fewer than eight bytes, or the flagged word up to
    // its first byte needing care. Any byte from 0x7F up stops the run, so non-ASCII always goes
    // through the decoder.
    while (run < text.size()) {
      const auto c = static_cast<unsigned char>(text[run]);
      if (c < 0x20 || c == '"' || c == '\\' || c >= 0x7F) break;
      ++run;
    }
    out = Copy(out, text.substr(i, run - i));
    i = run;
    if (i == text.size()) break;

    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '"' || c == '\\') {
      *out++ = '\\';
      *out++ = static_cast<char>(c);
      ++i;
      continue;
    }
    const std::size_t start = i;
    const std::optional<char32_t> code = utf8::Next(text, i);
    // A malformed sequence is written as the escape for U+FFFD, keeping the output valid JSON.
    if (!code)
      out = Copy(out, "\\ufffd");
    else if (*code == '\n')
      out = Copy(out, "\\n");
    else if (*code == '\r')
      out = Copy(out, "\\r");
    else if (*code == '\t')
      out = Copy(out, "\\t");
    else if (IsUnsafeCodePoint(*code))
      out = WriteCodeEscape(out, *code);
    else
      out = Copy(out, text.substr(start, i - start));
  }
  *out++ = '"';
  return out;
}

std::string TerminalText(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t start = i;
    const std::optional<char32_t> code = utf8::Next(text, i);
    if (!code)
      AppendByteEscape(shown, static_cast<unsigned char>(text[start]));
    else if (!IsUnsafeCodePoint(*code))
      shown.append(text, start, i - start);
    else if (*code < 0x80)
      AppendByteEscape(shown, static_cast<unsigned char>(*code));
    else
      AppendCodeEscape(shown, *code);
  }
  return shown;
}

}  // namespace quillora::cli
