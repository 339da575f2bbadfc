/*
 * Computes, in wheel units, where every part of the round chart is drawn for one chart.
 * LayoutWheel places the sign boundaries, ticks, house cusps and the two axes directly through
 * WheelPointAt. It then spreads the eleven columns with SpreadAlongCircle, narrowing the spacing
 * by bisection when a crowd would move a column more than kMaxGlyphShiftDeg. SpreadAlongCircle
 * sorts the longitudes, cuts the circle at its widest gap, and pools neighbours into blocks with
 * PoolBlocks and FitBlock. Last come the aspect lines, one per non-conjunction aspect.
 */
#include "core/wheel/wheel_layout.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "core/astro/position_label.h"
#include "core/entry/signs.h"
#include "core/reading/house_cusps.h"

namespace quillora {
namespace {

// fmod keeps the sign of its argument, so -30 gives -30 and becomes 330; a tiny negative remainder
// plus 360 can round to exactly 360, which the last test turns into 0.
double Wrap360(double deg) {
  double d = std::fmod(deg, 360.0);
  if (d < 0) d += 360;
  return d >= 360 ? 0 : d;
}

// The shorter way round between two longitudes, 0..180.
double ArcBetween(double aDeg, double bDeg) {
  // Example: 10 and 350 give Wrap360(-340) = 20; 350 and 10 give 340, folded to 20.
  const double d = std::fabs(Wrap360(aDeg - bDeg));
  return d > 180 ? 360 - d : d;
}

// A run of columns standing side by side: column first+i stands at startDeg + i * spacing.
struct Block {
  int first;  // index into the unrolled longitudes
  int count;
  double startDeg;  // where its first column stands
};

// Places a run of neighbouring columns so that the one moved furthest moves
// as little as possible: the start halfway between the extremes of where
// each column would put it.
double FitBlock(const std::vector<double>& u, int first, int count, double spacingDeg) {
  // Column i would put the start at u[first+i] - i * spacing, and the midpoint of the lowest and
  // highest of these bounds the largest move. Example: u = 10, 12 at spacing 6 gives starts 10 and
  // 6, so the start is 8 and each column moves 2.
  double lo = u[static_cast<std::size_t>(first)], hi = lo;
  for (int i = 1; i < count; ++i) {
    const double start = u[static_cast<std::size_t>(first + i)] - i * spacingDeg;
    lo = std::min(lo, start);
    hi = std::max(hi, start);
  }
  return (lo + hi) / 2;
}

// Adjacent runs that come too close are joined and placed again, until none
// do: the pooling of neighbours every labelling of a line uses.
std::vector<Block> PoolBlocks(const std::vector<double>& u, double spacingDeg) {
  std::vector<Block> blocks;
  for (int j = 0; j < static_cast<int>(u.size()); ++j) {
    blocks.push_back({j, 1, u[static_cast<std::size_t>(j)]});
    while (blocks.size() >= 2) {
      Block& prev = blocks[blocks.size() - 2];
      const Block& cur = blocks.back();
      // Runs stay apart while the previous one ends at or before the current start. A merge can
      // make the refitted run reach back into the one before it, hence the loop.
      if (prev.startDeg + prev.count * spacingDeg <= cur.startDeg) break;
      prev.count += cur.count;
      prev.startDeg = FitBlock(u, prev.first, prev.count, spacingDeg);
      blocks.pop_back();
    }
  }
  return blocks;
}

}  // namespace

// A longitude equal to the ascendant gives angle 180, the point (-radius, 0). Example: ascendant
// 0, longitude 90 gives angle 270 and (0, radius), straight below the centre.
WheelPoint WheelPointAt(double ascendantDeg, double longitudeDeg, double radius) {
  // The ascendant at 180 degrees of the usual counter-clockwise angle; y
  // grows downward.
  const double angleRad = (180 + longitudeDeg - ascendantDeg) * std::numbers::pi / 180;
  return {radius * std::cos(angleRad), -radius * std::sin(angleRad)};
}

void SpreadAlongCircle(const double* longitudeDeg, int count, double spacingDeg, double* shownDeg) {
  if (count <= 0) return;
  std::vector<int> order(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) order[static_cast<std::size_t>(i)] = i;
  std::vector<double> lon(static_cast<std::size_t>(count));
  // The stable sort keeps equal longitudes in input order, which fixes their order in the spread.
  for (int i = 0; i < count; ++i) lon[static_cast<std::size_t>(i)] = Wrap360(longitudeDeg[i]);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return lon[static_cast<std::size_t>(a)] < lon[static_cast<std::size_t>(b)];
  });

  // Unroll the circle at its widest gap, where spreading is least likely to
  // reach across.
  int cut = 0;  // the unrolled line starts with order[cut]
  double widest = -1;
  for (int k = 0; k < count; ++k) {
    const double here = lon[static_cast<std::size_t>(order[static_cast<std::size_t>(k)])];
    const double next = lon[static_cast<std::size_t>(order[static_cast<std::size_t>((k + 1) % count)])];
    // The gap after the last sorted entry wraps through 360. A strict comparison keeps the first
    // of equally wide gaps.
    const double gap = k + 1 < count ? next - here : next + 360 - here;
    if (gap > widest) {
      widest = gap;
      cut = (k + 1) % count;
    }
  }
  std::vector<int> line(static_cast<std::size_t>(count));
  std::vector<double> u(static_cast<std::size_t>(count));
  for (int j = 0; j < count; ++j) {
    line[static_cast<std::size_t>(j)] = order[static_cast<std::size_t>((cut + j) % count)];
    // Entries taken from before the cut in sorted order come after it on the line, so they get 360
    // added to keep u rising.
    u[static_cast<std::size_t>(j)] = lon[static_cast<std::size_t>(line[static_cast<std::size_t>(j)])] +
                                     (cut + j >= count && cut != 0 ? 360 : 0);
  }

  std::vector<Block> blocks = PoolBlocks(u, spacingDeg);
  // The last run may still reach round to the first: then the first run
  // moves to the end of the line and everything is pooled again, which
  // joins the two.
  for (int guard = 0; guard < count && blocks.size() >= 2; ++guard) {
    const Block& first = blocks.front();
    const Block& last = blocks.back();
    if (last.startDeg + last.count * spacingDeg <= first.startDeg + 360) break;
    std::rotate(line.begin(), line.begin() + first.count, line.end());
    std::vector<double> rotated(u.begin() + first.count, u.end());
    for (int i = 0; i < first.count; ++i) rotated.push_back(u[static_cast<std::size_t>(i)] + 360);
    u = std::move(rotated);
    blocks = PoolBlocks(u, spacingDeg);
  }

  // line maps each unrolled position back to its input index, so shownDeg follows the caller's
  // order.
  for (const Block& b : blocks)
    for (int i = 0; i < b.count; ++i)
      shownDeg[line[static_cast<std::size_t>(b.first + i)]] = Wrap360(b.startDeg + i * spacingDeg);
}

