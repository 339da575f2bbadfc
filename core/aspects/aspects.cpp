#include "core/aspects/aspects.h"

#include <algorithm>
#include <bit>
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

namespace {

// Every aspect's angle is a multiple of 30 degrees and every orb is below
// 15, so only the aspect at the nearest multiple can hold: a row per
// multiple, from the one table. The semi-sextile's row, and the quincunx's
// where it is not asked for, never hold.
// The rows hold the orb for the points they serve: with the Sun or the Moon
// (the first two points, so every pair a row of theirs meets) or without.
struct NearestRule {
  double angleDeg = 0;
  double orbDeg = -1;
  AspectKind kind = AspectKind::Conjunction;
};
using NearestRules = std::array<NearestRule, 7>;

NearestRules RulesByMultiple(bool withQuincunx, bool withLight) {
  NearestRules rows{};
  for (std::size_t i = 0; i < rows.size(); ++i) rows[i].angleDeg = 30.0 * static_cast<double>(i);
  for (const AspectRule& rule : AspectRules) {
    if (!rule.major && !withQuincunx) continue;
    rows[static_cast<std::size_t>(rule.angleDeg / 30)] = {rule.angleDeg,
                                                          withLight ? rule.orbWithLightDeg : rule.orbDeg, rule.kind};
  }
  return rows;
}

}  // namespace

// Written without branches on the data: whether a pair holds an aspect, and
// the signs of its distance and motion, are as good as random, and each
// mispredicted branch costs more than the arithmetic. Signs are moved as
// bits; a difference or sum that gives zero gives +0, so a sign bit set
// means below zero.
AspectList FindAspectsAmong(const AspectPoints& points, int count, bool withQuincunx) {
  using Bits = std::uint64_t;
  constexpr Bits kSign = Bits{1} << 63;
  const auto bits = [](double x) { return std::bit_cast<Bits>(x); };
  const auto mask = [](bool condition) { return Bits{0} - static_cast<Bits>(condition); };
  static const std::array<NearestRules, 4> kRows = {RulesByMultiple(false, false), RulesByMultiple(false, true),
                                                    RulesByMultiple(true, false), RulesByMultiple(true, true)};
  static_assert(kAspectPointCount > 2);
  const Bits turn = bits(360.0);
  AspectList list;
  count = std::clamp(count, 0, kAspectPointCount);
  for (int a = 0; a < count; ++a) {
    const NearestRules& rows = kRows[2 * std::size_t{withQuincunx} + std::size_t{IsLight(a)}];
    const ChartPoint& first = points[static_cast<std::size_t>(a)];
    for (int b = a + 1; b < count; ++b) {
      const ChartPoint& second = points[static_cast<std::size_t>(b)];
      double d = second.longitudeDeg - first.longitudeDeg;
      // fmod leaves a difference below a whole turn as it is; most charts' are.
      if (!(std::fabs(d) < 360)) d = std::fmod(d, 360.0);
      // Into [-180, 180): less a turn from 180 up, plus one below -180.
      d -= std::bit_cast<double>(turn & mask(d >= 180));
      d += std::bit_cast<double>(turn & mask(d < -180));
      const double deg = std::fabs(d);
      const double relative = second.speedDegPerDay - first.speedDegPerDay;
      // How fast the distance grows: the relative motion, turned where b is behind.
      const Bits rate = bits(relative) ^ (bits(d) & kSign);

      const double multiple = std::min(6.0, (deg + 15) / 30);
      const NearestRule& rule = rows[static_cast<std::size_t>(static_cast<int>(multiple))];
      const double offset = deg - rule.angleDeg;
      const double orb = std::fabs(offset);
      const double allowed = rule.orbDeg;  // b > a: a light only where a is one
      // The orb grows while the distance moves away from the exact angle; at
      // the exact angle any motion takes it away.
      const double orbRate = std::bit_cast<double>(rate ^ (bits(offset) & kSign));
      Aspect& item = list.items[static_cast<std::size_t>(list.count)];
      item.a = static_cast<std::uint8_t>(a);
      item.b = static_cast<std::uint8_t>(b);
      item.kind = rule.kind;
      item.orbDeg = orb;
      item.applying = (orb > 0) & (orbRate < 0);
      list.count += static_cast<int>(!(orb > allowed));
    }
  }
  // The slot written last may hold a pair that had no aspect.
  if (list.count < kMaxAspects) list.items[static_cast<std::size_t>(list.count)] = Aspect{};
  return list;
}

AspectList FindAspects(const AspectPoints& points) { return FindAspectsAmong(points, kAspectPointCount, false); }

AspectList MajorAspectsOf(const AspectList& aspects) {
  AspectList major;
  for (const Aspect& aspect : aspects) {
    major.items[static_cast<std::size_t>(major.count)] = aspect;
    major.count += static_cast<int>(RuleOf(aspect.kind).major);
  }
  if (major.count < kMaxAspects) major.items[static_cast<std::size_t>(major.count)] = Aspect{};
  return major;
}

AspectList StrongestFirst(const AspectList& aspects) {
  // Each aspect's place is the number of aspects with a smaller orb, and of
  // those before it with the same: counted without branches, since the
  // orbs' order is as good as random. Only a NaN orb, which has no place,
  // takes the insertion sort.
  const int n = std::clamp(aspects.count, 0, kMaxAspects);
  // The orbs side by side, read again and again below.
  std::array<double, kMaxAspects> orbs;
  bool ordered = true;
  for (int i = 0; i < n; ++i) {
    orbs[static_cast<std::size_t>(i)] = aspects.items[static_cast<std::size_t>(i)].orbDeg;
    ordered &= !std::isnan(orbs[static_cast<std::size_t>(i)]);
  }
  AspectList sorted;
  sorted.count = n;
  if (ordered) {
    for (int i = 0; i < n; ++i) {
      const double orb = orbs[static_cast<std::size_t>(i)];
      // Those before it with a smaller or the same orb, those after with a smaller.
      int place = 0;
      for (int j = 0; j < i; ++j) place += static_cast<int>(orbs[static_cast<std::size_t>(j)] <= orb);
      for (int j = i + 1; j < n; ++j) place += static_cast<int>(orbs[static_cast<std::size_t>(j)] < orb);
      sorted.items[static_cast<std::size_t>(place)] = aspects.items[static_cast<std::size_t>(i)];
    }
    return sorted;
  }
  sorted = aspects;
  for (int i = 1; i < n; ++i) {
    const Aspect item = sorted.items[static_cast<std::size_t>(i)];
    int j = i;
    for (; j > 0 && item.orbDeg < sorted.items[static_cast<std::size_t>(j - 1)].orbDeg; --j)
      sorted.items[static_cast<std::size_t>(j)] = sorted.items[static_cast<std::size_t>(j - 1)];
    sorted.items[static_cast<std::size_t>(j)] = item;
  }
  return sorted;
}

}  // namespace quillora
