#include "core/aspects/aspect_patterns.h"

#include <bit>
#include <initializer_list>

#include "core/astro/position_label.h"
#include "core/entry/signs.h"

namespace quillora {

namespace {

using BodySet = std::uint16_t;  // bit `body` for bodies 0..9

constexpr BodySet Bit(int body) { return static_cast<BodySet>(1u << body); }

// For each body and aspect kind, the bodies in that aspect to it; the
// quincunx included.
struct BodyGrid {
  std::array<std::array<BodySet, 6>, kBodyCount> with{};

  BodySet To(int body, AspectKind kind) const {
    return with[static_cast<std::size_t>(body)][static_cast<std::size_t>(kind)];
  }
  bool Is(int a, int b, AspectKind kind) const { return (To(a, kind) & Bit(b)) != 0; }
};

BodyGrid GridOf(const AspectList& withQuincunx) {
  BodyGrid grid;
  for (const Aspect& aspect : withQuincunx) {
    if (aspect.b >= kBodyCount) continue;  // a < b: both are bodies
    const auto kind = static_cast<std::size_t>(aspect.kind);
    grid.with[aspect.a][kind] |= Bit(aspect.b);
    grid.with[aspect.b][kind] |= Bit(aspect.a);
  }
  return grid;
}

// Calls `use` with each body in `set`, lowest first.
template <typename Use>
void ForEachBody(BodySet set, Use&& use) {
  for (unsigned bits = set; bits != 0; bits &= bits - 1) use(std::countr_zero(bits));
}

// The bodies above `body`.
constexpr BodySet Above(int body) { return static_cast<BodySet>(~((2u << body) - 1) & 0x3FFu); }

}  // namespace

std::vector<AspectPattern> FindPatterns(const AspectPoints& points) {
  return FindPatterns(points, FindAspectsAmong(points, kBodyCount, true));
}

std::vector<AspectPattern> FindPatterns(const AspectPoints& points, const AspectList& withQuincunx) {
  const BodyGrid grid = GridOf(withQuincunx);
  std::vector<AspectPattern> found;
  const auto add = [&found](PatternKind kind, std::initializer_list<int> bodies, BodySet more = 0) {
    AspectPattern& p = found.emplace_back();
    p.kind = kind;
    for (int body : bodies) p.bodies[static_cast<std::size_t>(p.count++)] = static_cast<std::uint8_t>(body);
    ForEachBody(more, [&p](int body) { p.bodies[static_cast<std::size_t>(p.count++)] = static_cast<std::uint8_t>(body); });
  };

  // Grand crosses first, remembering their T-squares' apexes so they are
  // named once: the oppositions (a, b) and (c, d), a < c < d, c and d square
  // to both a and b.
  std::array<std::array<BodySet, kBodyCount>, kBodyCount> crossApexes{};
  for (int a = 0; a < kBodyCount; ++a) {
    ForEachBody(grid.To(a, AspectKind::Opposition) & Above(a), [&](int b) {
      const BodySet squareToBoth = grid.To(a, AspectKind::Square) & grid.To(b, AspectKind::Square);
      ForEachBody(squareToBoth & Above(a), [&](int c) {
        ForEachBody(grid.To(c, AspectKind::Opposition) & squareToBoth & Above(c), [&](int d) {
          add(PatternKind::GrandCross, {a, b, c, d});
          crossApexes[static_cast<std::size_t>(a)][static_cast<std::size_t>(b)] |= Bit(c) | Bit(d);
          crossApexes[static_cast<std::size_t>(c)][static_cast<std::size_t>(d)] |= Bit(a) | Bit(b);
        });
      });
    });
  }

  for (int a = 0; a < kBodyCount; ++a) {
    const BodySet trinesOfA = grid.To(a, AspectKind::Trine);
    ForEachBody(trinesOfA & Above(a), [&](int b) {
      ForEachBody(trinesOfA & grid.To(b, AspectKind::Trine) & Above(b), [&](int c) {
        add(PatternKind::GrandTrine, {a, b, c});
      });
    });
  }

  // A base pair and every body at its apex.
  const auto apexes = [&](PatternKind kind, AspectKind base, AspectKind toApex, bool skipCrosses) {
    for (int a = 0; a < kBodyCount; ++a) {
      ForEachBody(grid.To(a, base) & Above(a), [&](int b) {
        BodySet apex = grid.To(a, toApex) & grid.To(b, toApex);
        if (skipCrosses) apex &= static_cast<BodySet>(~crossApexes[static_cast<std::size_t>(a)][static_cast<std::size_t>(b)]);
        if (apex != 0) add(kind, {a, b}, apex);
      });
    }
  };
  apexes(PatternKind::TSquare, AspectKind::Opposition, AspectKind::Square, true);
  apexes(PatternKind::Yod, AspectKind::Sextile, AspectKind::Quincunx, false);

  // The sign each body is shown in, from the same truncation as its label.
  std::array<BodySet, kSignCount> inSign{};
  for (int body = 0; body < kBodyCount; ++body) {
    const int sign = ToSignPosition(points[static_cast<std::size_t>(body)].longitudeDeg).sign;
    if (sign >= 0 && sign < kSignCount) inSign[static_cast<std::size_t>(sign)] |= Bit(body);
  }
  for (int sign = 0; sign < kSignCount; ++sign) {
    const BodySet bodies = inSign[static_cast<std::size_t>(sign)];
    if (std::popcount(bodies) < 3) continue;
    add(PatternKind::Stellium, {}, bodies);
    found.back().sign = sign;
  }
  return found;
}

}  // namespace quillora
