#include "core/astro/ascendant.h"

#include <cmath>

#include "core/astro/engine.h"
#include "core/astro/time_base.h"

namespace quillora {

double AscendantFromRamc(double ramcDeg, double epsDeg, double latDeg) {
  const double ramc = ramcDeg * kDegreesToRadians;
  const double eps = epsDeg * kDegreesToRadians;
  const double lat = latDeg * kDegreesToRadians;

  const double y = std::cos(ramc);
  const double x = -(std::sin(ramc) * std::cos(eps) + std::sin(eps) * std::tan(lat));
  double a = DirectionAngle(y, x);
  if (a < 0) a += kPi;
  if (std::cos(ramc) < 0) a += kPi;

  double deg = a * kRadiansToDegrees;
  while (deg >= 360) deg -= 360;
  return NormalizeDegrees(deg);
}

double AscendantLongitudeDeg(const UniversalTime& ut, const BirthData& b) {
  const double universalHours = ut.hours;
  // Centuries from the 1900 epoch (1899 December 31, 12h), with the sidereal
  // time and obliquity polynomials of that epoch. T already holds the
  // universal hours, so 2400.0513 T carries the sidereal day's extra rate.
  const double t =
      (ut.localJulianDay - 2415020 + universalHours / 24 - 0.5) / 36525;
  const double siderealHours = 6.6460656 + 2400.0513 * t + 0.0000258 * (t * t) + universalHours;
  double ramcDeg = 15 * siderealHours - SignedLongitudeDeg(b);
  // fmod is exact, so this equals taking off 360 as often as needed. A
  // negative value stays: only its sine and cosine are used.
  if (ramcDeg >= 360) ramcDeg = std::fmod(ramcDeg, 360.0);
  const double epsDeg = 23.452294 - 0.0130125 * t;
  return AscendantFromRamc(ramcDeg, epsDeg, SignedLatitudeDeg(b));
}

double CalcAscendant(const EngineInput& input) {
  return AscendantLongitudeDeg(UniversalTimeOf(input), input.birth);
}

}  // namespace quillora
