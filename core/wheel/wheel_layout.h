#pragma once
// Where everything on the round chart (the wheel) goes, as numbers: the
// rings, the signs and their ticks, the houses of the reading, each body's
// column of glyph and labels, the angles and the node, and the aspect lines.
//
// Units are the wheel's own: the centre at (0, 0), the zodiac ring's outer
// edge at radius 1, x to the right and y downward as on a screen, so a
// drawing only scales and shifts. Longitudes grow counter-clockwise with the
// ascendant at the left, as Western charts are drawn.
#include <array>
#include <cstdint>

#include "core/aspects/aspects.h"
#include "core/aspects/motion.h"
#include "core/astro/engine.h"
#include "core/texts/aspect_texts.h"

namespace quillora {

struct WheelPoint {
  double x = 0;
  double y = 0;
};

// The rings from the outside in, as radii.
namespace wheel {
inline constexpr double kAngleLabelRadius = 1.02;  // "Asc" and "MC" stand just outside this circle
inline constexpr double kZodiacOuterRadius = 1.0;
inline constexpr double kSignGlyphRadius = 0.935;
inline constexpr double kFiveDegreeTickRadius = 0.885;  // ticks run from the zodiac's inner edge out to these
inline constexpr double kOneDegreeTickRadius = 0.87;
inline constexpr double kZodiacInnerRadius = 0.85;
inline constexpr double kTrueDegreeRadius = 0.83;      // the mark at a body's true degree ends here
inline constexpr double kGlyphRadius = 0.765;          // centre of a body's glyph
inline constexpr double kDegreeTextRadius = 0.69;      // "15°"
inline constexpr double kMinuteTextRadius = 0.625;     // "32'"
inline constexpr double kMotionTextRadius = 0.575;     // the retrograde mark
inline constexpr double kHouseRingOuterRadius = 0.545; // the band of house numbers
inline constexpr double kHouseNumberRadius = 0.52;
inline constexpr double kAspectRadius = 0.495;  // aspect lines end on this circle

// How far apart two bodies' columns stand when there is room: about the
// width of a glyph on the body ring.
inline constexpr double kGlyphSpacingDeg = 6;
// No column is moved further than this from its body's true degree; in a
// crowd that would need more, the columns (and what is drawn in them) shrink.
inline constexpr double kMaxGlyphShiftDeg = 15;
}  // namespace wheel

// The columns on the body ring: the ten bodies, then the North Node.
inline constexpr int kWheelNodeColumn = 10;
inline constexpr int kWheelColumnCount = 11;

// A body's (or the node's) column: the glyph, under it the degree and minute
// within the sign and the motion mark, all at `shownDeg`.
struct WheelColumn {
  int point = 0;             // 0 Sun .. 9 Pluto, or kWheelNodeColumn
  double longitudeDeg = 0;   // the true place
  double shownDeg = 0;       // where the column stands after crowds are spread
  Motion motion = Motion::Direct;  // always Direct for the node, which is drawn without a mark
  int degreeInSign = 0;      // 0..29, truncated as every position label is
  int minute = 0;            // 0..59
  int sign = 0;              // 0 Aries .. 11 Pisces
  WheelPoint glyph;          // centre of the glyph
  WheelPoint degreeText, minuteText, motionText;
  WheelPoint trueOuter, trueInner;  // the mark at the true degree, on the zodiac's inner edge
  WheelPoint leaderEnd;             // the line from trueInner to the top of the glyph
};

struct WheelCusp {
  int house = 1;            // 1..12
  double longitudeDeg = 0;  // where the house begins: a whole degree
  WheelPoint inner, outer;  // the cusp line, from the aspect circle to the zodiac
  WheelPoint number;        // centre of the house number, in the middle of the house
};

struct WheelSign {
  int sign = 0;               // 0 Aries .. 11 Pisces
  WheelPoint boundaryInner;   // the line where the sign begins, across the zodiac ring
  WheelPoint boundaryOuter;
  WheelPoint glyph;           // centre of the sign's glyph
};

struct WheelTick {
  WheelPoint inner, outer;
  bool fiveDegree = false;
};

// The ascendant or the MC: an axis from the aspect circle out through the
// zodiac, where it is labelled, and its other end (the descendant, the IC)
// from the aspect circle to the zodiac, leaving the aspect lines clear.
struct WheelAxis {
  double longitudeDeg = 0;
  WheelPoint inner, outer;
  WheelPoint oppositeInner, oppositeOuter;
  WheelPoint label;  // centre of the label ("Asc", "MC")
};

struct WheelAspectLine {
  Aspect aspect;
  texts::AspectFamily family = texts::AspectFamily::Harmonious;  // never Conjunction: they get no line
  // 1 for an exact aspect, falling to 0 at the edge of the orb allowed.
  double strength = 1;
  WheelPoint from, to;  // on the aspect circle, at the two points' true degrees
};

struct WheelLayout {
  bool ok = false;  // false when the chart could not be computed: nothing else is filled
  double ascendantDeg = 0;

  std::array<WheelSign, 12> signs{};
  std::array<WheelTick, 360> ticks{};
  std::array<WheelCusp, 12> cusps{};
  std::array<WheelColumn, kWheelColumnCount> columns{};
  WheelAxis ascendant, midheaven;

  // How far apart crowded columns stand, in degrees: wheel::kGlyphSpacingDeg
  // unless a crowd needed less, and the size of everything drawn in a
  // column relative to the usual one (spacing / kGlyphSpacingDeg).
  double columnSpacingDeg = wheel::kGlyphSpacingDeg;
  double columnScale = 1;
  // The diameter a glyph may fill, in wheel units: the room between two
  // neighbouring columns on the body ring.
  double glyphDiameter = 0;

  std::array<WheelAspectLine, kMaxAspects> aspectLines{};
  int aspectLineCount = 0;
};

// The point at `longitudeDeg` on the circle of `radius`, for a wheel whose
// ascendant is at `ascendantDeg`.
WheelPoint WheelPointAt(double ascendantDeg, double longitudeDeg, double radius);

// Spreads columns of angular width `spacingDeg` standing at `longitudeDeg`
// so that no two are closer than that, each as near its own degree as the
// crowd allows and in the same order round the circle. Returns where each
// stands, 0..360. `count` * `spacingDeg` must not exceed 360.
void SpreadAlongCircle(const double* longitudeDeg, int count, double spacingDeg, double* shownDeg);

// The whole wheel of a chart, with its aspects found from the chart.
WheelLayout LayoutWheel(const ChartPositions& chart);

}  // namespace quillora
