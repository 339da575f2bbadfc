#include "gui/wheel/chart_picture.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QSvgGenerator>

namespace quillora::ui {

std::optional<PictureFormat> PictureFormatOfPath(const QString& path) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (suffix == QLatin1String("svg")) return PictureFormat::Svg;
  if (suffix == QLatin1String("png")) return PictureFormat::Png;
  return std::nullopt;
}

QByteArray ChartPictureBytes(const ChartPainting& paint, QSize size, PictureFormat format, const QString& title) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  const QRectF area(QPointF(0, 0), QSizeF(size));
  if (format == PictureFormat::Svg) {
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(size);
    // At 96 dots an inch the SVG's width and height are its pixels, as a
    // browser counts them.
    svg.setResolution(96);
    svg.setViewBox(area);
    svg.setTitle(title);
    QPainter painter(&svg);
    paint(painter, area);
    painter.end();
    // The generator states the size in millimetres, which readers turn back
    // into pixels at different resolutions; pixels say it once for all.
    const QByteArray side = QByteArray::number(size.width()), tall = QByteArray::number(size.height());
    static const QRegularExpression millimetres(QStringLiteral("width=\"[0-9.]+mm\" height=\"[0-9.]+mm\""));
    const QString text = QString::fromUtf8(bytes);
    const QRegularExpressionMatch match = millimetres.match(text);
    if (match.hasMatch()) {
      bytes = text.left(match.capturedStart()).toUtf8() + "width=\"" + side + "\" height=\"" + tall + "\"" +
              text.mid(match.capturedEnd()).toUtf8();
    }
  } else {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paint(painter, area);
    painter.end();
    image.setText(QStringLiteral("Title"), title);
    image.save(&buffer, "PNG");
  }
  return bytes;
}

}  // namespace quillora::ui
