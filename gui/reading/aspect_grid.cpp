/*
 * Draws the aspect grid. PaintAspectGlyph builds each glyph from lines and circles, and AspectCell
 * shows one pair's glyph over its orb line. AspectGrid places the cells in the lower triangle of a
 * square QGridLayout, with point headings on the diagonal and the pattern list and glyph key in
 * the empty upper corner. cells_ is filled only at [smaller][larger] index, and cell() swaps its
 * arguments so either order reaches it. setAspects clears every cell before writing the new
 * aspects, so each call replaces the whole chart. The constructor ends with an empty call, so
 * every cell has its spoken "no aspect" name from the start.
 */
#include "gui/reading/aspect_grid.h"

#include <QGridLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>
#include <cmath>

#include "core/aspects/aspect_labels.h"
#include "gui/reading/aspect_words.h"
#include "core/entry/signs.h"
#include "core/entry/symbols.h"

namespace quillora::ui {
namespace {

QString FromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The bodies' glyphs; the two angles are written as letters.
QString PointGlyph(int point) {
  // Indexes below kBodyCount are bodies with a glyph. The ascendant gets a short translated name,
  // and any other point gets its word from AspectWords.
  if (point < kBodyCount) return FromUtf8(BodyGlyphs[static_cast<std::size_t>(point)]);
  return point == kAscendantIndex ? AspectGrid::tr("Asc") : AspectWords::Point(point);
}

QFont Scaled(const QFont& base, double factor) {
  QFont font = base;
  // Scales the point size; the grid uses 0.8 for orb lines and key labels.
  font.setPointSizeF(base.pointSizeF() * factor);
  return font;
}

// A glyph drawn alone, for the key.
class GlyphMark : public QWidget {
 public:
  GlyphMark(AspectKind kind, QWidget* parent) : QWidget(parent), kind_(kind) {}
  QSize sizeHint() const override {
    // A square as tall as one line of the widget's font.
    const int side = fontMetrics().height();
    return {side, side};
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    // Draws in the centred square, so the glyph keeps its proportions whatever shape the key
    // layout gives the widget.
    const int side = std::min(width(), height());
    PaintAspectGlyph(painter, QRectF((width() - side) / 2.0, (height() - side) / 2.0, side, side), kind_,
                     AspectInk(kind_, palette()));
  }

