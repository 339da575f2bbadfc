// The shared helpers: UTF-8, trimming and case, web addresses in running text.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/common/text.h"
#include "core/common/utf8.h"
#include "core/common/web_pages.h"

namespace quillora {
namespace {

TEST(Utf8, SequenceLengthAcceptsOnlyWellFormedSequences) {
  const struct {
    const char* name;
    std::string bytes;
    std::size_t length;
  } cases[] = {
      {"ASCII", "A", 1},
      {"two bytes", "\xC3\xA9", 2},
      {"three bytes", "\xE2\x82\xAC", 3},
      {"four bytes", "\xF0\x9F\x98\x80", 4},
      {"last code point", "\xF4\x8F\xBF\xBF", 4},
      {"overlong two", "\xC0\xAF", 0},
      {"overlong three", "\xE0\x80\xAF", 0},
      {"overlong four", "\xF0\x80\x80\xAF", 0},
      {"surrogate", "\xED\xA0\x80", 0},
      {"past U+10FFFF", "\xF4\x90\x80\x80", 0},
      {"lone continuation", "\x80", 0},
      {"cut short", "\xE2\x82", 0},
      {"bad continuation", "\xE2\x28\xA1", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // SequenceLength gives the byte count of the well-formed sequence starting at the offset, or 0
    // for an overlong, surrogate, out-of-range, truncated or broken one; IsValid holds only when
    // that one sequence fills the string.
    EXPECT_EQ(utf8::SequenceLength(c.bytes, 0), c.length);
    EXPECT_EQ(utf8::IsValid(c.bytes), c.length == c.bytes.size());
  }
}

TEST(Utf8, NextAndAppendRoundTripAndMalformedBytesAreSkippedOneByOne) {
  for (const char32_t c : {U'A', U'\u00E9', U'\u20AC', U'\U0001F600', U'\U0010FFFF'}) {
    std::string encoded;
    utf8::Append(encoded, c);
    std::size_t i = 0;
    // Next returns the code point and moves i past it; for each encoded value it must stop exactly
    // at the end.
    EXPECT_EQ(utf8::Next(encoded, i), c);
    EXPECT_EQ(i, encoded.size());
    EXPECT_EQ(utf8::CodePointCount(encoded), 1u);
  }
  // The literal is split so that the escape \xAF does not take the following b as a further hex
  // digit.
  const std::string mixed = "a\xC0\xAF" "b";
  std::vector<std::optional<char32_t>> seen;
  for (std::size_t i = 0; i < mixed.size();) seen.push_back(utf8::Next(mixed, i));
  // Next gives no value for a malformed byte and moves past that byte alone: the overlong pair
  // yields two empty results, and the b after it is still read.
  const std::vector<std::optional<char32_t>> expected = {U'a', std::nullopt, std::nullopt, U'b'};
  EXPECT_EQ(seen, expected);
}

TEST(Text, TrimAndCaseRules) {
  EXPECT_EQ(TrimSpaces("  New York  "), "New York");
  EXPECT_EQ(TrimSpaces("   "), "");
  EXPECT_EQ(TrimSpaces("\tUlm "), "\tUlm") << "only spaces are trimmed";
  EXPECT_TRUE(EqualsNoCase("TrUe", "true"));
  EXPECT_FALSE(EqualsNoCase("true", "truex"));
  // The two strings are one accented letter in two cases, differing only in a non-ASCII byte.
  EXPECT_FALSE(EqualsNoCase("\xC3\xA9", "\xC3\x89")) << "letters beyond ASCII keep their case";
  EXPECT_TRUE(StartsWithNoCase("HTTP://a", "http://"));
  EXPECT_FALSE(StartsWithNoCase("htt", "http"));
}

TEST(WebAddress, FoundInUtf8TextAtTheStartOfAWordOnly) {
  const struct {
    std::string text;
    std::string found;  // empty: none
  } cases[] = {
      {"caf\xC3\xA9 www.a.org.", "www.a.org"},
      {"\xC3\xA9www.a.org", "www.a.org"},  // a letter beyond ASCII does not join the word
      {"xwww.a.org", ""},
      {"see https://a.org/\xC3\xA9t\xC3\xA9", "https://a.org/"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto span = web::FindWebAddress(c.text);
    // An empty expected string means no address may be found; otherwise the span is the byte range
    // from begin up to end.
    ASSERT_EQ(span.has_value(), !c.found.empty());
    if (span) {
      EXPECT_EQ(c.text.substr(span->begin, span->end - span->begin), c.found);
    }
  }
}

}  // namespace
}  // namespace quillora
