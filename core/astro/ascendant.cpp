/*
 * Derives the classic ascendant and midheaven from the meridian's right ascension and the
 * obliquity. ClassicMeridianAt turns a universal moment and an east longitude into those two
 * angles by the 1900-epoch polynomials. AscendantLongitudeDeg passes them, with the latitude's
 * tangent, to AscendantFromRamcTan. CalcAscendant does the same for an engine input.
 * MidheavenFromRamc uses full-precision constants of its own.
 */
#include "core/astro/ascendant.h"

#include <cmath>
#include <numbers>

#include "core/astro/angles.h"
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
  // The ascendant's direction is the point (x, y) with y = cos R and x = -(sin R cos e + sin e tan
  // lat).
  const double x = -(std::sin(ramc) * std::cos(eps) + std::sin(eps) * tanLat);
  double a = DirectionAngle(y, x);
  // A negative angle is lifted by half a turn, and another half turn is added when cos R is
  // negative, which picks the half of the circle the quadrant rule takes.
  if (a < 0) a += kPi;
  if (std::cos(ramc) < 0) a += kPi;

  double deg = a * kRadiansToDegrees;
  while (deg >= 360) deg -= 360;
  return NormalizeDegrees(deg);
}

double MidheavenFromRamc(double ramcDeg, double epsDeg) {
  // Not a classic figure, so the full-precision constants.
  constexpr double kDegToRad = std::numbers::pi / 180;
  const double ramc = ramcDeg * kDegToRad;
  // The two-argument arctangent keeps the result on the meridian's side of the sky: a right
  // ascension of 90 gives sin 1 and cos 0, so the result is 90.
  double deg = std::atan2(std::sin(ramc), std::cos(ramc) * std::cos(epsDeg * kDegToRad)) / kDegToRad;
  if (deg < 0) deg += 360;
  return deg >= 360 ? deg - 360 : deg;
}

ClassicMeridian ClassicMeridianAt(const UniversalTime& ut, double eastLongitudeDeg) {
  const double t = CenturiesSince1900(ut.localJulianDay, ut.hours);
  ClassicMeridian m;
  // The sidereal hours become degrees at 15 an hour, and a west longitude, being negative, lowers
  // the angle.
  m.ramcDeg = 15 * SiderealHours(t, ut.hours) + eastLongitudeDeg;
  // The remainder is exact, so this equals taking off 360 as often as
  // needed. A negative value stays: only its sine and cosine are used.
  if (m.ramcDeg >= 360) m.ramcDeg = ExactRemainder(m.ramcDeg, 360.0);
  m.epsDeg = ObliquityDeg(t);
  return m;
}

double AscendantLongitudeDeg(const UniversalTime& ut, const BirthData& b) {
  return AscendantLongitudeDeg(ut, EastLongitudeDeg(b), TanLatitude(NorthLatitudeDeg(b)));
}

double AscendantLongitudeDeg(const UniversalTime& ut, double eastLongitudeDeg, double tanLat) {
  const ClassicMeridian m = ClassicMeridianAt(ut, eastLongitudeDeg);
  return AscendantFromRamcTan(m.ramcDeg, m.epsDeg, tanLat);
}

double CalcAscendant(const EngineInput& input) {
  return AscendantLongitudeDeg(UniversalTimeOf(input), input.birth);
}

}  // namespace quillora
