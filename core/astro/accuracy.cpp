#include "core/astro/accuracy.h"

#include <array>
#include <cmath>

#include "core/astro/position_label.h"
#include "core/astro/time_base.h"

namespace quillora {
namespace {

// Largest error in degrees over 2,000 random births 1900-2050, measured
// against two independent ephemerides (which agree with each other within
// 0.011 degrees), per body in ChartPositions order: Sun, Moon, Mercury,
// Venus, Mars, Jupiter, Saturn, Uranus, Neptune, Pluto, ascendant.
//
// What a number means depends on the frame:
// - J2000 (classic): the Sun and planets compared with their J2000 positions,
//   the frame they are computed in. Against the positions of the date they
//   are further off by the precession since 2000 (up to 1.4 degrees in 1900);
//   that is the frame's choice, not an error of the formulas.
// - Equinox of the date: the Sun and planets compared with the date's
//   positions. The precession formula adds less than 0.01 degrees, so the
//   figures are the J2000 ones.
// The Moon and the ascendant are of the date in both frames and are compared
// with the date's positions. The ascendant's figure holds below 66 degrees of
// latitude; beyond the polar circles its quadrant rule may give the opposite
// point (a convention), and the figure is kept for the edge mark.
constexpr std::array<double, 11> kJ2000Deg = {0.08, 0.05, 0.08, 0.08, 0.08, 0.19, 0.2, 0.08, 0.08, 0.08, 0.03};
constexpr std::array<double, 11> kOfDateDeg = {0.08, 0.05, 0.08, 0.08, 0.08, 0.19, 0.2, 0.08, 0.08, 0.08, 0.03};

}  // namespace

double StatedAccuracyDeg(int body, PositionFrame frame) {
  if (body < 0 || body >= static_cast<int>(kJ2000Deg.size())) return 0;
  const auto i = static_cast<std::size_t>(body);
  return frame == PositionFrame::OfDate ? kOfDateDeg[i] : kJ2000Deg[i];
}

int SignAcrossNearEdge(double longitudeDeg, double accuracyDeg) {
  return SignAcrossNearEdge(longitudeDeg, ToSignPosition(longitudeDeg).sign, accuracyDeg);
}

int SignAcrossNearEdge(double longitudeDeg, int sign, double accuracyDeg) {
  const double intoSign = ExactRemainder(std::fabs(longitudeDeg), 30.0);
  if (intoSign <= accuracyDeg) return (sign + 11) % 12;
  if (30.0 - intoSign <= accuracyDeg) return (sign + 1) % 12;
  return -1;
}

}  // namespace quillora
