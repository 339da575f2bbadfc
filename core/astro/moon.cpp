// The Moon's geocentric longitude (mean equinox of date) from its mean
// arguments and the first 25 rows of the periodic series for the longitude in
// Meeus, Astronomical Algorithms (1991), table 47.A. No nutation, no delta T.
#include <cmath>

#include "core/astro/moon.h"

#include "core/astro/engine.h"

namespace quillora {

double MoonLongitudeDeg(const UniversalTime& ut) {
  const double t = (ut.localJulianDay - 2451545 + ut.hours / 24 - 0.5) / 36525;

  const double meanLongitudeDeg = 218.3164591 + 481267.88134236 * t;
  // Taken to radians without reducing to one turn first.
  const double d = (297.8502042 + 445267.1115168 * t) * kDegreesToRadians;
  const double m = (357.5291092 + 35999.0502909 * t) * kDegreesToRadians;
  const double mp = (134.9634114 + 477198.8676313 * t) * kDegreesToRadians;
  const double f = (93.2720993 + 483202.0175273 * t) * kDegreesToRadians;
  const double e = 1 - 0.002516 * t - 0.0000074 * (t * t);

  // Summed in four groups in table order: the labels are truncated, so the
  // order of the additions can show in the last minute of arc.
  const double group1 = 6.288774 * std::sin(mp) + 1.274027 * std::sin(2 * d - mp) +
                        0.658314 * std::sin(2 * d) + 0.213618 * std::sin(2 * mp) -
                        0.185116 * std::sin(m) * e - 0.114332 * std::sin(2 * f);
  const double group2 = 0.058793 * std::sin(2 * d - 2 * mp) +
                        0.057066 * std::sin(2 * d - m - mp) * e + 0.053322 * std::sin(2 * d + mp) +
                        0.045758 * std::sin(2 * d - m) * e - 0.040923 * std::sin(m - mp) * e -
                        0.034720 * std::sin(d) - 0.030383 * std::sin(m + mp) * e;
  const double group3 = 0.015327 * std::sin(2 * d - 2 * f) - 0.012528 * std::sin(mp + 2 * f) +
                        0.010980 * std::sin(mp - 2 * f) + 0.010675 * std::sin(4 * d - mp) +
                        0.010034 * std::sin(3 * mp);
  const double group4 = 0.008548 * std::sin(4 * d - 2 * mp) -
                        0.007888 * std::sin(2 * d + m - mp) * e -
                        0.006766 * std::sin(2 * d + m) * e - 0.005163 * std::sin(d - mp) +
                        0.004987 * std::sin(d + m) * e + 0.004036 * std::sin(2 * d - m + mp) * e +
                        0.003994 * std::sin(2 * d + 2 * mp);
  const double sum = group1 + group2 + group3 + group4;

  // The remainder is exact, so this equals taking off 360 as often as needed.
  double lambdaDeg = ExactRemainder(meanLongitudeDeg + sum, 360.0);
  if (lambdaDeg < 0) lambdaDeg += 360;
  if (lambdaDeg >= 360) lambdaDeg -= 360;
  return lambdaDeg;
}

double CalcMoon(const EngineInput& input) { return MoonLongitudeDeg(UniversalTimeOf(input)); }

}  // namespace quillora
