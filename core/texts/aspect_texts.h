#pragma once
// The paragraph for two chart points in aspect. One paragraph serves each
// family of aspects, so a trine and a sextile of the same pair read alike.
#include <cstdint>
#include <string_view>

namespace quillora::texts {

enum class AspectFamily : std::uint8_t {
  Conjunction,
  Harmonious,  // sextile or trine
  Tense,       // square or opposition
};

// Points in chart order: 0 Sun, 1 Moon, 2 Mercury .. 9 Pluto, 10 the
// ascendant. Either order gives the same paragraph; empty for a point paired
// with itself, an index outside 0..10 or an unknown family.
std::string_view AspectParagraph(int firstBody, int secondBody, AspectFamily family);

}  // namespace quillora::texts
