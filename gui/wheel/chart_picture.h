#pragma once
// A chart as a picture file's bytes: SVG through QSvgGenerator or PNG through
// QImage, from any painting of it. Needs QtGui alone (with the offscreen
// platform where there is no display).
#include <QByteArray>
#include <QPainter>
#include <QRectF>
#include <QSize>
#include <QString>
#include <functional>
#include <optional>

namespace quillora::ui {

enum class PictureFormat { Svg, Png };

// "svg" / "png" by a file name's suffix, any case; none for another.
std::optional<PictureFormat> PictureFormatOfPath(const QString& path);

// Paints a chart into the given area of the picture.
using ChartPainting = std::function<void(QPainter& painter, const QRectF& area)>;

// The picture `size` pixels large (an SVG of the same size in its own
// units), titled `title` where the format keeps a title.
QByteArray ChartPictureBytes(const ChartPainting& paint, QSize size, PictureFormat format, const QString& title);

// The side of a square picture when none is chosen, and the range offered.
inline constexpr int kDefaultPictureSide = 1024;
inline constexpr int kSmallestPictureSide = 256;
inline constexpr int kLargestPictureSide = 8192;

}  // namespace quillora::ui
