#include "gui/wheel/wheel_painter.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <QVarLengthArray>
#include <algorithm>
#include <cmath>

#include <QCoreApplication>

#include "core/aspects/aspect_labels.h"
#include "core/astro/position_label.h"
#include "core/entry/signs.h"
#include "core/reading/reading_texts.h"
#include "core/entry/symbols.h"

namespace quillora::ui {
namespace {

using namespace wheel;

// The drawing is made in units of a thousandth of the zodiac's radius, so
// every size below holds at any scale and a picture at twice the size is the
// same picture.
constexpr double kUnit = 1000;
// Half the side of the square the wheel takes: room outside the zodiac for
// the angles' labels.
constexpr double kHalfSide = 1135;
constexpr double kSignGlyphPx = 78;
constexpr double kHouseNumberPx = 32;
constexpr double kAngleLabelPx = 40;
constexpr double kCaptionPx = 34;

QString FromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QPointF At(const WheelPoint& p) { return {p.x * kUnit, p.y * kUnit}; }

// Text centred on `centre`: horizontally by its advance, vertically by its
// ink (glyphs) or by the height of a capital (numbers), so a row of numbers
// shares one baseline.
void TextAt(QPainter& painter, const QFontMetricsF& metrics, const QPointF& centre, const QString& text,
            bool centreInk) {
  if (centreInk) {
    const QRectF ink = metrics.tightBoundingRect(text);
    painter.drawText(QPointF(centre.x() - ink.center().x(), centre.y() - ink.center().y()), text);
  } else {
    painter.drawText(QPointF(centre.x() - metrics.horizontalAdvance(text) / 2, centre.y() + metrics.capHeight() / 2),
                     text);
  }
}

// The largest pixel size at which every text in `texts`, as a box, fits a
// circle of `diameter`: the box's diagonal, since a neighbour can stand in
// any direction round the wheel.
double FittedPixelSize(const QStringList& texts, double diameter, bool inkBox) {
  const QFont probe = WheelFont(100);
  const QFontMetricsF metrics(probe);
  double widest = 1;
  for (const QString& text : texts) {
    const QSizeF box = inkBox ? metrics.tightBoundingRect(text).size()
                              : QSizeF(metrics.horizontalAdvance(text), metrics.capHeight());
    widest = std::max(widest, std::hypot(box.width(), box.height()));
  }
  return 100 * diameter / widest;
}

// Sizes at the usual column spacing, found once: they depend only on the face.
struct ColumnSizes {
  double glyphPx;
  double labelPx;
};

const ColumnSizes& UsualColumnSizes() {
  static const ColumnSizes sizes = [] {
    const double chordPerRadius = 2 * std::sin(kGlyphSpacingDeg * M_PI / 360) * kUnit;
    QStringList glyphs;
    for (std::string_view g : BodyGlyphs) glyphs << FromUtf8(g);
    glyphs << FromUtf8(kNorthNodeGlyph);
    const double glyphPx = FittedPixelSize(glyphs, kGlyphRadius * chordPerRadius, true);
    // Labels take four fifths of the room, so neighbouring columns' numbers
    // stay apart to the eye.
    const double labelPx =
        0.8 * std::min({FittedPixelSize({QStringLiteral("29\u00B0")}, kDegreeTextRadius * chordPerRadius, false),
                  FittedPixelSize({QStringLiteral("59'")}, kMinuteTextRadius * chordPerRadius, false),
                  FittedPixelSize({QStringLiteral("\u211E"), QStringLiteral("St")}, kMotionTextRadius * chordPerRadius,
                                  false)});
    return ColumnSizes{glyphPx, labelPx};
  }();
  return sizes;
}

QString MotionText(Motion motion) {
  switch (motion) {
    case Motion::Retrograde:
      return QStringLiteral("\u211E");
    case Motion::Stationary:
      return FromUtf8(MotionMark(motion));
    case Motion::Direct:
      break;
  }
  return {};
}

QString ColumnGlyph(int point) {
  return FromUtf8(point < kBodyCount ? BodyGlyphs[static_cast<std::size_t>(point)] : kNorthNodeGlyph);
}

// Flat ends and opaque colours: the raster engine strokes a round-capped or
// translucent line many times slower, and a wheel has some four hundred.
QPen Pen(const QColor& colour, double width) { return QPen(colour, width, Qt::SolidLine, Qt::FlatCap); }


void PaintRings(QPainter& painter, const ChartInks& inks) {
  QPainterPath band;
  band.addEllipse(QPointF(), kZodiacOuterRadius * kUnit, kZodiacOuterRadius * kUnit);
  band.addEllipse(QPointF(), kZodiacInnerRadius * kUnit, kZodiacInnerRadius * kUnit);
  painter.fillPath(band, inks.band);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(Pen(inks.ink, 2.5));
  for (double r : {kZodiacOuterRadius, kZodiacInnerRadius, kHouseRingOuterRadius, kAspectRadius})
    painter.drawEllipse(QPointF(), r * kUnit, r * kUnit);
}

void PaintZodiac(QPainter& painter, const WheelLayout& w, const ChartInks& inks) {
  QVarLengthArray<QLineF, 360> one, five;
  for (const WheelTick& t : w.ticks) (t.fiveDegree ? five : one).append(QLineF(At(t.inner), At(t.outer)));
  painter.setPen(Pen(inks.faint, 1.5));
  painter.drawLines(one.data(), static_cast<int>(one.size()));
  painter.setPen(Pen(inks.ink, 2));
  painter.drawLines(five.data(), static_cast<int>(five.size()));
  painter.setPen(Pen(inks.ink, 2.5));
  for (const WheelSign& s : w.signs) painter.drawLine(At(s.boundaryInner), At(s.boundaryOuter));

  const QFont font = WheelFont(kSignGlyphPx);
  painter.setFont(font);
  const QFontMetricsF metrics(font);
  for (const WheelSign& s : w.signs)
    TextAt(painter, metrics, At(s.glyph), FromUtf8(SignGlyphs[static_cast<std::size_t>(s.sign)]), true);
}

void PaintHouses(QPainter& painter, const WheelLayout& w, const ChartInks& inks) {
  painter.setPen(Pen(inks.faint, 2));
  for (const WheelCusp& c : w.cusps) painter.drawLine(At(c.inner), At(c.outer));
  const QFont font = WheelFont(kHouseNumberPx);
  painter.setFont(font);
  painter.setPen(inks.ink);
  const QFontMetricsF metrics(font);
  for (const WheelCusp& c : w.cusps) TextAt(painter, metrics, At(c.number), QString::number(c.house), false);
}

void PaintAspects(QPainter& painter, const WheelLayout& w, const ChartInks& inks) {
  for (int i = 0; i < w.aspectLineCount; ++i) {
    const WheelAspectLine& line = w.aspectLines[static_cast<std::size_t>(i)];
    // Wider orbs fade towards the paper and thin out.
    const QColor family = line.family == texts::AspectFamily::Tense ? inks.tense : inks.harmonious;
    const QColor paper = inks.paper.alpha() > 0 ? inks.paper : QColor(Qt::white);
    painter.setPen(Pen(MixColours(family, paper, 0.3 + 0.7 * line.strength), 2 + 3 * line.strength));
    painter.drawLine(At(line.from), At(line.to));
  }
}

// "Asc" or "MC" and the degree, outside the zodiac at the axis' end, the
// nearer edge of the two lines on the circle of kAngleLabelRadius.
void PaintAxis(QPainter& painter, const WheelAxis& axis, const QString& name, const ChartInks& inks) {
  painter.setPen(Pen(inks.ink, 5));
  painter.drawLine(At(axis.inner), At(axis.outer));
  painter.setPen(Pen(inks.ink, 3));
  painter.drawLine(At(axis.oppositeInner), At(axis.oppositeOuter));

  const SignPosition p = ToSignPosition(axis.longitudeDeg);
  const QString degree = QStringLiteral("%1\u00B0%2'").arg(p.degree, 2, 10, QLatin1Char('0')).arg(p.minute, 2, 10, QLatin1Char('0'));
  const QFont bold = WheelFont(kAngleLabelPx, true), plain = WheelFont(kAngleLabelPx * 0.8);
  const QFontMetricsF boldMetrics(bold), plainMetrics(plain);
  const double lineGap = kAngleLabelPx * 0.35;
  const double width = std::max(boldMetrics.horizontalAdvance(name), plainMetrics.horizontalAdvance(degree));
  const double height = boldMetrics.capHeight() + lineGap + plainMetrics.capHeight();
  const QPointF anchor = At(axis.label);
  const double length = std::hypot(anchor.x(), anchor.y());
  const QPointF dir(anchor.x() / length, anchor.y() / length);
  // Out along the axis until the box no longer reaches inside the circle.
  const double reach = width / 2 * std::fabs(dir.x()) + height / 2 * std::fabs(dir.y());
  const QPointF centre = anchor + dir * reach;
  painter.setPen(inks.ink);
  painter.setFont(bold);
  TextAt(painter, boldMetrics, QPointF(centre.x(), centre.y() - height / 2 + boldMetrics.capHeight() / 2), name, false);
  painter.setFont(plain);
  TextAt(painter, plainMetrics, QPointF(centre.x(), centre.y() + height / 2 - plainMetrics.capHeight() / 2), degree,
         false);
}

void PaintColumns(QPainter& painter, const WheelLayout& w, const ChartInks& inks) {
  painter.setPen(Pen(inks.ink, 3));
  for (const WheelColumn& c : w.columns) painter.drawLine(At(c.trueOuter), At(c.trueInner));
  painter.setPen(Pen(inks.faint, 1.5));
  for (const WheelColumn& c : w.columns) painter.drawLine(At(c.trueInner), At(c.leaderEnd));

  const ColumnSizes& usual = UsualColumnSizes();
  const QFont glyphFont = WheelFont(usual.glyphPx * w.columnScale);
  const QFont labelFont = WheelFont(usual.labelPx * w.columnScale);
  const QFontMetricsF glyphMetrics(glyphFont), labelMetrics(labelFont);
  painter.setPen(inks.ink);
  painter.setFont(glyphFont);
  for (const WheelColumn& c : w.columns) TextAt(painter, glyphMetrics, At(c.glyph), ColumnGlyph(c.point), true);
  painter.setFont(labelFont);
  for (const WheelColumn& c : w.columns) {
    TextAt(painter, labelMetrics, At(c.degreeText), QStringLiteral("%1\u00B0").arg(c.degreeInSign), false);
    TextAt(painter, labelMetrics, At(c.minuteText), QStringLiteral("%1'").arg(c.minute, 2, 10, QLatin1Char('0')),
           false);
    const QString motion = MotionText(c.motion);
    if (!motion.isEmpty()) TextAt(painter, labelMetrics, At(c.motionText), motion, false);
  }
}

// The caption fills the top-left corner: each line as wide as the corner
// allows at its height (never into the zodiac, nor past the MC's usual
// place), and a line too long for that is broken between words rather than
// cut, so the zone and the place stay whole.
void PaintCaption(QPainter& painter, const QStringList& caption, const ChartInks& inks) {
  if (caption.isEmpty()) return;
  painter.setPen(inks.ink);
  const double left = -kHalfSide + kCaptionPx * 0.4;
  const double zodiac = kZodiacOuterRadius * kUnit + kCaptionPx * 0.4;
  double y = -kHalfSide + kCaptionPx * 0.4;
  for (qsizetype i = 0; i < caption.size(); ++i) {
    const QFont font = WheelFont(i == 0 ? kCaptionPx * 1.15 : kCaptionPx * 0.85, i == 0);
    const QFontMetricsF metrics(font);
    painter.setFont(font);
    QString rest = caption[i].trimmed();
    while (!rest.isEmpty()) {
      const double bottom = y + metrics.height();
      double right = -kHalfSide * 0.38;
      if (std::fabs(bottom) < zodiac) right = std::min(right, -std::sqrt(zodiac * zodiac - bottom * bottom));
      const double width = right - left;
      // No room left beside the wheel.
      if (width < kCaptionPx * 4) return;
      QString line = rest;
      if (metrics.horizontalAdvance(rest) > width) {
        // The longest run of whole words that fits; a single word too long
        // for the room is cut.
        qsizetype cut = -1;
        for (qsizetype at = rest.indexOf(QLatin1Char(' ')); at > 0; at = rest.indexOf(QLatin1Char(' '), at + 1)) {
          if (metrics.horizontalAdvance(rest.left(at)) > width) break;
          cut = at;
        }
        line = cut > 0 ? rest.left(cut) : metrics.elidedText(rest, Qt::ElideRight, width);
        rest = cut > 0 ? rest.mid(cut + 1).trimmed() : QString();
      } else {
        rest.clear();
      }
      y += metrics.ascent();
      painter.drawText(QPointF(left, y), line);
      y += metrics.descent() + kCaptionPx * 0.15;
    }
  }
}

}  // namespace

QFont WheelFont(double pixelSize, bool bold) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixelSize))));
  // Unhinted, so the letters keep their shapes at every size.
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setBold(bold);
  return font;
}

