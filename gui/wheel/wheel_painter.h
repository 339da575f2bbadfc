#pragma once
// Draws the round chart (the wheel) that core/wheel lays out, with QPainter,
// onto anything: the window's tab, a picture file, the printed page. Only
// QtGui is needed, so pictures can be made without a display.
#include <QPainter>
#include <QRectF>
#include <QStringList>

#include "core/reading/reading.h"
#include "core/wheel/wheel_layout.h"
#include "gui/wheel/chart_picture.h"
#include "gui/wheel/chart_inks.h"

namespace quillora::ui {

// The face every text of the wheel is drawn in, DejaVu Sans: it has every
// astrological symbol the wheel uses.
QFont WheelFont(double pixelSize, bool bold = false);

// Draws `layout` in the largest square centred in `area`, filled with the
// paper colour, with `caption` (the person's name, birth and place, one line
// each, the first in bold) in its top-left corner. A layout without a chart
// draws the empty rings.
void PaintWheel(QPainter& painter, const QRectF& area, const WheelLayout& layout, const ChartInks& inks,
                const QStringList& caption = {});

// The wheel of `reading` black on white, with whose reading it is in the
// top-left corner: for paper and picture files.
ChartPainting ReadingWheelPainting(const Reading& reading);

}  // namespace quillora::ui