 private:
  AspectKind kind_;
};

}  // namespace

void PaintAspectGlyph(QPainter& painter, const QRectF& box, AspectKind kind, const QColor& ink) {
  // Saving and restoring gives the caller back its own pen, brush and render hints.
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const double s = std::min(box.width(), box.height());
  const QPointF c = box.center();
  // The stroke widens with the glyph but never drops below 1.2. A 44-pixel box gets a 4-pixel pen.
  painter.setPen(QPen(ink, std::max(1.2, s / 11), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.setBrush(Qt::NoBrush);
  // Offsets are fractions of the smaller side, measured from the box centre, with y growing
  // downwards. So at(0.36, -0.36) lies up and to the right.
  const auto at = [&](double dx, double dy) { return QPointF(c.x() + dx * s, c.y() + dy * s); };
  switch (kind) {
    case AspectKind::Conjunction: {
      const double r = 0.2;
      const QPointF centre = at(-0.13, 0.13);
      painter.drawEllipse(centre, r * s, r * s);
      // r/√2 gives the circle's 45-degree point, so the tail starts on the ring's upper-right edge
      // rather than inside it.
      const double edge = r * s / std::sqrt(2.0);
      painter.drawLine(QPointF(centre.x() + edge, centre.y() - edge), at(0.36, -0.36));
      break;
    }
    case AspectKind::Sextile:
      // Three strokes through the centre, each 0.76 of the side, at 90, 30 and 150 degrees make
      // the six-armed star. dy is negated because screen y runs down.
      for (double angle : {90.0, 30.0, 150.0}) {
        const double rad = angle * M_PI / 180;
        const double dx = 0.38 * std::cos(rad), dy = 0.38 * std::sin(rad);
        painter.drawLine(at(-dx, dy), at(dx, -dy));
      }
      break;
    case AspectKind::Square:
      painter.drawRect(QRectF(at(-0.3, -0.3), at(0.3, 0.3)));
      break;
    case AspectKind::Trine: {
      const QPointF corners[3] = {at(0, -0.36), at(0.38, 0.3), at(-0.38, 0.3)};
      painter.drawPolygon(corners, 3);
      break;
    }
    case AspectKind::Opposition: {
      const double r = 0.14;
      const QPointF one = at(-0.24, 0.24), two = at(0.24, -0.24);
      painter.drawEllipse(one, r * s, r * s);
      painter.drawEllipse(two, r * s, r * s);
      const double edge = r * s / std::sqrt(2.0);
      // The joining line runs from the inner edge of one ring to the inner edge of the other, so
      // neither ring is crossed.
      painter.drawLine(QPointF(one.x() + edge, one.y() - edge), QPointF(two.x() - edge, two.y() + edge));
      break;
    }
    case AspectKind::Quincunx: {
      // An upturned Y.
      painter.drawLine(at(0, -0.36), at(0, 0.05));
      // Both arms and the stem meet at (0, 0.05), a little below the centre.
      painter.drawLine(at(0, 0.05), at(-0.3, 0.36));
      painter.drawLine(at(0, 0.05), at(0.3, 0.36));
      break;
    }
  }
  painter.restore();
}

AspectCell::AspectCell(int a, int b, QWidget* parent) : QWidget(parent), a_(a), b_(b) {
  setObjectName(QStringLiteral("aspect_%1_%2").arg(a).arg(b));
  setAttribute(Qt::WA_OpaquePaintEvent, false);
  // Starting empty also gives the cell its "no aspect" accessible name.
  setAspect(std::nullopt);
}

QString AspectCell::orbLine() const {
  if (!aspect_) return {};
  // An exact aspect (orb 0) gets no letter. Otherwise the letter is A for applying or S for
  // separating.
  const QString motion = aspect_->orbDeg == 0 ? QString() : aspect_->applying ? tr("A") : tr("S");
  const QString orb = FromUtf8(OrbText(aspect_->orbDeg));
  return motion.isEmpty() ? orb : orb + QLatin1Char(' ') + motion;
}

void AspectCell::setAspect(const std::optional<Aspect>& aspect) {
  aspect_ = aspect;
  QString words;
  if (aspect) {
    words = AspectWords::Line(*aspect);
  } else {
    words = tr("%1 and %2: no aspect").arg(AspectWords::Point(a_), AspectWords::Point(b_));
  }
  setAccessibleName(words);
  // An empty cell speaks only through its accessible name. Its tooltip is cleared, so hovering
  // over it shows nothing.
  setToolTip(aspect ? words : QString());
  update();
}

// The glyph stands a little taller than the text, so that its shape reads
// at a glance.
static int GlyphSide(const QWidget* w) { return w->fontMetrics().height() * 3 / 2; }

QSize AspectCell::sizeHint() const {
  const QFontMetrics small(Scaled(font(), 0.8));
  // The width is the wider of the longest orb line, "10°00' S", and the glyph, plus 10 pixels.
  // With a 16-pixel line the glyph side is 24, and the height is 24 plus the small line plus 4.
  const int width = std::max(small.horizontalAdvance(QStringLiteral("10\u00B000' S")), GlyphSide(this)) + 10;
  const int height = GlyphSide(this) + small.height() + 4;
  return {width, height};
}

void AspectCell::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Shrunk by one pixel so the right and bottom border lines fall inside the widget.
  const QRect r = rect().adjusted(0, 0, -1, -1);
  painter.fillRect(r, palette().color(QPalette::Base));
  painter.setPen(palette().color(QPalette::Mid));
  painter.drawRect(r);
  if (!aspect_) return;
  const QColor ink = AspectInk(aspect_->kind, palette());
  const QFont small = Scaled(font(), 0.8);
  const int smallHeight = QFontMetrics(small).height();
  // A cell given more room than it needs draws a larger glyph.
  const int glyphSide = std::min({height() - smallHeight - 6, width() - 10, 2 * GlyphSide(this)});
  // Example: a 60×70 cell with a 13-pixel small line and a GlyphSide of 24 gets min(51, 50, 48) =
  // 48. Then top = (70 − 13 − 2 − 48) / 2 = 3, and the orb text fills the band from y 55.
  const int top = (height() - smallHeight - 2 - glyphSide) / 2;
  PaintAspectGlyph(painter, QRectF((width() - glyphSide) / 2.0, top, glyphSide, glyphSide), aspect_->kind, ink);
  painter.setFont(small);
  painter.setPen(palette().color(QPalette::Text));
  painter.drawText(QRect(0, height() - smallHeight - 2, width(), smallHeight), Qt::AlignCenter, orbLine());
}

AspectGrid::AspectGrid(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("aspectGrid"));
  auto* grid = new QGridLayout(this);
  grid->setSpacing(0);
  grid->setContentsMargins(0, 0, 0, 0);
  const QFont small = Scaled(font(), 0.8);
  // Row r gets its heading at (r, r) and cells in columns 0 to r−1, which fills the lower
  // triangle. Each cell is stored as cells_[column][row], with column always the smaller index.
  for (int row = 0; row < kAspectPointCount; ++row) {
    auto* label = new QLabel(this);
    label->setObjectName(QStringLiteral("aspectPoint%1").arg(row));
    label->setTextFormat(Qt::RichText);
    label->setAlignment(Qt::AlignCenter);
    // A body shows its glyph over its name; the angles their short names.
    const QString name = AspectWords::Point(row);
    // Rich text lets a body's glyph and name stack at two sizes. The name is HTML-escaped so a
    // translation holding < or & still shows as written.
    label->setText(row < kBodyCount ? QStringLiteral("<div style='font-size:xx-large'>%1</div><div style='font-size:small'>%2</div>")
                                          .arg(PointGlyph(row), name.toHtmlEscaped())
                                    : QStringLiteral("<b>%1</b>").arg(PointGlyph(row)));
    label->setAccessibleName(name);
    label->setToolTip(name);
    points_[static_cast<std::size_t>(row)] = label;
    grid->addWidget(label, row, row);
    for (int column = 0; column < row; ++column) {
      auto* cell = new AspectCell(column, row, this);
      cells_[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)] = cell;
      grid->addWidget(cell, row, column);
    }
  }

