#pragma once
// How exact each position is, and whether that is enough to be sure of its
// sign.
#include "core/astro/engine.h"
#include "core/astro/time_base.h"
#include "core/entry/birth_data.h"

namespace quillora {

// The stated error in degrees of body 0..10 (ChartPositions order) of
// `chart`, a chart of the universal moment `ut`. In Classic it is the
// formulas' measured error and, for the Sun and planets, which stand on the
// J2000 equinox, the precession between 2000 and that moment as well: so a
// classic position shown in a sign the sky did not have is always within its
// stated error of the edge. In Sky it is the library's own error (with its
// built-in theory when the data files are missing), seconds of arc. The
// figures and how they were measured are in accuracy.cpp.
double StatedErrorDeg(const ChartPositions& chart, int body, const UniversalTime& ut);

// When `longitudeDeg` lies within `errorDeg` of a sign boundary, the sign
// index on the other side of that boundary; otherwise -1. The position's own
// sign is the one ToSignPosition gives.
int SignAcrossNearEdge(double longitudeDeg, double errorDeg);
// The same when the caller has that sign already.
int SignAcrossNearEdge(double longitudeDeg, int sign, double errorDeg);

// Classic only: beyond the polar circles the classic quadrant rule can give
// the point of the ecliptic setting in the west instead of the one rising in
// the east. True when `classicAscendantDeg`, the classic ascendant of `birth`
// at `ut`, is that setting point.
bool ClassicAscendantIsSetting(const UniversalTime& ut, const BirthData& birth, double classicAscendantDeg);

}  // namespace quillora
