#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "core/astro/engine.h"
#include "core/entry/signs.h"
#include "core/entry/zones.h"
#include "core/reading/reading.h"
#include "core/wheel/wheel_layout.h"
#include "support/sample_form.h"

namespace quillora {
namespace {

double Arc(double a, double b) {
  double d = std::fmod(std::fabs(a - b), 360.0);
  return d > 180 ? 360 - d : d;
}

double Distance(const WheelPoint& p, const WheelPoint& q) { return std::hypot(p.x - q.x, p.y - q.y); }

double RadiusOf(const WheelPoint& p) { return std::hypot(p.x, p.y); }

// The counter-clockwise angle from the ascendant's direction (the left) to
// `p`, as a longitude would be counted from the ascendant: 0..360.
double LongitudeFromAscendant(const WheelPoint& p) {
  double deg = std::atan2(-p.y, p.x) * 180 / M_PI - 180;
  while (deg < 0) deg += 360;
  return std::fmod(deg, 360.0);
}

TEST(SpreadAlongCircle, ColumnsKeepTheirPlaceUnlessCrowded) {
  struct Case {
    const char* name;
    std::vector<double> lon;
    double spacing;
    std::vector<double> shown;
  };
  const Case cases[] = {
      {"apart stay put", {10, 100, 200}, 5, {10, 100, 200}},
      {"exactly one spacing apart stay put", {10, 15}, 5, {10, 15}},
      {"two on one degree part evenly", {100, 100}, 5, {97.5, 102.5}},
      {"three in a row centre on the middle", {50, 51, 52}, 5, {46, 51, 56}},
      {"a crowd across 0 Aries", {359, 0, 1}, 5, {355, 0, 5}},
      {"a crowd across 0 Aries given out of order", {1, 359, 0}, 5, {5, 355, 0}},
      {"one pushed and one far", {20, 21, 300}, 5, {18, 23, 300}},
      {"a run joins its neighbour once spread", {10, 10, 10, 18}, 5, {5, 10, 15, 20}},
      {"a run clear of its neighbour once spread", {10, 10, 10, 20}, 5, {5, 10, 15, 20}},
      {"zero spacing moves nothing", {7, 7, 7}, 0, {7, 7, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<double> shown(c.lon.size(), -1);
    SpreadAlongCircle(c.lon.data(), static_cast<int>(c.lon.size()), c.spacing, shown.data());
    for (std::size_t i = 0; i < shown.size(); ++i) EXPECT_NEAR(shown[i], c.shown[i], 1e-9) << "column " << i;
  }
}

TEST(SpreadAlongCircle, ACrowdReachingRoundTheCircleIsJoinedAcrossTheCut) {
  // Spread from the widest gap (0 to 90), the heap at 270..330 reaches past
  // 360 into the column at 0, which must then make way.
  const std::vector<double> lon = {0, 90, 180, 270, 270, 270, 300, 330, 330};
  std::vector<double> shown(lon.size());
  SpreadAlongCircle(lon.data(), static_cast<int>(lon.size()), 38, shown.data());
  std::vector<double> sorted = shown;
  std::sort(sorted.begin(), sorted.end());
  for (std::size_t i = 0; i < sorted.size(); ++i) {
    const double next = i + 1 < sorted.size() ? sorted[i + 1] : sorted[0] + 360;
    EXPECT_GE(next - sorted[i], 38 - 1e-9) << "between " << sorted[i] << " and " << next;
  }
}

// What a person needs of the body ring: no glyph over another and none far
// from its degree.
void ExpectReadableColumns(const WheelLayout& w) {
  ASSERT_TRUE(w.ok);
  EXPECT_GT(w.glyphDiameter, 0);
  for (int i = 0; i < kWheelColumnCount; ++i) {
    const WheelColumn& a = w.columns[static_cast<std::size_t>(i)];
    EXPECT_LE(Arc(a.shownDeg, a.longitudeDeg), wheel::kMaxGlyphShiftDeg + 1e-9) << "column " << i;
    // The glyph is drawn where the column says, not only said to be there.
    EXPECT_NEAR(Arc(LongitudeFromAscendant(a.glyph) + w.ascendantDeg, a.shownDeg), 0, 1e-6) << "column " << i;
    EXPECT_NEAR(RadiusOf(a.glyph), wheel::kGlyphRadius, 1e-9);
    for (int j = i + 1; j < kWheelColumnCount; ++j) {
      const WheelColumn& b = w.columns[static_cast<std::size_t>(j)];
      EXPECT_GE(Distance(a.glyph, b.glyph), w.glyphDiameter - 1e-9) << "columns " << i << " and " << j;
    }
  }
}

int MostWithin30Degrees(const ChartPositions& chart) {
  int most = 0;
  for (int i = 0; i < kBodyCount; ++i) {
    int n = 0;
    for (int j = 0; j < kBodyCount; ++j) {
      const double ahead = std::fmod(chart.longitudeDeg[static_cast<std::size_t>(j)] -
                                         chart.longitudeDeg[static_cast<std::size_t>(i)] + 720,
                                     360.0);
      if (ahead <= 30) ++n;
    }
    most = std::max(most, n);
  }
  return most;
}

TEST(LayoutWheel, TenThousandChartsHaveNoGlyphOverAnotherNorFarFromItsDegree) {
  std::mt19937_64 random(26);
  const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<std::uint64_t>(n)); };
  int crowded = 0;
  double smallestScale = 1;
  for (int k = 0; k < 10000; ++k) {
    EngineInput in;
    BirthData& b = in.birth;
    b.Year = static_cast<std::int16_t>(1900 + pick(151));
    b.Month = static_cast<std::int16_t>(1 + pick(12));
    b.Day = static_cast<std::int16_t>(1 + pick(28));
    b.Hour = static_cast<std::int16_t>(pick(24));
    b.Minute = static_cast<std::int16_t>(pick(60));
    b.LonDeg = static_cast<std::int16_t>(pick(180));
    b.East = pick(2) == 1;
    b.LatDeg = static_cast<std::int16_t>(pick(66));
    b.South = pick(2) == 1;
    const ZoneRow& zone = ZoneTable[static_cast<std::size_t>(pick(kZoneCount))];
    in.zone = {zone.SignedZoneHours, zone.SignedZoneMinutes};
    const ChartPositions chart = ComputeChart(in, k % 4 == 0 ? PositionSource::Classic : PositionSource::Sky);
    ASSERT_TRUE(chart.ok());
    if (MostWithin30Degrees(chart) >= 5) ++crowded;
    const WheelLayout w = LayoutWheel(chart);
    SCOPED_TRACE(::testing::Message() << "chart " << k << ": " << b.Year << "-" << b.Month << "-" << b.Day);
    ExpectReadableColumns(w);
    smallestScale = std::min(smallestScale, w.columnScale);
    if (HasFailure()) return;
  }
  // The crowds are what the spreading is for: the sample must hold them.
  EXPECT_GT(crowded, 500);
  // No sky in the sample crowds so much that the glyphs must shrink.
  EXPECT_EQ(smallestScale, 1);
}

TEST(LayoutWheel, CrowdsNoSkyMakesStillFit) {
  // All eleven columns (ten bodies and the node) in a few degrees, astride 0
  // Aries, or in two heaps: where spreading alone would carry a glyph too far
  // from its degree, the glyphs shrink rather than stray.
  struct Case {
    const char* name;
    std::array<double, kWheelColumnCount> lon;
    bool shrinks;
  };
  const Case cases[] = {
      {"all on one degree", {200, 200, 200, 200, 200, 200, 200, 200, 200, 200, 200}, true},
      {"all within ten degrees", {40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50}, true},
      {"astride 0 Aries", {355, 356, 357, 358, 359, 0, 1, 2, 3, 4, 5}, true},
      {"two heaps opposite", {0.5, 180.5, 0.5, 180.5, 0.5, 180.5, 0.5, 180.5, 0.5, 180.5, 0.5}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ChartPositions chart;
    for (int i = 0; i < kBodyCount; ++i) chart.longitudeDeg[static_cast<std::size_t>(i)] = c.lon[static_cast<std::size_t>(i)];
    chart.longitudeDeg[kAscendantIndex] = 123.4;
    chart.northNodeDeg = c.lon[kWheelNodeColumn];
    const WheelLayout w = LayoutWheel(chart);
    ExpectReadableColumns(w);
    EXPECT_EQ(w.columnScale < 1, c.shrinks) << w.columnScale;
  }
}

TEST(LayoutWheel, DelhiSevenInAquariusReadableAtFullSize) {
  const ReadingOutcome outcome = RunReading(DelhiForm());
  ASSERT_TRUE(outcome.reading);
  const WheelLayout w = LayoutWheel(outcome.reading->chart);
  ExpectReadableColumns(w);
  EXPECT_EQ(w.columnScale, 1);
  int inAquarius = 0;
  for (const WheelColumn& c : w.columns) inAquarius += c.sign == 10 ? 1 : 0;
  EXPECT_EQ(inAquarius, 7);
}

TEST(LayoutWheel, AscendantOnTheLeftAndHousesAsTheReadingCountsThem) {
  const ReadingOutcome outcome = RunReading(testing::ExampleForm());
  ASSERT_TRUE(outcome.reading);
  const Reading& r = *outcome.reading;
  const WheelLayout w = LayoutWheel(r.chart);
  ASSERT_TRUE(w.ok);
  EXPECT_NEAR(w.ascendant.outer.x, -wheel::kZodiacOuterRadius, 1e-12);
  EXPECT_NEAR(w.ascendant.outer.y, 0, 1e-12);
  // Counter-clockwise: ninety degrees past the ascendant is at the bottom.
  const WheelPoint below = WheelPointAt(w.ascendantDeg, w.ascendantDeg + 90, 1);
  EXPECT_NEAR(below.x, 0, 1e-12);
  EXPECT_NEAR(below.y, 1, 1e-12);
  // Each body's true degree lies between the cusps of the house the reading
  // put it in.
  for (int body = 0; body < kBodyCount; ++body) {
    SCOPED_TRACE(body);
    const int house = r.houses.planetHouse[static_cast<std::size_t>(body)];
    ASSERT_GE(house, 1);
    const double start = w.cusps[static_cast<std::size_t>(house - 1)].longitudeDeg;
    const double end = w.cusps[static_cast<std::size_t>(house % 12)].longitudeDeg;
    const double lon = w.columns[static_cast<std::size_t>(body)].longitudeDeg;
    const double into = std::fmod(lon - start + 360, 360.0);
    EXPECT_LT(into, std::fmod(end - start + 360, 360.0));
  }
  // The first cusp is the ascendant's whole degree, a little clockwise of it.
  EXPECT_EQ(w.cusps[0].longitudeDeg, std::floor(r.chart.longitudeDeg[kAscendantIndex]));
}

TEST(LayoutWheel, AspectLinesByFamilyAndOrbWithoutConjunctions) {
  ChartPositions chart;
  chart.longitudeDeg.fill(0);
  // Sun 10, Moon 130 (trine, exact), Mars 104 (square to the Sun, orb 4),
  // Jupiter 12 (conjunct the Sun: no line), the rest far from all of these.
  chart.longitudeDeg = {10, 130, 250.5, 251, 104, 12, 320, 321.5, 322.5, 323.5, 200};
  chart.midheavenDeg = 290;
  chart.northNodeDeg = 70;
  const WheelLayout w = LayoutWheel(chart);
  ASSERT_TRUE(w.ok);
  const auto find = [&](int a, int b) -> const WheelAspectLine* {
    for (int i = 0; i < w.aspectLineCount; ++i)
      if (w.aspectLines[static_cast<std::size_t>(i)].aspect.a == a && w.aspectLines[static_cast<std::size_t>(i)].aspect.b == b)
        return &w.aspectLines[static_cast<std::size_t>(i)];
    return nullptr;
  };
  const WheelAspectLine* trine = find(0, 1);
  ASSERT_NE(trine, nullptr);
  EXPECT_EQ(trine->family, texts::AspectFamily::Harmonious);
  EXPECT_DOUBLE_EQ(trine->strength, 1);
  EXPECT_NEAR(RadiusOf(trine->from), wheel::kAspectRadius, 1e-12);
  EXPECT_NEAR(Arc(LongitudeFromAscendant(trine->from) + w.ascendantDeg, 10), 0, 1e-9);
  EXPECT_NEAR(Arc(LongitudeFromAscendant(trine->to) + w.ascendantDeg, 130), 0, 1e-9);
  const WheelAspectLine* square = find(0, 4);
  ASSERT_NE(square, nullptr);
  EXPECT_EQ(square->family, texts::AspectFamily::Tense);
  EXPECT_NEAR(square->strength, 1 - 4.0 / AllowedOrbDeg(AspectKind::Square, 0, 4), 1e-12);
  EXPECT_EQ(find(0, 5), nullptr) << "a conjunction has no line";
  for (int i = 0; i < w.aspectLineCount; ++i)
    EXPECT_NE(w.aspectLines[static_cast<std::size_t>(i)].aspect.kind, AspectKind::Conjunction);
}

TEST(LayoutWheel, NoChartNoWheel) {
  ChartPositions chart;
  chart.status = ChartStatus::EphemerisFailed;
  EXPECT_FALSE(LayoutWheel(chart).ok);
}

}  // namespace
}  // namespace quillora
