#include <gtest/gtest.h>

#include <vector>

#include "core/aspects/aspect_patterns.h"

namespace quillora {
namespace {

// Bodies 0..9 as given, the ascendant and the MC at the two angles given.
AspectPoints Chart(const std::array<double, 10>& bodies, double ascendant = 0, double mc = 0) {
  std::array<double, 11> lon{};
  std::copy(bodies.begin(), bodies.end(), lon.begin());
  lon[10] = ascendant;
  return MakeAspectPoints(lon, {}, mc);
}

AspectPattern Expect(PatternKind kind, std::vector<int> bodies, int sign = -1) {
  AspectPattern p;
  p.kind = kind;
  p.sign = sign;
  for (int b : bodies) p.bodies[static_cast<std::size_t>(p.count++)] = static_cast<std::uint8_t>(b);
  return p;
}

// Each chart holds one figure (or none); the other bodies were placed so that
// they make no figure of their own, checked by a separate brute-force count.
TEST(FindPatterns, EachFigureOnceAndNothingElse) {
  using P = PatternKind;
  struct Case {
    const char* name;
    std::array<double, 10> bodies;
    double ascendant, mc;
    std::vector<AspectPattern> expected;
  };
  const Case cases[] = {
      {"grand trine: Sun, Jupiter, Neptune",
       {5, 87.5, 107.5, 107.5, 342.5, 125, 137.5, 172.5, 245, 212.5}, 0, 0,
       {Expect(P::GrandTrine, {0, 5, 8})}},
      {"T-square: Mars opposite Saturn, Venus the apex",
       {257.5, 112.5, 307.5, 100, 10, 167.5, 190, 212.5, 142.5, 167.5}, 0, 0,
       {Expect(P::TSquare, {4, 6, 3})}},
      {"T-square with Venus and Jupiter together at the apex, named once",
       {327.5, 222.5, 227.5, 100, 10, 102, 190, 292.5, 172.5, 352.5}, 0, 0,
       {Expect(P::TSquare, {4, 6, 3, 5})}},
      {"grand cross named once, not as its four T-squares",
       {10, 100, 327.5, 222.5, 190, 227.5, 280, 292.5, 172.5, 352.5}, 0, 0,
       {Expect(P::GrandCross, {0, 4, 1, 6})}},
      {"yod: Sun sextile Moon, Pluto the apex",
       {0, 60, 202.5, 257.5, 42.5, 42.5, 202.5, 292.5, 72.5, 210}, 0, 0,
       {Expect(P::Yod, {0, 1, 9})}},
      {"yod with both quincunxes at the 3 degree orb",
       {0, 60, 202.5, 257.5, 42.5, 42.5, 202.5, 292.5, 72.5, 213}, 0, 0,
       {Expect(P::Yod, {0, 1, 9})}},
      {"no yod just past the orb",
       {0, 60, 202.5, 257.5, 42.5, 42.5, 202.5, 292.5, 72.5, 213.01}, 0, 0,
       {}},
      {"stellium in Leo up to its last minute",
       {120.5, 357.5, 125, 149.99, 62.5, 117.5, 187.5, 77.5, 212.5, 322.5}, 0, 0,
       {Expect(P::Stellium, {0, 2, 3}, 4)}},
      {"no stellium when the third body is at 0 Virgo",
       {120.5, 357.5, 125, 150, 62.5, 117.5, 187.5, 77.5, 212.5, 322.5}, 0, 0,
       {}},
      {"the ascendant and the MC make no T-square or cross",
       {12.5, 267.5, 357.5, 62.5, 10, 117.5, 190, 187.5, 77.5, 212.5}, 100, 280,
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FindPatterns(Chart(c.bodies, c.ascendant, c.mc)), c.expected);
  }
}

TEST(FindPatterns, TwoBodiesOnOneCornerMakeTwoGrandTrines) {
  // Mars beside the Sun at 5 Aries: both close the trine with Jupiter and
  // Neptune, and each triple is a grand trine of its own.
  const std::array<double, 10> bodies = {5, 87.5, 107.5, 107.5, 7, 125, 137.5, 172.5, 245, 212.5};
  const std::vector<AspectPattern> found = FindPatterns(Chart(bodies));
  const std::vector<AspectPattern> trines(found.begin(), std::find_if(found.begin(), found.end(), [](const auto& p) {
                                            return p.kind != PatternKind::GrandTrine;
                                          }));
  EXPECT_EQ(trines, (std::vector<AspectPattern>{Expect(PatternKind::GrandTrine, {0, 5, 8}),
                                                Expect(PatternKind::GrandTrine, {4, 5, 8})}));
}

}  // namespace
}  // namespace quillora
