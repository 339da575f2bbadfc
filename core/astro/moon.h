#pragma once
// The Moon's geocentric longitude.
#include "core/astro/time_base.h"

namespace quillora {

// Degrees, 0..360, for the universal moment `ut`.
double MoonLongitudeDeg(const UniversalTime& ut);

// The same longitude and, when asked for, how fast it changes (degrees per
// day, the derivative of the same series).
struct MoonMotion {
  double longitudeDeg = 0;
  double speedDegPerDay = 0;
};
MoonMotion MoonMotionAt(const UniversalTime& ut, bool withSpeed = true);

}  // namespace quillora
