#pragma once
// The program's interpretation paragraphs, compiled in from the plain text
// files beside this header. Every lookup below always finds its paragraph: the
// build refuses a table with a missing or doubled key.
#include <span>
#include <string_view>

#include "core/common/utf8.h"

namespace quillora::texts {

struct Entry {
  std::string_view table;  // "midheaven", "houses", "planets", "planet_in_sign", "keywords", "aspects"
  std::string_view key;    // "Capricorn", "7", "Sun", "Sun Aries", "Leo", "Moon Ascendant tense"
  std::string_view text;   // UTF-8
};

// Every paragraph, table by table in file order.
std::span<const Entry> AllEntries();

// Empty when the table has no such key.
std::string_view Lookup(std::string_view table, std::string_view key);

// Typed lookups. Sign indexes are 0 Aries .. 11 Pisces, bodies 0 Sun .. 9 Pluto.
std::string_view MidheavenDescription(int midheavenSignIndex);
std::string_view HouseDescription(int house);            // 1..12
std::string_view PlanetDescription(int body);            // 0..9
std::string_view PlanetInSignText(int body, int signIndex);  // body 0..6
std::string_view SignKeywordsText(int signIndex);
// The aspect paragraphs are looked up by AspectParagraph in aspect_texts.h.

// Number of Unicode code points in a UTF-8 text.
using utf8::CodePointCount;

}  // namespace quillora::texts
