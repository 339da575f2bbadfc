/*
 * Converts days from J2000 into Julian centuries, evaluates the arc-second polynomial, and divides
 * by 3600 to get degrees.
 */
#include "core/astro/precession.h"

namespace quillora {

double GeneralPrecessionArcsec(double t) { return 5028.796195 * t + 1.1054348 * t * t; }

double PrecessionSinceJ2000Deg(double daysSinceJ2000) {
  return GeneralPrecessionArcsec(daysSinceJ2000 / 36525.0) / 3600.0;
}

}  // namespace quillora
