#pragma once
// The zodiac signs and the bodies of a chart, in the orders every table uses.
#include <array>
#include <string_view>

namespace quillora {

inline constexpr int kSignCount = 12;   // sign index 0 Aries .. 11 Pisces
inline constexpr int kBodyCount = 10;   // body index 0 Sun .. 9 Pluto
inline constexpr int kAscendantIndex = 10;  // index of the ascendant in ChartPositions

inline constexpr std::string_view SignAbbreviations = "AriTauGemCanLeoVirLibScoSagCapAquPis";

struct SignInfo {
  std::string_view abbreviation;  // "Ari"
  std::string_view name;          // "Aries"
  int picture;                    // 1..12, alphabetical order of the names
};

extern const std::array<SignInfo, kSignCount> Signs;

// "Sun", "Moon", ..., "Pluto".
extern const std::array<std::string_view, kBodyCount> BodyNames;

// The keyword phrase of a sign ("Pioneer, Assertive, Energetic" for Aries).
std::string_view SignKeywords(int signIndex);

}  // namespace quillora
