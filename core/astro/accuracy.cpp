/*
 * Gives each chart position its stated error and tests whether that error could carry the position
 * into a neighbouring sign. StatedErrorDeg picks the figure by source and body, and for Classic
 * adds the precession since J2000 to the Sun and planets. SignAcrossNearEdge measures the distance
 * to both edges of the sign. ClassicAscendantIsSetting checks the classic ascendant against the
 * rising point.
 */
#include "core/astro/accuracy.h"

#include <array>
#include <cmath>

#include "core/astro/angles.h"
#include "core/astro/ascendant.h"
#include "core/astro/position_label.h"
#include "core/astro/precession.h"
#include "core/astro/sky.h"
#include "core/entry/signs.h"

namespace quillora {
namespace {

// The stated errors, per body in ChartPositions order: Sun, Moon, Mercury,
// Venus, Mars, Jupiter, Saturn, Uranus, Neptune, Pluto, ascendant.
#include "core/astro/accuracy_figures.inc"

// True for the Sun and for bodies 2 up to kBodyCount, so the Moon (1) and anything from kBodyCount
// on get no precession term.
bool OnJ2000Equinox(int body) { return body == 0 || (body >= 2 && body < kBodyCount); }

}  // namespace

double StatedErrorDeg(const ChartPositions& chart, int body, const UniversalTime& ut) {
  // Indices outside 0..kAscendantIndex report an error of zero.
  if (body < 0 || body > kAscendantIndex) return 0;
  const auto i = static_cast<std::size_t>(body);
  if (chart.source == PositionSource::Sky) return chart.skyBuiltInTheory ? kSkyBuiltInErrorDeg[i] : kSkyErrorDeg[i];
  double error = kClassicFormulaErrorDeg[i];
  if (OnJ2000Equinox(body)) error += std::fabs(PrecessionSinceJ2000Deg(ut.daysSinceJ2000));
  return error;
}

int SignAcrossNearEdge(double longitudeDeg, double errorDeg) {
  return SignAcrossNearEdge(longitudeDeg, ToSignPosition(longitudeDeg).sign, errorDeg);
}

int SignAcrossNearEdge(double longitudeDeg, int sign, double errorDeg) {
  // For example, longitude 59.7 in sign 1 with an error of 0.5 is 29.7 into its sign, 0.3 from the
  // far edge, so the result is 2. At 60.2 in sign 2 the result is (2 + 11) % 12 = 1.
  const double intoSign = ExactRemainder(std::fabs(longitudeDeg), 30.0);
  if (intoSign <= errorDeg) return (sign + 11) % 12;
  if (30.0 - intoSign <= errorDeg) return (sign + 1) % 12;
  return -1;
}

bool ClassicAscendantIsSetting(const UniversalTime& ut, const BirthData& birth, double classicAscendantDeg) {
  const ClassicMeridian m = ClassicMeridianAt(ut, EastLongitudeDeg(birth));
  const double rising = RisingAscendantDeg(m.ramcDeg, m.epsDeg, TanLatitude(NorthLatitudeDeg(birth)));
  // The wrapped difference lies in -180..180, so more than 90 puts the classic point on the far
  // side from the rising point.
  return std::fabs(std::remainder(rising - classicAscendantDeg, 360.0)) > 90;
}

}  // namespace quillora
