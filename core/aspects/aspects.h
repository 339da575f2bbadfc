#pragma once
// How the points of a chart stand to one another: the five major aspects
// with their orbs, found from the points' longitudes, and whether each is
// growing exact or drawing apart from the points' daily motion.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/texts/aspect_texts.h"

namespace quillora {

// The points aspects are looked for between: 0 Sun .. 9 Pluto and 10 the
// ascendant (ChartPositions order), then the midheaven degree (MC).
inline constexpr int kMidheavenPoint = 11;
inline constexpr int kAspectPointCount = 12;

// "Sun" .. "Pluto", "Ascendant", "MC".
std::string_view AspectPointName(int point);

enum class AspectKind : std::uint8_t { Conjunction, Sextile, Square, Trine, Opposition, Quincunx };

struct AspectRule {
  AspectKind kind;
  double angleDeg;
  double orbDeg;           // how far from the exact angle the aspect still holds
  double orbWithLightDeg;  // the same when the Sun or the Moon takes part
  bool major;              // listed as an aspect; the quincunx only shapes a yod
  std::string_view name;   // "trine"
  std::string_view glyph;  // "△", UTF-8
};

// Every aspect the program knows, in AspectKind order; the one table of orbs
// (its source is named in aspects.cpp).
extern const std::array<AspectRule, 6> AspectRules;
inline const AspectRule& RuleOf(AspectKind kind) { return AspectRules[static_cast<std::size_t>(kind)]; }

// The family an aspect belongs to, which chooses its paragraph and colour:
// the conjunction alone, the sextile and the trine harmonious, the square and
// the opposition tense. The quincunx, never listed, counts as tense.
constexpr texts::AspectFamily FamilyOf(AspectKind kind) {
  switch (kind) {
    case AspectKind::Conjunction: return texts::AspectFamily::Conjunction;
    case AspectKind::Sextile:
    case AspectKind::Trine: return texts::AspectFamily::Harmonious;
    case AspectKind::Square:
    case AspectKind::Opposition:
    case AspectKind::Quincunx: break;
  }
  return texts::AspectFamily::Tense;
}

// A point's ecliptic longitude in degrees (any value; it is wrapped) and its
// motion in degrees per day, negative when retrograde.
struct ChartPoint {
  double longitudeDeg = 0;
  double speedDegPerDay = 0;
};
using AspectPoints = std::array<ChartPoint, kAspectPointCount>;

// The points of a chart: bodies 0..9 with their speeds, then the ascendant
// and the MC. The two angles count as fixed points, so a body applies to
// them or separates by its own motion alone: their daily turn with the
// Earth would otherwise decide every aspect they take part in.
AspectPoints MakeAspectPoints(const std::array<double, 11>& longitudeDeg, const std::array<double, 10>& speedDegPerDay,
                              double midheavenDeg);

struct Aspect {
  std::uint8_t a = 0;  // point index, a < b
  std::uint8_t b = 0;
  AspectKind kind = AspectKind::Conjunction;
  double orbDeg = 0;      // distance from the exact angle, 0 <= orb <= the rule's orb
  bool applying = false;  // the orb shrinks with the points' motion; false when exact

  bool operator==(const Aspect&) const = default;
};

// At most one aspect per pair of points, since no two orbs overlap.
inline constexpr int kMaxAspects = kAspectPointCount * (kAspectPointCount - 1) / 2;
struct AspectList {
  std::array<Aspect, kMaxAspects> items{};
  int count = 0;

  const Aspect* begin() const { return items.data(); }
  const Aspect* end() const { return items.data() + count; }
  bool empty() const { return count == 0; }
  int size() const { return count; }
  const Aspect& operator[](int i) const { return items[static_cast<std::size_t>(i)]; }
  // The slots past the last aspect are left empty, so whole lists compare.
  bool operator==(const AspectList&) const = default;
};

// The orb allowed for `kind` between points `a` and `b`.
double AllowedOrbDeg(AspectKind kind, int a, int b);

// The aspect of `kind` between points `a` < `b`, if they are within its orb.
// Also answers for the quincunx, which FindAspects does not list.
std::optional<Aspect> FindAspect(const AspectPoints& points, int a, int b, AspectKind kind);

// Every major aspect among the points, pair by pair: (0,1), (0,2) .. (10,11).
AspectList FindAspects(const AspectPoints& points);

// The same among the first `count` points, with `withQuincunx` the quincunx
// too (for the patterns).
AspectList FindAspectsAmong(const AspectPoints& points, int count, bool withQuincunx);

// The major aspects of `aspects`, in their order: FindAspects(points) from
// FindAspectsAmong(points, kAspectPointCount, true), so one pass over the
// pairs serves both the list and the patterns.
AspectList MajorAspectsOf(const AspectList& aspects);

// The same list, smallest orb first; equal orbs keep the pair order.
AspectList StrongestFirst(const AspectList& aspects);

}  // namespace quillora
