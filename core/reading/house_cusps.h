#pragma once
// Where the reading's houses begin, for drawing them.

namespace quillora {

// The whole ecliptic degree 0..359 where `house` (1..12) begins: houses are
// 30 whole degrees each from the ascendant's whole degree, so a planet is in
// the house whose cusp its own whole degree has passed last.
constexpr int HouseCuspDegree(int ascendantDegree, int house) { return (ascendantDegree + 30 * (house - 1)) % 360; }

}  // namespace quillora
