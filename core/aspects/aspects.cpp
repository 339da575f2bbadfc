#include "core/aspects/aspects.h"

#include <algorithm>
#include <cmath>

#include "core/entry/signs.h"

namespace quillora {

// The orbs are the table of major aspects that the English Wikipedia article
// "Astrological aspect" gave as a middle ground among astrologers: 10 degrees
// for a conjunction with the Sun or the Moon and 8 for other conjunctions,
// 8 for the square, the trine and the opposition, 6 for the sextile and 3
// for the quincunx. The same orbs hold for the ascendant and the MC.
const std::array<AspectRule, 6> AspectRules = {{
    {AspectKind::Conjunction, 0, 8, 10, true, "conjunction", "\u260C"},
    {AspectKind::Sextile, 60, 6, 6, true, "sextile", "\u26B9"},
    {AspectKind::Square, 90, 8, 8, true, "square", "\u25A1"},
    {AspectKind::Trine, 120, 8, 8, true, "trine", "\u25B3"},
    {AspectKind::Opposition, 180, 8, 8, true, "opposition", "\u260D"},
    {AspectKind::Quincunx, 150, 3, 3, false, "quincunx", "\u26BB"},
}};

std::string_view AspectPointName(int point) {
  if (point >= 0 && point < kBodyCount) return BodyNames[static_cast<std::size_t>(point)];
  if (point == kAscendantIndex) return "Ascendant";
  if (point == kMidheavenPoint) return "MC";
  return {};
}

AspectPoints MakeAspectPoints(const std::array<double, 11>& longitudeDeg, const std::array<double, 10>& speedDegPerDay,
                              double midheavenDeg) {
  AspectPoints points{};
  for (std::size_t i = 0; i < speedDegPerDay.size(); ++i) points[i] = {longitudeDeg[i], speedDegPerDay[i]};
  points[kAscendantIndex] = {longitudeDeg[kAscendantIndex], 0};
  points[kMidheavenPoint] = {midheavenDeg, 0};
  return points;
}

namespace {

bool IsLight(int point) { return point == 0 || point == 1; }

// How two points stand: `b`'s longitude less `a`'s, wrapped into
// [-180, 180), and how fast their distance apart is changing.
struct Separation {
  double signedDeg;  // -180 <= value < 180
  double deg;        // 0..180
  double rateDegPerDay;
};

Separation SeparationOf(const ChartPoint& first, const ChartPoint& second) {
  double d = std::fmod(second.longitudeDeg - first.longitudeDeg, 360.0);
  if (d >= 180) d -= 360;
  if (d < -180) d += 360;
  const double relative = second.speedDegPerDay - first.speedDegPerDay;
  return {d, std::fabs(d), d >= 0 ? relative : -relative};
}

std::optional<Aspect> Match(const Separation& s, int a, int b, const AspectRule& rule) {
  const double offset = s.deg - rule.angleDeg;
  const double orb = std::fabs(offset);
  if (orb > AllowedOrbDeg(rule.kind, a, b)) return std::nullopt;
  // The orb grows while the distance moves away from the exact angle; at the
  // exact angle any motion takes it away.
  const double orbRate = offset >= 0 ? s.rateDegPerDay : -s.rateDegPerDay;
  Aspect aspect;
  aspect.a = static_cast<std::uint8_t>(a);
  aspect.b = static_cast<std::uint8_t>(b);
  aspect.kind = rule.kind;
  aspect.orbDeg = orb;
  aspect.applying = orb > 0 && orbRate < 0;
  return aspect;
}

}  // namespace

double AllowedOrbDeg(AspectKind kind, int a, int b) {
  const AspectRule& rule = RuleOf(kind);
  return IsLight(a) || IsLight(b) ? rule.orbWithLightDeg : rule.orbDeg;
}

std::optional<Aspect> FindAspect(const AspectPoints& points, int a, int b, AspectKind kind) {
  const Separation s = SeparationOf(points[static_cast<std::size_t>(a)], points[static_cast<std::size_t>(b)]);
  return Match(s, a, b, RuleOf(kind));
}

AspectList FindAspects(const AspectPoints& points) {
  AspectList list;
  for (int a = 0; a < kAspectPointCount; ++a) {
    for (int b = a + 1; b < kAspectPointCount; ++b) {
      const Separation s = SeparationOf(points[static_cast<std::size_t>(a)], points[static_cast<std::size_t>(b)]);
      for (const AspectRule& rule : AspectRules) {
        if (!rule.major) continue;
        if (const std::optional<Aspect> aspect = Match(s, a, b, rule)) {
          list.items[static_cast<std::size_t>(list.count++)] = *aspect;
          break;
        }
      }
    }
  }
  return list;
}

AspectList StrongestFirst(const AspectList& aspects) {
  AspectList sorted = aspects;
  std::stable_sort(sorted.items.begin(), sorted.items.begin() + sorted.count,
                   [](const Aspect& x, const Aspect& y) { return x.orbDeg < y.orbDeg; });
  return sorted;
}

}  // namespace quillora