WheelLayout LayoutWheel(const ChartPositions& chart) {
  using namespace wheel;
  WheelLayout w;
  // A failed chart returns the default layout, whose ok is false.
  if (!chart.ok()) return w;
  w.ok = true;
  const double asc = chart.longitudeDeg[kAscendantIndex];
  w.ascendantDeg = asc;
  const auto at = [asc](double lonDeg, double radius) { return WheelPointAt(asc, lonDeg, radius); };

  for (int s = 0; s < 12; ++s) {
    WheelSign& sign = w.signs[static_cast<std::size_t>(s)];
    sign.sign = s;
    sign.boundaryInner = at(30.0 * s, kZodiacInnerRadius);
    sign.boundaryOuter = at(30.0 * s, kZodiacOuterRadius);
    sign.glyph = at(30.0 * s + 15, kSignGlyphRadius);
  }
  for (int d = 0; d < 360; ++d) {
    WheelTick& tick = w.ticks[static_cast<std::size_t>(d)];
    tick.fiveDegree = d % 5 == 0;
    tick.inner = at(d, kZodiacInnerRadius);
    tick.outer = at(d, tick.fiveDegree ? kFiveDegreeTickRadius : kOneDegreeTickRadius);
  }

  // Cusps come from the ascendant's whole ecliptic degree, and each number stands 15 degrees past
  // its cusp.
  const int ascWholeDeg = ToSignPosition(asc).eclipticDegree();
  for (int h = 1; h <= 12; ++h) {
    WheelCusp& cusp = w.cusps[static_cast<std::size_t>(h - 1)];
    cusp.house = h;
    cusp.longitudeDeg = HouseCuspDegree(ascWholeDeg, h);
    cusp.inner = at(cusp.longitudeDeg, kAspectRadius);
    cusp.outer = at(cusp.longitudeDeg, kZodiacInnerRadius);
    cusp.number = at(cusp.longitudeDeg + 15, kHouseNumberRadius);
  }

  // The far end of each axis stops at the zodiac's inner edge.
  const auto axis = [&](double lonDeg) {
    WheelAxis a;
    a.longitudeDeg = lonDeg;
    a.inner = at(lonDeg, kAspectRadius);
    a.outer = at(lonDeg, kZodiacOuterRadius);
    a.oppositeInner = at(lonDeg + 180, kAspectRadius);
    a.oppositeOuter = at(lonDeg + 180, kZodiacInnerRadius);
    a.label = at(lonDeg, kAngleLabelRadius);
    return a;
  };
  w.ascendant = axis(asc);
  w.midheaven = axis(chart.midheavenDeg);

  // The columns: spread at the usual spacing, or at the widest spacing that
  // keeps every column within kMaxGlyphShiftDeg of its degree.
  std::array<double, kWheelColumnCount> trueDeg{};
  for (int i = 0; i < kBodyCount; ++i) trueDeg[static_cast<std::size_t>(i)] = chart.longitudeDeg[static_cast<std::size_t>(i)];
  trueDeg[kWheelNodeColumn] = chart.northNodeDeg;
  std::array<double, kWheelColumnCount> shown{};
  // Each call overwrites shown, so shown holds the layout of the last spacing tried.
  const auto largestShift = [&](double spacingDeg) {
    SpreadAlongCircle(trueDeg.data(), kWheelColumnCount, spacingDeg, shown.data());
    double most = 0;
    for (std::size_t i = 0; i < shown.size(); ++i) most = std::max(most, ArcBetween(shown[i], trueDeg[i]));
    return most;
  };
  double spacing = kGlyphSpacingDeg;
  if (largestShift(spacing) > kMaxGlyphShiftDeg) {
    double fits = 0, tooWide = spacing;  // nothing moves at spacing 0
    // Thirty halvings of 0..6 narrow the spacing to about 6e-9 degrees, and fits is always a
    // spacing known to pass.
    for (int step = 0; step < 30; ++step) {
      const double mid = (fits + tooWide) / 2;
      (largestShift(mid) <= kMaxGlyphShiftDeg ? fits : tooWide) = mid;
    }
    spacing = fits;
    // Run again because the loop's last trial may have been a failing midpoint, which would leave
    // shown wrong.
    largestShift(spacing);
  }
  w.columnSpacingDeg = spacing;
  w.columnScale = spacing / kGlyphSpacingDeg;
  // The chord between neighbouring columns on the glyph ring is 2r sin(spacing/2). Example: at 6
  // degrees this is 2 * 0.765 * sin 3° ≈ 0.080.
  w.glyphDiameter = 2 * kGlyphRadius * std::sin(spacing * std::numbers::pi / 360);

  for (int i = 0; i < kWheelColumnCount; ++i) {
    const auto u = static_cast<std::size_t>(i);
    WheelColumn& c = w.columns[u];
    c.point = i;
    c.longitudeDeg = Wrap360(trueDeg[u]);
    c.shownDeg = shown[u];
    // The node's column gets no speed and is always Direct.
    c.motion = i < kBodyCount ? MotionOf(chart.speedDegPerDay[u]) : Motion::Direct;
    const SignPosition p = ToSignPosition(c.longitudeDeg);
    c.sign = p.sign;
    c.degreeInSign = p.degree;
    c.minute = p.minute;
    c.glyph = at(c.shownDeg, kGlyphRadius);
    c.degreeText = at(c.shownDeg, kDegreeTextRadius);
    c.minuteText = at(c.shownDeg, kMinuteTextRadius);
    c.motionText = at(c.shownDeg, kMotionTextRadius);
    c.trueOuter = at(c.longitudeDeg, kZodiacInnerRadius);
    c.trueInner = at(c.longitudeDeg, kTrueDegreeRadius);
    // The leader ends at the glyph's edge nearest the zodiac, half a diameter beyond its centre.
    c.leaderEnd = at(c.shownDeg, kGlyphRadius + w.glyphDiameter / 2);
  }

  const AspectPoints points = MakeAspectPoints(chart.longitudeDeg, chart.speedDegPerDay, chart.midheavenDeg);
  for (const Aspect& a : FindAspects(points)) {
    const texts::AspectFamily family = FamilyOf(a.kind);
    // Conjunctions are skipped before the count advances, so aspectLineCount counts only the lines
    // drawn.
    if (family == texts::AspectFamily::Conjunction) continue;
    WheelAspectLine& line = w.aspectLines[static_cast<std::size_t>(w.aspectLineCount++)];
    line.aspect = a;
    line.family = family;
    const double allowed = AllowedOrbDeg(a.kind, a.a, a.b);
    // Example: an orb of 2 within an allowed 8 gives 0.75. A zero allowance gives 1 instead of
    // dividing by zero.
    line.strength = allowed > 0 ? std::clamp(1 - a.orbDeg / allowed, 0.0, 1.0) : 1;
    // Lines join the points' true degrees, not their spread column positions.
    line.from = at(points[a.a].longitudeDeg, kAspectRadius);
    line.to = at(points[a.b].longitudeDeg, kAspectRadius);
  }
  return w;
}

}  // namespace quillora
