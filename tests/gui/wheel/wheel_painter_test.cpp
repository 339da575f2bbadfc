/*
 * Tests how the wheel is painted. Each chart is computed from a sample form or built by hand, laid
 * out by LayoutWheel, painted by PaintWheel and turned into SVG or PNG bytes by ChartPictureBytes.
 * Two pictures are compared by their mean per-channel difference, because different renderers
 * never match pixel for pixel. The checks are that the wheel font holds every glyph, that the SVG
 * parses and looks like the PNG, that the PNG looks the same at two sizes, and that a long caption
 * wraps whole beside the zodiac.
 */
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <cmath>

#include "core/entry/signs.h"
#include "core/entry/symbols.h"
#include "core/reading/reading.h"
#include "core/wheel/wheel_layout.h"
#include "gui/wheel/chart_picture.h"
#include "gui/wheel/wheel_painter.h"
#include "support/sample_form.h"

namespace quillora::ui {
namespace {

ChartPositions ChartOf(const InputForm& form) {
  const ReadingOutcome outcome = RunReading(form);
  // A failed reading falls back to an empty ChartPositions, so the test fails on the picture
  // comparison rather than dereferencing nothing.
  return outcome.reading ? outcome.reading->chart : ChartPositions{};
}

// Eleven columns on one degree: the glyphs must shrink.
ChartPositions OneDegreeCrowd() {
  ChartPositions chart;
  // Every longitude is set to 200°, with the ascendant alone moved away and the north node on the
  // same degree.
  chart.longitudeDeg.fill(200);
  chart.longitudeDeg[kAscendantIndex] = 15;
  chart.northNodeDeg = 200;
  return chart;
}

ChartPositions NoChart() {
  ChartPositions chart;
  // This status marks a chart with no positions to draw.
  chart.status = ChartStatus::EphemerisFailed;
  return chart;
}

QByteArray Picture(const ChartPositions& chart, int side, PictureFormat format) {
  const WheelLayout layout = LayoutWheel(chart);
  return ChartPictureBytes(
      [&](QPainter& painter, const QRectF& area) {
        PaintWheel(painter, area, layout, ChartInks::BlackOnWhite(), {QStringLiteral("RAVI")});
      },
      QSize(side, side), format, QStringLiteral("RAVI"));
}

// Mean difference of two same-sized pictures over all channels, 0..255.
double MeanDifference(const QImage& a, const QImage& b) {
  // Both images are converted to one 32-bit format so their scanlines can be read as QRgb arrays,
  // and alpha is ignored. The second image must be at least as large as the first.
  const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
  double sum = 0;
  for (int row = 0; row < x.height(); ++row) {
    const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
    const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
    for (int col = 0; col < x.width(); ++col)
      sum += std::abs(qRed(p[col]) - qRed(q[col])) + std::abs(qGreen(p[col]) - qGreen(q[col])) +
             std::abs(qBlue(p[col]) - qBlue(q[col]));
  }
  // The sum is divided by three channels times the pixel count. For example, one pixel going from
  // black to white in a 512×512 picture adds 765, which gives 765 / (3 · 262144) ≈ 0.001.
  return sum / (3.0 * x.width() * x.height());
}

QImage Downscaled(const QImage& image, int side) {
  // Smooth scaling averages neighbouring pixels, so a one-pixel offset in a thin line barely
  // counts.
  return image.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

TEST(WheelPainter, EverySymbolIsInTheFace) {
  const QFont font = WheelFont(40);
  // The glyph check only means something for the face the pictures are actually drawn with.
  EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("DejaVu Sans"));
  const QFontMetricsF metrics(font);
  QString symbols = QStringLiteral("\u211E\u00B0");
  for (std::string_view g : SignGlyphs) symbols += QString::fromUtf8(g.data(), static_cast<qsizetype>(g.size()));
  for (std::string_view g : BodyGlyphs) symbols += QString::fromUtf8(g.data(), static_cast<qsizetype>(g.size()));
  symbols += QString::fromUtf8(kNorthNodeGlyph.data(), static_cast<qsizetype>(kNorthNodeGlyph.size()));
  for (const QChar c : symbols) EXPECT_TRUE(metrics.inFont(c)) << "U+" << std::hex << static_cast<int>(c.unicode());
}

TEST(WheelPainter, SvgIsWellFormedAndShowsWhatThePngShows) {
  struct Case {
    const char* name;
    ChartPositions chart;
  };
  const Case cases[] = {{"Delhi 1962", ChartOf(DelhiForm())},
                        {"New York 1980", ChartOf(testing::ExampleForm())},
                        {"eleven on one degree", OneDegreeCrowd()},
                        {"no chart", NoChart()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QByteArray svg = Picture(c.chart, 512, PictureFormat::Svg);
    QXmlStreamReader xml(svg);
    while (!xml.atEnd()) xml.readNext();
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString() << " at line " << xml.lineNumber();

    QSvgRenderer renderer(svg);
    ASSERT_TRUE(renderer.isValid());
    QImage drawn(512, 512, QImage::Format_ARGB32_Premultiplied);
    // The image is filled white before rendering, so any area the SVG leaves unpainted compares as
    // white.
    drawn.fill(Qt::white);
    QPainter painter(&drawn);
    renderer.render(&painter);
    painter.end();
    const QImage png = QImage::fromData(Picture(c.chart, 512, PictureFormat::Png), "PNG");
    ASSERT_EQ(png.size(), QSize(512, 512));
    // Text is drawn by two different engines, so the pictures are alike,
    // not equal; a missing ring or column differs by far more.
    EXPECT_LT(MeanDifference(drawn, png), 2.0);
  }
}

TEST(WheelPainter, PngAtTwiceTheSizeIsTheSamePicture) {
  const ChartPositions delhi = ChartOf(DelhiForm());
  const QImage small = QImage::fromData(Picture(delhi, 1024, PictureFormat::Png), "PNG");
  const QImage large = QImage::fromData(Picture(delhi, 2048, PictureFormat::Png), "PNG");
  ASSERT_EQ(small.size(), QSize(1024, 1024));
  ASSERT_EQ(large.size(), QSize(2048, 2048));
  // Both brought to one size, so that neither picture's own edges decide.
  const double same = MeanDifference(Downscaled(small, 512), Downscaled(large, 512));
  // The yardstick: another chart at the same size.
  const QImage other = QImage::fromData(Picture(ChartOf(testing::ExampleForm()), 1024, PictureFormat::Png), "PNG");
  const double different = MeanDifference(Downscaled(small, 512), Downscaled(other, 512));
  EXPECT_LT(same, 1.0);
  // Another chart must differ at least eight times as much as the two sizes differ. With same =
  // 0.5, different must exceed 4.
  EXPECT_GT(different, 8 * same);
}


// A caption longer than the corner holds is broken between words, every word
// kept, and never drawn into the wheel.
TEST(WheelPainter, LongCaptionLinesWrapBesideTheWheel) {
  const WheelLayout layout = LayoutWheel(ChartOf(DelhiForm()));
  const QStringList caption = {
      QStringLiteral("RAVI"), QStringLiteral("Born 4 February 1962, 12:00 local time (Indian Time, IST, -5.5)"),
      QStringLiteral("Universal time 4 February 1962, 06:30"),
      QStringLiteral("Thiruvananthapuram Municipal Corporation Area, Kerala, India, 76\u00B057' E, 8\u00B030' N")};
  const auto draw = [&](const QStringList& lines, PictureFormat format) {
    return ChartPictureBytes(
        [&](QPainter& painter, const QRectF& area) {
          PaintWheel(painter, area, layout, ChartInks::BlackOnWhite(), lines);
        },
        QSize(1024, 1024), format, {});
  };
  const QString svg = QString::fromUtf8(draw(caption, PictureFormat::Svg));
  // U+2026 is the ellipsis that elided text would end with.
  EXPECT_FALSE(svg.contains(QChar(0x2026))) << "no line is cut short";
  for (const QString& line : caption)
    for (const QString& word : line.split(QLatin1Char(' ')))
      EXPECT_TRUE(svg.contains(word.toHtmlEscaped())) << word.toStdString();

  // Only the caption differs from the picture without one: none of it lies
  // on the zodiac or inside it.
  const QImage with = QImage::fromData(draw(caption, PictureFormat::Png), "PNG");
  const QImage without = QImage::fromData(draw({}, PictureFormat::Png), "PNG");
  ASSERT_EQ(with.size(), without.size());
  // The zodiac's outer ring, found where the row through the centre first
  // meets ink coming from the right (the descendant has no label).
  int ring = with.width() - 1;
  while (ring > 512 && qGray(without.pixel(ring, 512)) > 128) --ring;
  // This is the radius in pixels. A ring found at column 950 gives 950 + 1 − 512 = 439.
  const double zodiacPx = ring + 1 - 512;
  // A radius over 400 shows the scan reached the outer ring and not some mark further in.
  ASSERT_GT(zodiacPx, 400);
  int captionPixels = 0, inside = 0;
  for (int row = 0; row < with.height(); ++row)
    for (int col = 0; col < with.width(); ++col) {
      if (with.pixel(col, row) == without.pixel(col, row)) continue;
      ++captionPixels;
      // Distances are measured from pixel centres. The 2-pixel margin covers the anti-aliased edge
      // of the ring.
      inside += std::hypot(col + 0.5 - 512, row + 0.5 - 512) < zodiacPx + 2;
    }
  // Requiring many caption pixels keeps "none inside" from passing just because nothing was drawn.
  EXPECT_GT(captionPixels, 2000);
  EXPECT_EQ(inside, 0);
}

}  // namespace
}  // namespace quillora::ui