  // The empty corner above the diagonal: the patterns, then the key.
  auto* patternsBox = new QWidget(this);
  // The box covers rows 0 to 4 from column 6 to the last column. Every column there is right of
  // its row, so no cell or heading sits under it.
  auto* patternsLayout = new QVBoxLayout(patternsBox);
  patternsLayout->setContentsMargins(12, 0, 0, 0);
  auto* patternsTitle = new QLabel(tr("Patterns"), patternsBox);
  QFont bold = font();
  bold.setBold(true);
  patternsTitle->setFont(bold);
  patterns_ = new QLabel(patternsBox);
  patterns_->setObjectName(QStringLiteral("lblPatterns"));
  patterns_->setTextFormat(Qt::PlainText);
  patterns_->setWordWrap(true);
  patterns_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  patterns_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  patternsTitle->setBuddy(patterns_);
  auto* patternsScroll = new QScrollArea(patternsBox);
  patternsScroll->setFrameShape(QFrame::NoFrame);
  patternsScroll->setWidgetResizable(true);
  patternsScroll->setWidget(patterns_);
  patternsScroll->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
  patternsScroll->viewport()->setAutoFillBackground(false);
  patterns_->setAutoFillBackground(false);
  patternsLayout->addWidget(patternsTitle);
  patternsLayout->addWidget(patternsScroll, 1);
  grid->addWidget(patternsBox, 0, 6, 5, kAspectPointCount - 6);