void PaintWheel(QPainter& painter, const QRectF& area, const WheelLayout& layout, const ChartInks& inks,
                const QStringList& caption) {
  painter.save();
  painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
  if (inks.paper.alpha() > 0) painter.fillRect(area, inks.paper);
  const double side = std::min(area.width(), area.height());
  painter.translate(area.center());
  painter.scale(side / 2 / kHalfSide, side / 2 / kHalfSide);

  PaintCaption(painter, caption, inks);
  PaintRings(painter, inks);
  if (layout.ok) {
    PaintZodiac(painter, layout, inks);
    PaintHouses(painter, layout, inks);
    PaintAspects(painter, layout, inks);
    PaintAxis(painter, layout.ascendant, QCoreApplication::translate("Wheel", "Asc"), inks);
    PaintAxis(painter, layout.midheaven, QCoreApplication::translate("Wheel", "MC"), inks);
    PaintColumns(painter, layout, inks);
  }
  painter.restore();
}

ChartPainting ReadingWheelPainting(const Reading& reading) {
  QStringList caption;
  for (const std::string& line : ReadingHeadingLines(reading)) caption << QString::fromStdString(line);
  return [layout = LayoutWheel(reading.chart), caption](QPainter& painter, const QRectF& area) {
    PaintWheel(painter, area, layout, ChartInks::BlackOnWhite(), caption);
  };
}

}  // namespace quillora::ui
