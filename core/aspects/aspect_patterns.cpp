#include "core/aspects/aspect_patterns.h"

#include <optional>

#include "core/astro/position_label.h"
#include "core/entry/signs.h"

namespace quillora {

namespace {

constexpr int kNone = -1;

// The aspect kind between every two bodies, or kNone; the quincunx included.
struct BodyGrid {
  std::array<std::array<int, kBodyCount>, kBodyCount> kind{};

  bool Is(int a, int b, AspectKind k) const {
    return kind[static_cast<std::size_t>(a)][static_cast<std::size_t>(b)] == static_cast<int>(k);
  }
};

BodyGrid GridOf(const AspectPoints& points) {
  BodyGrid grid;
  for (auto& row : grid.kind) row.fill(kNone);
  for (int a = 0; a < kBodyCount; ++a) {
    for (int b = a + 1; b < kBodyCount; ++b) {
      if (const std::optional<Aspect> aspect = NearestAspect(points, a, b, false)) {
        grid.kind[static_cast<std::size_t>(a)][static_cast<std::size_t>(b)] = static_cast<int>(aspect->kind);
        grid.kind[static_cast<std::size_t>(b)][static_cast<std::size_t>(a)] = static_cast<int>(aspect->kind);
      }
    }
  }
  return grid;
}

AspectPattern Pattern(PatternKind kind, std::initializer_list<int> bodies) {
  AspectPattern p;
  p.kind = kind;
  for (int body : bodies) p.bodies[static_cast<std::size_t>(p.count++)] = static_cast<std::uint8_t>(body);
  return p;
}

// Both `a` and `b` stand in `kind` to `apex`.
bool BothTo(const BodyGrid& grid, int a, int b, int apex, AspectKind kind) {
  return apex != a && apex != b && grid.Is(a, apex, kind) && grid.Is(b, apex, kind);
}

}  // namespace

std::vector<AspectPattern> FindPatterns(const AspectPoints& points) {
  const BodyGrid grid = GridOf(points);
  std::vector<AspectPattern> found;

  // Grand crosses first, remembering their T-squares so they are named once.
  std::array<std::array<std::array<bool, kBodyCount>, kBodyCount>, kBodyCount> inCross{};
  for (int a = 0; a < kBodyCount; ++a) {
    for (int b = a + 1; b < kBodyCount; ++b) {
      if (!grid.Is(a, b, AspectKind::Opposition)) continue;
      for (int c = a + 1; c < kBodyCount; ++c) {
        for (int d = c + 1; d < kBodyCount; ++d) {
          if (c == b || d == b || !grid.Is(c, d, AspectKind::Opposition)) continue;
          if (!BothTo(grid, a, b, c, AspectKind::Square) || !BothTo(grid, a, b, d, AspectKind::Square)) continue;
          found.push_back(Pattern(PatternKind::GrandCross, {a, b, c, d}));
          const auto mark = [&inCross](int x, int y, int apex) {
            inCross[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)][static_cast<std::size_t>(apex)] = true;
          };
          mark(a, b, c);
          mark(a, b, d);
          mark(c, d, a);
          mark(c, d, b);
        }
      }
    }
  }

  for (int a = 0; a < kBodyCount; ++a)
    for (int b = a + 1; b < kBodyCount; ++b)
      for (int c = b + 1; c < kBodyCount; ++c)
        if (grid.Is(a, b, AspectKind::Trine) && grid.Is(b, c, AspectKind::Trine) && grid.Is(a, c, AspectKind::Trine))
          found.push_back(Pattern(PatternKind::GrandTrine, {a, b, c}));

  // A base pair and every body at its apex.
  const auto apexes = [&](PatternKind kind, AspectKind base, AspectKind toApex, bool skipCrosses) {
    for (int a = 0; a < kBodyCount; ++a) {
      for (int b = a + 1; b < kBodyCount; ++b) {
        if (!grid.Is(a, b, base)) continue;
        AspectPattern pattern = Pattern(kind, {a, b});
        for (int apex = 0; apex < kBodyCount; ++apex) {
          if (!BothTo(grid, a, b, apex, toApex)) continue;
          if (skipCrosses &&
              inCross[static_cast<std::size_t>(a)][static_cast<std::size_t>(b)][static_cast<std::size_t>(apex)])
            continue;
          pattern.bodies[static_cast<std::size_t>(pattern.count++)] = static_cast<std::uint8_t>(apex);
        }
        if (pattern.count > 2) found.push_back(pattern);
      }
    }
  };
  apexes(PatternKind::TSquare, AspectKind::Opposition, AspectKind::Square, true);
  apexes(PatternKind::Yod, AspectKind::Sextile, AspectKind::Quincunx, false);

  // The sign each body is shown in, from the same truncation as its label.
  std::array<int, kBodyCount> signOf{};
  std::array<int, kSignCount> inSign{};
  for (int body = 0; body < kBodyCount; ++body) {
    const int sign = ToSignPosition(points[static_cast<std::size_t>(body)].longitudeDeg).sign;
    signOf[static_cast<std::size_t>(body)] = sign;
    if (sign >= 0 && sign < kSignCount) ++inSign[static_cast<std::size_t>(sign)];
  }
  for (int sign = 0; sign < kSignCount; ++sign) {
    if (inSign[static_cast<std::size_t>(sign)] < 3) continue;
    AspectPattern stellium;
    stellium.kind = PatternKind::Stellium;
    stellium.sign = sign;
    for (int body = 0; body < kBodyCount; ++body)
      if (signOf[static_cast<std::size_t>(body)] == sign)
        stellium.bodies[static_cast<std::size_t>(stellium.count++)] = static_cast<std::uint8_t>(body);
    found.push_back(stellium);
  }
  return found;
}

}  // namespace quillora
