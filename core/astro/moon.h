#pragma once
// The Moon's geocentric longitude.
#include "core/astro/time_base.h"

namespace quillora {

// Degrees, 0..360, for the universal moment `ut`.
double MoonLongitudeDeg(const UniversalTime& ut);

}  // namespace quillora
