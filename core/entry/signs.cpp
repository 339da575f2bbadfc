/*
 * Defines the sign table and the body names in the index orders declared with them. A sign's
 * keyword phrase is forwarded to the texts module.
 */
#include "core/entry/signs.h"

#include "core/texts/texts.h"

namespace quillora {

// The row order is the sign index, so it stays aligned with the three-letter groups of
// SignAbbreviations.
const std::array<SignInfo, kSignCount> Signs = {{
    {"Ari", "Aries", 2},
    {"Tau", "Taurus", 11},
    {"Gem", "Gemini", 5},
    {"Can", "Cancer", 3},
    {"Leo", "Leo", 6},
    {"Vir", "Virgo", 12},
    {"Lib", "Libra", 7},
    {"Sco", "Scorpio", 10},
    {"Sag", "Sagittarius", 9},
    {"Cap", "Capricorn", 4},
    {"Aqu", "Aquarius", 1},
    {"Pis", "Pisces", 8},
}};

const std::array<std::string_view, kBodyCount> BodyNames = {
    "Sun", "Moon", "Mercury", "Venus", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune", "Pluto"};

std::string_view SignKeywords(int signIndex) { return texts::SignKeywordsText(signIndex); }

}  // namespace quillora
