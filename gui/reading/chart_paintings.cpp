#include "gui/reading/chart_paintings.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <algorithm>
#include <cmath>

#include "core/astro/position_label.h"
#include "core/entry/signs.h"
#include "core/reading/reading_texts.h"
#include "gui/common/chart_words.h"
#include "gui/common/widgets.h"
#include "gui/reading/sign_chart_view.h"

namespace quillora {
namespace {

QPalette PaperPalette() {
  QPalette palette;
  for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button, QPalette::AlternateBase})
    palette.setColor(role, Qt::white);
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::Link})
    palette.setColor(role, Qt::black);
  palette.setColor(QPalette::Mid, Qt::gray);
  palette.setColor(QPalette::Dark, Qt::darkGray);
  return palette;
}

}  // namespace

void ShowSignChart(SignChartView& view, const Reading& reading) {
  std::array<QStringList, 12> cells;
  for (int body = 0; body < kBodyCount; ++body) {
    const int sign = reading.bodySign[static_cast<std::size_t>(body)];
    if (sign >= 0 && sign < kSignCount) cells[static_cast<std::size_t>(sign)] << ui::ChartWords::Body(body);
  }
  const int ascendantSign = reading.chart.ok() ? reading.ascendantSign() : kNoSign;
  view.setCells(cells, ascendantSign,
                ascendantSign == kNoSign
                    ? QString()
                    : QCoreApplication::translate("quillora::ReadingWindow", "Asc %1")
                          .arg(QString::fromUtf8(PositionLabel(reading.chart.longitudeDeg[kAscendantIndex]))));
}

ui::ChartPainting SquareChartPainting(const Reading& reading) {
  return [reading](QPainter& painter, const QRectF& area) {
    // A chart of its own, never shown, in paper colours: the one on screen
    // keeps the desktop's colours and its size.
    SignChartView view;
    view.setAttribute(Qt::WA_DontShowOnScreen);
    view.setFont(ui::ProgramFont());
    view.setPalette(PaperPalette());
    ShowSignChart(view, reading);
    view.resize(view.fullSize());
    const QSizeF drawn(view.size());
    const double scale = std::min(area.width() / drawn.width(), area.height() / drawn.height());
    const QRectF target(area.center() - QPointF(drawn.width(), drawn.height()) * scale / 2, drawn * scale);
    // Drawn first into an image at the pixels it takes on the device (enough
    // for paper at most): widgets set their texts for the screen, and straight
    // onto a printer or an SVG the texts would come out of their boxes.
    const double deviceScale = std::sqrt(std::abs(painter.deviceTransform().determinant()));
    const double imageScale = std::min(scale * deviceScale, 3000 / drawn.width());
    QImage image((drawn * imageScale).toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
      QPainter onImage(&image);
      onImage.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
      onImage.scale(imageScale, imageScale);
      view.render(&onImage, QPoint(), QRegion(), QWidget::DrawChildren);
    }
    painter.fillRect(area, Qt::white);
    painter.drawImage(target, image);
  };
}

}  // namespace quillora
