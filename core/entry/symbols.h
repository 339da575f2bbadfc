#pragma once
// The astrological symbols, UTF-8, for charts drawn in a face that has them
// (DejaVu Sans does): the signs Aries .. Pisces, the bodies Sun .. Pluto and
// the North Node.
#include <array>
#include <string_view>

#include "core/entry/signs.h"

namespace quillora {

inline constexpr std::array<std::string_view, kSignCount> SignGlyphs = {
    "\u2648", "\u2649", "\u264A", "\u264B", "\u264C", "\u264D", "\u264E", "\u264F", "\u2650", "\u2651", "\u2652", "\u2653"};
inline constexpr std::array<std::string_view, kBodyCount> BodyGlyphs = {
    "\u2609", "\u263D", "\u263F", "\u2640", "\u2642", "\u2643", "\u2644", "\u2645", "\u2646", "\u2647"};
inline constexpr std::string_view kNorthNodeGlyph = "\u260A";

}  // namespace quillora
