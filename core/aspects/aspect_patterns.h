#pragma once
// Figures that three or more bodies make together: a grand trine, a T-square,
// a grand cross, a yod, and a stellium of three or more bodies in one sign.
// Only the ten bodies take part; the angles do not.
#include <array>
#include <cstdint>
#include <vector>

#include "core/aspects/aspects.h"

namespace quillora {

enum class PatternKind : std::uint8_t { GrandCross, GrandTrine, TSquare, Yod, Stellium };

// The bodies of a pattern, body indexes 0..9, in an order that says their
// roles:
//   GrandTrine  the three bodies, lowest index first
//   TSquare     the two in opposition, then every body square to both
//   GrandCross  one opposition, then the other: (0,1) and (2,3)
//   Yod         the two in sextile, then every body quincunx to both
//   Stellium    the bodies in `sign`, in body order
struct AspectPattern {
  PatternKind kind = PatternKind::GrandTrine;
  std::array<std::uint8_t, 10> bodies{};
  int count = 0;
  int sign = -1;  // the stellium's sign 0..11, else -1

  bool operator==(const AspectPattern&) const = default;
};

// The patterns among bodies 0..9 of `points`, by kind in PatternKind order
// and within a kind by their bodies. Bodies together at the apex of one
// T-square or yod make one pattern, not one each; a T-square that is part of
// a grand cross found here is not listed again.
std::vector<AspectPattern> FindPatterns(const AspectPoints& points);
// The same from the aspects already found among the points with the
// quincunx (FindAspectsAmong(points, n, true), n at least kBodyCount);
// pairs with the angles are passed over.
std::vector<AspectPattern> FindPatterns(const AspectPoints& points, const AspectList& withQuincunx);

}  // namespace quillora
