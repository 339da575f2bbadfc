/*
 * Tests how FindAspects picks the pairs of chart points that form an aspect, with its kind, orb
 * and applying flag. It covers the orb limit for each kind, the wider conjunction for the Sun and
 * Moon, and pairs that straddle 0 Aries. It checks how MakeAspectPoints lets the body's own motion
 * decide, and the pair order of a whole chart. It also checks that one pass with quincunxes gives
 * the same list and figures through MajorAspectsOf and FindPatterns, and that StrongestFirst sorts
 * stably by orb.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <vector>

#include "core/aspects/aspect_patterns.h"
#include "core/aspects/aspects.h"

namespace quillora {
namespace {

// Indexes into AspectPoints; kAsc is 10, the slot after the ten bodies in the longitudes passed to
// MakeAspectPoints.
constexpr int kSun = 0, kMoon = 1, kMars = 4, kJupiter = 5, kSaturn = 6, kAsc = 10, kMc = kMidheavenPoint;

// The other points stay at 0 Aries; only the placed pair's aspect is looked at.
AspectPoints TwoPoints(int a, double lonA, double speedA, int b, double lonB, double speedB) {
  // Value-initialised, so every unplaced point sits at longitude 0 with speed 0. Those points may
  // aspect one another or the pair, but only the placed pair is read back.
  AspectPoints points{};
  points[static_cast<std::size_t>(a)] = {lonA, speedA};
  points[static_cast<std::size_t>(b)] = {lonB, speedB};
  return points;
}

// A linear search that matches a and b in the order the list stores them; it gives nullopt when
// that pair has no aspect.
std::optional<Aspect> AspectOfPair(const AspectList& list, int a, int b) {
  for (const Aspect& x : list)
    if (x.a == a && x.b == b) return x;
  return std::nullopt;
}

// The orb is how far the separation lies from the exact angle, and the limits include their edge.
// Most kinds allow 8, the sextile 6, and a conjunction with the Sun or Moon 10, while a Sun trine
// still allows 8. For example, Mars at 100 and Saturn at 288 are 188 apart forward, which is 172
// the short way, 8 from an opposition.
TEST(FindAspects, ExactAnglesOrbEdgesAndTheWrap) {
  struct Case {
    const char* name;
    int a;
    double lonA;
    int b;
    double lonB;
    std::optional<AspectKind> kind;
    double orb;
  };
  using K = AspectKind;
  // Across 0 Aries the short arc counts: 355 to 178 runs 183 forward, 177 back, so the orb is 3.
  const Case cases[] = {
      {"exact conjunction", kMars, 100, kSaturn, 100, K::Conjunction, 0},
      {"exact sextile, second ahead", kMars, 100, kSaturn, 160, K::Sextile, 0},
      {"exact sextile, second behind", kMars, 160, kSaturn, 100, K::Sextile, 0},
      {"exact square", kMars, 100, kSaturn, 190, K::Square, 0},
      {"exact trine", kMars, 100, kSaturn, 220, K::Trine, 0},
      {"exact opposition", kMars, 100, kSaturn, 280, K::Opposition, 0},
      {"conjunction at 8", kMars, 100, kSaturn, 108, K::Conjunction, 8},
      {"conjunction past 8", kMars, 100, kSaturn, 108.01, std::nullopt, 0},
      {"conjunction at 8, behind", kMars, 108, kSaturn, 100, K::Conjunction, 8},
      {"Sun conjunction at 10", kSun, 100, kJupiter, 110, K::Conjunction, 10},
      {"Sun conjunction past 10", kSun, 100, kJupiter, 110.01, std::nullopt, 0},
      {"Moon conjunction at 10, behind", kMoon, 110, kJupiter, 100, K::Conjunction, 10},
      {"Sun trine keeps 8", kSun, 100, kJupiter, 228, K::Trine, 8},
      {"Sun trine past 8", kSun, 100, kJupiter, 228.01, std::nullopt, 0},
      {"sextile at 54", kMars, 100, kSaturn, 154, K::Sextile, 6},
      {"sextile under 54", kMars, 100, kSaturn, 153.99, std::nullopt, 0},
      {"sextile at 66", kMars, 100, kSaturn, 166, K::Sextile, 6},
      {"sextile over 66", kMars, 100, kSaturn, 166.01, std::nullopt, 0},
      {"square at 82", kMars, 100, kSaturn, 182, K::Square, 8},
      {"square under 82", kMars, 100, kSaturn, 181.99, std::nullopt, 0},
      {"square at 98", kMars, 100, kSaturn, 198, K::Square, 8},
      {"square over 98", kMars, 100, kSaturn, 198.01, std::nullopt, 0},
      {"trine at 112", kMars, 100, kSaturn, 212, K::Trine, 8},
      {"trine under 112", kMars, 100, kSaturn, 211.99, std::nullopt, 0},
      {"opposition at 172", kMars, 100, kSaturn, 272, K::Opposition, 8},
      {"opposition under 172", kMars, 100, kSaturn, 271.99, std::nullopt, 0},
      {"opposition at 188 is 172 the other way", kMars, 100, kSaturn, 288, K::Opposition, 8},
      {"opposition past 188", kMars, 100, kSaturn, 288.01, std::nullopt, 0},
      {"quincunx is not listed", kMars, 100, kSaturn, 250, std::nullopt, 0},
      {"conjunction across 0 Aries", kMars, 359.5, kSaturn, 0.5, K::Conjunction, 1},
      {"conjunction across 0 Aries, behind", kMars, 0.5, kSaturn, 359.5, K::Conjunction, 1},
      {"sextile across 0 Aries", kMars, 340, kSaturn, 40, K::Sextile, 0},
      {"trine across 0 Aries", kMars, 350, kSaturn, 110, K::Trine, 0},
      {"opposition across 0 Aries", kMars, 355, kSaturn, 178, K::Opposition, 3},
      {"ascendant and MC take part", kAsc, 10, kMc, 280, K::Square, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both speeds are 0 here, so only the kind and the orb are checked, not the motion.
    const AspectList list = FindAspects(TwoPoints(c.a, c.lonA, 0, c.b, c.lonB, 0));
    const std::optional<Aspect> found = AspectOfPair(list, c.a, c.b);
    // An assert, so a missing aspect ends the case before found is dereferenced below.
    ASSERT_EQ(found.has_value(), c.kind.has_value());
    if (!found) continue;
    EXPECT_EQ(found->kind, *c.kind);
    EXPECT_NEAR(found->orbDeg, c.orb, 1e-9);
  }
}

// Applying means the speeds carry the separation toward the exact angle. The Sun at 100 (speed 1)
// and the Moon at 218 (speed 13) are 118 apart, and that gap grows toward 120, so they apply. With
// the Moon at 222 the gap of 122 grows further away, so they separate.
TEST(FindAspects, ApplyingWhenTheOrbShrinks) {
  struct Case {
    const char* name;
    int a;
    double lonA, speedA;
    int b;
    double lonB, speedB;
    bool applying;
  };
  // Retrograde Mars at 100 (speed -0.3) against Saturn at 219 (speed 0.05) widens the gap of 119
  // by 0.35 a day, up to 120, so it applies even though both bodies drift apart.
  const Case cases[] = {
      {"faster Moon closing on the trine", kSun, 100, 1, kMoon, 218, 13, true},
      {"faster Moon past the trine", kSun, 100, 1, kMoon, 222, 13, false},
      {"Moon behind, moving away from the trine", kSun, 100, 1, kMoon, 342, 13, false},
      {"Moon behind, closing on the trine", kSun, 100, 1, kMoon, 338, 13, true},
      {"retrograde Mars widening toward 120", kMars, 100, -0.3, kSaturn, 219, 0.05, true},
      {"direct Mars narrowing from 119", kMars, 100, 0.3, kSaturn, 219, 0.05, false},
      {"opposition opening from 177", kMars, 10, 0.5, kSaturn, 187, 0, false},
      {"opposition closing from 177", kMars, 10, -0.5, kSaturn, 187, 0, true},
      {"opposition closing from 183", kMars, 10, 0.5, kSaturn, 193, 0, true},
      {"opposition opening past 180", kMars, 10, -0.5, kSaturn, 193, 0, false},
      {"conjunction closing", kMars, 10, 0.5, kSaturn, 15, 0, true},
      {"conjunction opening", kMars, 15, 0.5, kSaturn, 10, 0, false},
      {"conjunction closing across 0 Aries", kMars, 358, 0.5, kSaturn, 2, 0, true},
      {"exact is not applying", kMars, 10, 0.5, kSaturn, 100, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<Aspect> found =
        AspectOfPair(FindAspects(TwoPoints(c.a, c.lonA, c.speedA, c.b, c.lonB, c.speedB)), c.a, c.b);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->applying, c.applying);
  }
}

// MakeAspectPoints takes eleven longitudes (the ten bodies, then the ascendant), ten speeds and
// the MC on its own. Mars at 95 moving 0.5 shrinks its 5 degrees to the ascendant at 100, so it
// applies. It also stretches its 90 degrees past the MC at 5 to 90.5, so that pair separates.
TEST(MakeAspectPoints, TheAnglesStandStillSoTheBodyDecides) {
  std::array<double, 11> lon{};
  std::array<double, 10> speed{};
  lon.fill(0);
  lon[kMars] = 95;
  speed[kMars] = 0.5;
  lon[kAsc] = 100;
  const AspectPoints points = MakeAspectPoints(lon, speed, 5);  // MC square Mars, 90 behind
  const AspectList list = FindAspects(points);
  const std::optional<Aspect> toAsc = AspectOfPair(list, kMars, kAsc);
  const std::optional<Aspect> toMc = AspectOfPair(list, kMars, kMc);
  ASSERT_TRUE(toAsc && toMc);
  EXPECT_TRUE(toAsc->applying);   // Mars moves up to the ascendant
  EXPECT_FALSE(toMc->applying);   // and on away from the square to the MC
  EXPECT_EQ(points[kMc].longitudeDeg, 5);
}

// A chart worked by hand: the positions of the classic example birth
// (15 June 1980, 10:30 at 74 W 40 43 N) with the MC put at 0 Gemini.
TEST(FindAspects, AWholeChartPairByPairAndStrongestFirst) {
  // The eleventh value is the ascendant; the MC is passed on its own as 60.
  const std::array<double, 11> lon = {84.93, 119.5, 109.37, 84.4, 167.12, 154.07, 170.98, 232.57, 261.48, 199.3, 158.27};
  std::array<double, 10> speed{};
  const AspectList list = FindAspects(MakeAspectPoints(lon, speed, 60));
  using K = AspectKind;
  struct Expected {
    int a, b;
    K kind;
  };
  // Listed in pair order, a then b. For example, the Sun at 84.93 and Venus at 84.4 make a
  // conjunction 0.53 from exact.
  const Expected expected[] = {
      {0, 3, K::Conjunction}, {0, 4, K::Square},      {0, 6, K::Square},      {0, 8, K::Opposition},
      {0, 9, K::Trine},       {1, 7, K::Trine},       {1, 11, K::Sextile},    {2, 4, K::Sextile},
      {2, 6, K::Sextile},     {2, 7, K::Trine},       {2, 9, K::Square},      {3, 4, K::Square},
      {3, 6, K::Square},      {3, 8, K::Opposition},  {3, 9, K::Trine},       {4, 6, K::Conjunction},
      {4, 7, K::Sextile},     {4, 8, K::Square},      {5, 10, K::Conjunction}, {5, 11, K::Square},
      {6, 7, K::Sextile},     {6, 8, K::Square},      {7, 11, K::Opposition}, {8, 9, K::Sextile},
  };
  ASSERT_EQ(list.size(), static_cast<int>(std::size(expected)));
  for (int i = 0; i < list.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(list[i].a, expected[i].a);
    EXPECT_EQ(list[i].b, expected[i].b);
    EXPECT_EQ(list[i].kind, expected[i].kind);
  }

  const AspectList sorted = StrongestFirst(list);
  ASSERT_EQ(sorted.size(), list.size());
  // The orbs must not decrease along the sorted list.
  for (int i = 1; i < sorted.size(); ++i) EXPECT_LE(sorted[i - 1].orbDeg, sorted[i].orbDeg);
  // Mercury square Pluto, 0.07 from exact, is the closest; the Moon at 10.13
  // from Mercury is just outside the conjunction.
  EXPECT_EQ(sorted[0].a, 2);
  EXPECT_EQ(sorted[0].b, 9);
  EXPECT_NEAR(sorted[0].orbDeg, 0.07, 1e-9);
}

// The reading finds the aspects once, the quincunx included, and reads both
// the list and the patterns from that pass: the same as finding each apart.
// The points are drawn from a few degrees so that many pairs hold an aspect,
// quincunxes and orb edges among them.
TEST(MajorAspectsOf, OnePassGivesTheListAndThePatternsOfTwo) {
  // A fixed seed, so any failing chart number comes back on a rerun.
  std::mt19937 random(20261213);
  std::uniform_int_distribution<int> degree(0, 11);
  std::uniform_real_distribution<double> speed(-1.5, 15);
  int quincunxes = 0;
  for (int chart = 0; chart < 20000; ++chart) {
    AspectPoints points{};
    // Multiples of 15 degrees, moved by up to 11 degrees around them.
    for (ChartPoint& p : points) p = {15.0 * degree(random) * 2 + (degree(random) - 5.5) * 1.9, speed(random)};
    // The true argument lets quincunxes into this one list; MajorAspectsOf must drop them to equal
    // what FindAspects gives.
    const AspectList all = FindAspectsAmong(points, kAspectPointCount, true);
    for (const Aspect& a : all) quincunxes += a.kind == AspectKind::Quincunx;
    ASSERT_EQ(MajorAspectsOf(all), FindAspects(points)) << chart;
    // Passing the list already found must give the same figures as letting FindPatterns find the
    // aspects itself.
    ASSERT_EQ(FindPatterns(points, all), FindPatterns(points)) << chart;
  }
  // Shows the draws really produced quincunxes, so the filtering was put to the test.
  EXPECT_GT(quincunxes, 1000);
}

// Against a stable sort: orbs drawn from a few values, so that ties are
// common, and lists of every length up to the most a chart can have.
TEST(StrongestFirst, SmallestOrbFirstAndEqualOrbsInPairOrder) {
  // Orbs run from 0 to 1.5 in steps of 0.25, which are exact in binary, so equal orbs compare
  // exactly equal.
  std::mt19937 random(7);
  std::uniform_int_distribution<int> orbStep(0, 6);
  // Each length from the empty list up to kMaxAspects.
  for (int n = 0; n <= kMaxAspects; ++n) {
    for (int round = 0; round < 50; ++round) {
      AspectList list;
      list.count = n;
      for (int i = 0; i < n; ++i) {
        Aspect& a = list.items[static_cast<std::size_t>(i)];
        // The pairs rise with i, so the input is already in pair order and the tie order can be
        // seen.
        a.a = static_cast<std::uint8_t>(i / kAspectPointCount);
        a.b = static_cast<std::uint8_t>(i % kAspectPointCount);
        a.orbDeg = 0.25 * orbStep(random);
      }
      std::vector<Aspect> expected(list.begin(), list.end());
      // A stable sort keeps equal orbs in their input order; StrongestFirst must give the same
      // sequence.
      std::stable_sort(expected.begin(), expected.end(),
                       [](const Aspect& x, const Aspect& y) { return x.orbDeg < y.orbDeg; });
      const AspectList sorted = StrongestFirst(list);
      ASSERT_EQ(std::vector<Aspect>(sorted.begin(), sorted.end()), expected) << n;
    }
  }
}

}  // namespace
}  // namespace quillora
