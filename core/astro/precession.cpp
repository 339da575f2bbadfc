#include "core/astro/precession.h"

#include <cmath>

#include "core/astro/time_base.h"
#include "core/entry/signs.h"

namespace quillora {

double GeneralPrecessionArcsec(double t) { return 5028.796195 * t + 1.1054348 * t * t; }

double PrecessionSinceJ2000Deg(double daysSinceJ2000) {
  return GeneralPrecessionArcsec(daysSinceJ2000 / 36525.0) / 3600.0;
}

ChartPositions ChartInFrame(const ChartPositions& j2000Chart, PositionFrame frame, double daysSinceJ2000) {
  if (frame == PositionFrame::J2000 || !j2000Chart.ok()) return j2000Chart;
  ChartPositions chart = j2000Chart;
  const double shift = PrecessionSinceJ2000Deg(daysSinceJ2000);
  for (std::size_t i = 0; i < chart.longitudeDeg.size(); ++i) {
    if (i == 1 || i == kAscendantIndex) continue;  // of the date already
    double deg = ExactRemainder(chart.longitudeDeg[i] + shift, 360.0);
    if (deg < 0) deg += 360;
    if (deg >= 360) deg -= 360;
    chart.longitudeDeg[i] = deg;
  }
  return chart;
}

ChartPositions ComputeChartInFrame(const EngineInput& input, PositionFrame frame) {
  const ChartPositions chart = ComputeClassicChart(input);
  if (frame == PositionFrame::J2000) return chart;
  return ChartInFrame(chart, frame, UniversalTimeOf(input).daysSinceJ2000);
}

std::string_view FrameKey(PositionFrame frame) { return frame == PositionFrame::OfDate ? "date" : "j2000"; }

std::optional<PositionFrame> FrameFromKey(std::string_view key) {
  if (key == "j2000") return PositionFrame::J2000;
  if (key == "date") return PositionFrame::OfDate;
  return std::nullopt;
}

std::string_view FrameLine(PositionFrame frame) {
  return frame == PositionFrame::OfDate ? kFrameLineOfDate : kFrameLineJ2000;
}

}  // namespace quillora
