#pragma once
// Saving the chart on show as a picture file, SVG or PNG.
#include <QWidget>

#include "core/reading/reading.h"
#include "gui/wheel/chart_picture.h"

namespace quillora::ui {

// Asks where to save (the reading's name in the folder last used; the
// format by the name's suffix) and, for PNG, how many pixels square, then
// writes the picture `paint` draws in one step, so a failed export leaves an
// older file whole. False when cancelled or it failed (said, with why).
bool ExportChart(QWidget* parent, const Reading& reading, const ChartPainting& paint);

}  // namespace quillora::ui
