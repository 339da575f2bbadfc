/*
 * Tests the text written for aspects and figures from hand-built values, so no chart is worked
 * out. OrbText writes an orb as degrees and minutes, with the minutes cut rather than rounded.
 * AspectLine names both points, the kind, the orb and the motion. PatternLine writes one sentence
 * for each figure, in the body order the figure holds.
 */
#include <gtest/gtest.h>

#include "core/aspects/aspect_labels.h"

namespace quillora {
namespace {

TEST(OrbText, DegreesAndTruncatedMinutes) {
  const struct {
    double orb;
    const char* text;
  } cases[] = {
      {2.134, "2°08'"}, {2.13, "2°07'"}, {0.999999, "0°59'"}, {0, "0°00'"}, {10, "10°00'"}, {7.5, "7°30'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.orb);
    EXPECT_EQ(OrbText(c.orb), c.text);
  }
}

// Sets only the pair, the kind, the orb and the motion; every other field keeps its default.
Aspect Make(int a, int b, AspectKind kind, double orb, bool applying) {
  Aspect x;
  x.a = static_cast<std::uint8_t>(a);
  x.b = static_cast<std::uint8_t>(b);
  x.kind = kind;
  x.orbDeg = orb;
  x.applying = applying;
  return x;
}

TEST(AspectLine, NamesThePairTheOrbAndTheMotion) {
  EXPECT_EQ(AspectLine(Make(0, 1, AspectKind::Trine, 2.1334, true)), "Sun trine Moon, orb 2°08', applying");
  EXPECT_EQ(AspectLine(Make(9, 10, AspectKind::Opposition, 7.999, false)),
            "Pluto opposition Ascendant, orb 7°59', separating");
  // With an orb of 0 the line reads "exact" even though applying is false.
  EXPECT_EQ(AspectLine(Make(4, kMidheavenPoint, AspectKind::Square, 0, false)), "Mars square MC, orb 0°00', exact");
}

TEST(PatternLine, OneLinePerFigure) {
  const auto make = [](PatternKind kind, std::initializer_list<int> bodies, int sign = -1) {
    AspectPattern p;
    p.kind = kind;
    p.sign = sign;
    // The count goes up as each body is stored, so the bodies keep the order given: in the
    // T-square lines the first two are the opposed pair and the rest are the apex.
    for (int b : bodies) p.bodies[static_cast<std::size_t>(p.count++)] = static_cast<std::uint8_t>(b);
    return p;
  };
  const struct {
    AspectPattern pattern;
    const char* line;
  } cases[] = {
      {make(PatternKind::GrandTrine, {0, 5, 8}), "Grand trine: Sun, Jupiter and Neptune"},
      {make(PatternKind::TSquare, {4, 6, 3}), "T-square: Mars opposite Saturn, both square Venus"},
      {make(PatternKind::TSquare, {4, 6, 0, 2, 3}), "T-square: Mars opposite Saturn, both square Sun, Mercury and Venus"},
      {make(PatternKind::GrandCross, {0, 6, 1, 4}),
       "Grand cross: Sun opposite Saturn and Moon opposite Mars, each square the other two"},
      {make(PatternKind::Yod, {0, 1, 9}), "Yod: Sun sextile Moon, both quincunx Pluto"},
      {make(PatternKind::Stellium, {0, 2, 3, 4}, 4), "Stellium in Leo: Sun, Mercury, Venus and Mars"},
  };
  for (const auto& c : cases) EXPECT_EQ(PatternLine(c.pattern), c.line);
}

}  // namespace
}  // namespace quillora
