#pragma once
// The square sign chart for paper and picture files, black on white whatever
// the desktop's colours (the wheel's is ui::ReadingWheelPainting).
#include "core/reading/reading.h"
#include "gui/wheel/chart_picture.h"

namespace quillora {

class SignChartView;

// Writes `reading`'s bodies into the square chart's cells, and the
// ascendant's place into its sign's cell.
void ShowSignChart(SignChartView& view, const Reading& reading);

// The square chart, as large as the area allows.
ui::ChartPainting SquareChartPainting(const Reading& reading);

}  // namespace quillora
