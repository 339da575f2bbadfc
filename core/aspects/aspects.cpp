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
  double d = second.longitudeDeg - first.longitudeDeg;
  // fmod leaves a difference below a whole turn as it is; most charts' are.
  if (!(std::fabs(d) < 360)) d = std::fmod(d, 360.0);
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

std::optional<Aspect> NearestAspect(const AspectPoints& points, int a, int b, bool majorOnly) {
  const Separation s = SeparationOf(points[static_cast<std::size_t>(a)], points[static_cast<std::size_t>(b)]);
  // Every aspect's angle is a multiple of 30 degrees and every orb is below
  // 15, so only the aspect at the nearest multiple can hold.
  static constexpr std::array<int, 7> kRuleAt = {0, -1, 1, 2, 3, 5, 4};  // AspectRules index by angle / 30
  const double slot = (s.deg + 15) / 30;
  const int rule = kRuleAt[slot >= 0 && slot < 6 ? static_cast<std::size_t>(slot) : 6];
  if (rule < 0) return std::nullopt;
  const AspectRule& r = AspectRules[static_cast<std::size_t>(rule)];
  if (majorOnly && !r.major) return std::nullopt;
  return Match(s, a, b, r);
}

AspectList FindAspects(const AspectPoints& points) {
  AspectList list;
  for (int a = 0; a < kAspectPointCount; ++a) {
    for (int b = a + 1; b < kAspectPointCount; ++b) {
      if (const std::optional<Aspect> aspect = NearestAspect(points, a, b, true))
        list.items[static_cast<std::size_t>(list.count++)] = *aspect;
    }
  }
  return list;
}

AspectList StrongestFirst(const AspectList& aspects) {
  // A chart has a dozen or two aspects: an insertion sort, stable, beats a
  // merge sort's set-up.
  AspectList sorted = aspects;
  for (int i = 1; i < sorted.count; ++i) {
    const Aspect item = sorted.items[static_cast<std::size_t>(i)];
    int j = i;
    for (; j > 0 && item.orbDeg < sorted.items[static_cast<std::size_t>(j - 1)].orbDeg; --j)
      sorted.items[static_cast<std::size_t>(j)] = sorted.items[static_cast<std::size_t>(j - 1)];
    sorted.items[static_cast<std::size_t>(j)] = item;
  }
  return sorted;
}

}  // namespace quillora
