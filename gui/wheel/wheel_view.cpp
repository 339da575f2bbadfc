/*
 * Shows the wheel of one reading. setReading lays out its chart once and keeps the layout. Each
 * repaint hands that layout to PaintWheel with inks from the widget's current palette, so a
 * palette or style change only needs a repaint.
 */
#include "gui/wheel/wheel_view.h"

#include <QEvent>
#include <QPainter>

#include "gui/wheel/chart_inks.h"
#include "gui/wheel/wheel_painter.h"

namespace quillora::ui {

WheelView::WheelView(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("picWheel"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  setAccessibleName(tr("Wheel chart"));
}

void WheelView::setReading(const Reading& reading) {
  layout_ = LayoutWheel(reading.chart);
  update();
}

// Small enough that the reading window still fits a 1024x600 screen; the
// wheel grows with the window.
QSize WheelView::minimumSizeHint() const {
  // Both size hints scale with the font's line height: at 16 pixels the minimum is 192 pixels
  // square and the preferred size 448.
  const int side = fontMetrics().height() * 12;
  return {side, side};
}

QSize WheelView::sizeHint() const {
  const int side = fontMetrics().height() * 28;
  return {side, side};
}

void WheelView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  PaintWheel(painter, QRectF(rect()), layout_, ChartInks::FromPalette(palette()));
}

void WheelView::changeEvent(QEvent* event) {
  if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) update();
  QWidget::changeEvent(event);
}

}  // namespace quillora::ui
