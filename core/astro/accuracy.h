#pragma once
// How exact each position is, and whether that is enough to be sure of its
// sign.
#include "core/astro/precession.h"

namespace quillora {

// The stated accuracy in degrees of body 0..10 (ChartPositions order) in a
// frame; the table and the measurements behind it are in accuracy.cpp.
double StatedAccuracyDeg(int body, PositionFrame frame);

// When `longitudeDeg` lies within `accuracyDeg` of a sign boundary, the sign
// index on the other side of that boundary; otherwise kNoSign (-1). The
// position's own sign is the one ToSignPosition gives.
int SignAcrossNearEdge(double longitudeDeg, double accuracyDeg);
// The same when the caller has that sign already.
int SignAcrossNearEdge(double longitudeDeg, int sign, double accuracyDeg);

}  // namespace quillora
