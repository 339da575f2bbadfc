#include "core/astro/ascendant.h"

#include <cmath>

#include "core/astro/engine.h"
#include "core/astro/time_base.h"

namespace quillora {

double AscendantFromRamc(double ramcDeg, double epsDeg, double latDeg) {
  return AscendantFromRamcTan(ramcDeg, epsDeg, TanLatitude(latDeg));
}

double TanLatitude(double latDeg) { return std::tan(latDeg * kDegreesToRadians); }

double AscendantFromRamcTan(double ramcDeg, double epsDeg, double tanLat) {
  const double ramc = ramcDeg * kDegreesToRadians;
  const double eps = epsDeg * kDegreesToRadians;

  const double y = std::cos(ramc);
  const double x = -(std::sin(ramc) * std::cos(eps) + std::sin(eps) * tanLat);
  double a = DirectionAngle(y, x);
  if (a < 0) a += kPi;
  if (std::cos(ramc) < 0) a += kPi;

  double deg = a * kRadiansToDegrees;
  while (deg >= 360) deg -= 360;
  return NormalizeDegrees(deg);
}

double AscendantLongitudeDeg(const UniversalTime& ut, const BirthData& b) {
  return AscendantLongitudeDeg(ut, SignedLongitudeDeg(b), TanLatitude(SignedLatitudeDeg(b)));
}

double AscendantLongitudeDeg(const UniversalTime& ut, double signedLongitudeDeg, double tanLat) {
  const double universalHours = ut.hours;
  // Centuries from the 1900 epoch (1899 December 31, 12h), with the sidereal
  // time and obliquity polynomials of that epoch. T already holds the
  // universal hours, so 2400.0513 T carries the sidereal day's extra rate.
  const double t =
      (ut.localJulianDay - 2415020 + universalHours / 24 - 0.5) / 36525;
  const double siderealHours = 6.6460656 + 2400.0513 * t + 0.0000258 * (t * t) + universalHours;
  double ramcDeg = 15 * siderealHours - signedLongitudeDeg;
  // The remainder is exact, so this equals taking off 360 as often as
  // needed. A negative value stays: only its sine and cosine are used.
  if (ramcDeg >= 360) ramcDeg = ExactRemainder(ramcDeg, 360.0);
  const double epsDeg = ObliquityDeg(t);
  return AscendantFromRamcTan(ramcDeg, epsDeg, tanLat);
}

double CalcAscendant(const EngineInput& input) {
  return AscendantLongitudeDeg(UniversalTimeOf(input), input.birth);
}

}  // namespace quillora