  auto* key = new QWidget(this);
  key->setObjectName(QStringLiteral("aspectKey"));
  auto* keyLayout = new QGridLayout(key);
  keyLayout->setContentsMargins(12, 4, 0, 0);
  keyLayout->setHorizontalSpacing(4);
  keyLayout->setVerticalSpacing(0);
  int keyRow = 0;
  for (const AspectRule& rule : AspectRules) {
    // Only major aspects get an entry in the key.
    if (!rule.major) continue;
    auto* mark = new GlyphMark(rule.kind, key);
    auto* name = new QLabel(QStringLiteral("%1 %2\u00B0").arg(AspectWords::Name(rule.kind)).arg(rule.angleDeg), key);
    name->setFont(small);
    // The key holds two entries per row. Entry k goes to row k/2, with its glyph in column (k%2)*2
    // and its name beside it; for example, k = 3 lands in row 1, columns 2 and 3.
    keyLayout->addWidget(mark, keyRow / 2, (keyRow % 2) * 2);
    keyLayout->addWidget(name, keyRow / 2, (keyRow % 2) * 2 + 1);
    ++keyRow;
  }
  auto* motion = new QLabel(tr("A applying, S separating"), key);
  motion->setFont(small);
  // (keyRow + 1) / 2 is the first row after the last entry, whether that row was full or half
  // full. Four entries give row 2, and five give row 3.
  keyLayout->addWidget(motion, (keyRow + 1) / 2, 0, 1, 4);
  keyLayout->setColumnStretch(4, 1);
  // Rows 5 to 7 from column 8 on also lie right of the diagonal, clear of cells.
  grid->addWidget(key, 5, 8, 3, kAspectPointCount - 8, Qt::AlignTop);

  // Every column and row as wide as a cell needs, whatever spans over them.
  const QSize cellSize = cell(0, 1)->sizeHint();
  // All cells share one size hint, so cell(0, 1) stands for every cell. Taking the larger of it
  // and each heading's hint stops the spanning corner widgets from squeezing any row or column
  // below a cell.
  for (int i = 0; i < kAspectPointCount; ++i) {
    grid->setColumnStretch(i, 1);
    grid->setRowStretch(i, 1);
    grid->setColumnMinimumWidth(i, std::max(cellSize.width(), points_[static_cast<std::size_t>(i)]->sizeHint().width()));
    grid->setRowMinimumHeight(i, std::max(cellSize.height(), points_[static_cast<std::size_t>(i)]->sizeHint().height()));
  }
  setAspects({}, {});
}

AspectCell* AspectGrid::cell(int a, int b) const {
  // Returns null for a point with itself or an index outside the grid. setAspects dereferences the
  // result, so its aspects must name two distinct, in-range points.
  if (a == b || a < 0 || b < 0 || a >= kAspectPointCount || b >= kAspectPointCount) return nullptr;
  if (a > b) std::swap(a, b);
  return cells_[static_cast<std::size_t>(a)][static_cast<std::size_t>(b)];
}

void AspectGrid::setAspects(const AspectList& aspects, const std::vector<AspectPattern>& patterns) {
  for (int a = 0; a < kAspectPointCount; ++a)
    for (int b = a + 1; b < kAspectPointCount; ++b) cell(a, b)->setAspect(std::nullopt);
  for (const Aspect& aspect : aspects) cell(aspect.a, aspect.b)->setAspect(aspect);
  QStringList lines;
  for (const AspectPattern& pattern : patterns) lines << AspectWords::Pattern(pattern);
  // With no patterns, a fixed line shows instead of an empty box. The accessible name repeats the
  // shown text after a "Patterns:" prefix.
  patterns_->setText(lines.isEmpty() ? tr("None in this chart") : lines.join(QLatin1Char('\n')));
  patterns_->setAccessibleName(tr("Patterns: %1").arg(patterns_->text()));
}

}  // namespace quillora::ui
