#pragma once
// Which equinox the Sun's and planets' longitudes are counted from. The
// planets' formulas give longitudes for the fixed J2000 equinox; astrologers
// count from the equinox of the birth date, which has moved on by the
// precession since 2000. The Moon and the ascendant are computed for the
// date's equinox already, in either frame.
#include <optional>
#include <string_view>

#include "core/astro/engine.h"
#include "core/entry/birth_data.h"

namespace quillora {

enum class PositionFrame {
  J2000,   // the classic positions, the default: readings made before stay as they were
  OfDate,  // Sun and planets moved to the equinox of the date
};

// General precession in longitude p_A in arc seconds, T in Julian centuries
// from J2000: p_A = 5028.796195 T + 1.1054348 T^2 (the leading terms of the
// IAU 2006 precession, Capitaine, Wallace & Chapront 2003, as given in the
// IERS Conventions 2010, chapter 5). The higher terms stay below 0.0001"
// between 1900 and 2100.
double GeneralPrecessionArcsec(double julianCenturies);

// The precession in degrees for a moment `daysSinceJ2000` days from
// 2000 January 1.5. The formula's T counts terrestrial time; universal time
// is used as is, since the difference (about a minute) moves the result by
// less than 0.000001 degrees.
double PrecessionSinceJ2000Deg(double daysSinceJ2000);

// The chart in `frame`: for OfDate the Sun's and planets' J2000 longitudes
// plus the precession since J2000, the Moon and the ascendant untouched. For
// J2000, or a chart that could not be computed, the chart as it is.
ChartPositions ChartInFrame(const ChartPositions& j2000Chart, PositionFrame frame, double daysSinceJ2000);

// ComputeClassicChart in the given frame.
ChartPositions ComputeChartInFrame(const EngineInput& input, PositionFrame frame);

// "j2000" / "date": the companion's flag values and JSON texts.
std::string_view FrameKey(PositionFrame frame);
std::optional<PositionFrame> FrameFromKey(std::string_view key);

// The line the reading window and the printout show.
inline constexpr std::string_view kFrameLineJ2000 = "Planet positions: J2000 (classic)";
inline constexpr std::string_view kFrameLineOfDate = "Planet positions: equinox of the date";
std::string_view FrameLine(PositionFrame frame);

}  // namespace quillora
