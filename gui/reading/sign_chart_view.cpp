#include "gui/reading/sign_chart_view.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "core/entry/signs.h"
#include "gui/common/chart_words.h"
#include "gui/common/widgets.h"

namespace quillora {
namespace {

constexpr std::array<const char*, 12> kCellNames = {
    "lblAries", "lblTaurus",  "lblGemini",      "lblCancer",    "lblLeo",      "lblVirgo",
    "lblLibra", "lblScorpio", "lblSagattarius", "lblCapricorn", "lblAquarius", "lblPisces"};

// Where each sign sits on the 4 x 4 chart: Pisces top-left, Aries to Gemini
// along the top, then clockwise round the edge.
struct Place {
  int row;
  int column;
};
constexpr std::array<Place, 12> kCellPlaces = {{
    {0, 1}, {0, 2}, {0, 3},  // Aries, Taurus, Gemini
    {1, 3}, {2, 3}, {3, 3},  // Cancer, Leo, Virgo
    {3, 2}, {3, 1}, {3, 0},  // Libra, Scorpio, Sagittarius
    {2, 0}, {1, 0}, {0, 0},  // Capricorn, Aquarius, Pisces
}};

// Inside a cell: room beside the texts and above and below them.
constexpr int kCellMarginX = 4;
constexpr int kCellMarginY = 2;
// Round the whole chart, for the outer line.
constexpr int kChartMargin = 2;
// More than this many bodies share a cell in two columns.
constexpr int kRowsInOneColumn = 5;

QFont Scaled(QFont font, qreal points) {
  font.setPointSizeF(std::max(points, 1.0));
  return font;
}

// The bodies of one cell, one a line; more than five share the cell in two
// columns, so that all ten fit a square. text() keeps one body a line.
class CellBodies : public QLabel {
 public:
  explicit CellBodies(QWidget* parent) : QLabel(parent) { setTextFormat(Qt::PlainText); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    const QStringList names = text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QRect area = contentsRect();
    const int columns = names.size() > kRowsInOneColumn ? 2 : 1;
    const int rows = (static_cast<int>(names.size()) + columns - 1) / columns;
    const int gap = fontMetrics().horizontalAdvance(QLatin1Char(' '));
    const int columnWidth = (area.width() - (columns - 1) * gap) / columns;
    const int line = fontMetrics().lineSpacing();
    for (int i = 0; i < names.size(); ++i) {
      const int column = i / std::max(rows, 1);
      const QRect place(area.left() + column * (columnWidth + gap), area.top() + (i % rows) * line, columnWidth,
                        line);
      painter.drawText(place, Qt::AlignHCenter | Qt::AlignVCenter, names[i]);
    }
  }
};

}  // namespace

SignChartView::SignChartView(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("fraBirthchart"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  for (int sign = 0; sign < kSignCount; ++sign) {
    const auto at = static_cast<std::size_t>(sign);
    auto* cell = new QWidget(this);
    cell->setToolTip(ui::ChartWords::Sign(sign));
    auto* number = new QLabel(QString::number(sign + 1), cell);
    number->setObjectName(QStringLiteral("Hno%1").arg(sign + 1));
    auto* signText = new QLabel(QString::fromUtf8(Signs[at].abbreviation), cell);
    signText->setObjectName(QStringLiteral("lblCellSign%1").arg(sign + 1));
    signText->setAlignment(Qt::AlignRight | Qt::AlignTop);
    auto* names = new CellBodies(cell);
    names->setObjectName(QString::fromLatin1(kCellNames[at]));
    auto* ascendant = new QLabel(cell);
    ascendant->setObjectName(QStringLiteral("lblAscendant%1").arg(sign + 1));
    ascendant->setAlignment(Qt::AlignCenter);
    ascendant->setTextFormat(Qt::PlainText);
    ascendant->hide();
    cells[at] = cell;
    bodies[at] = names;
    numbers[at] = number;
    signs[at] = signText;
    ascendantMarks[at] = ascendant;
  }
  centreLink = new ui::LinkLabel(QString(), this);
  centreLink->setObjectName(QStringLiteral("Label13"));
  centreLink->setAlignment(Qt::AlignCenter);
  centreLink->setWordWrap(true);
  applyScale(1.0);
}

void SignChartView::setCells(const std::array<QStringList, 12>& names, int ascendantSign, const QString& mark) {
  for (std::size_t sign = 0; sign < 12; ++sign) {
    bodies[sign]->setText(names[sign].join(QLatin1Char('\n')));
    const bool holdsAscendant = static_cast<int>(sign) == ascendantSign;
    ascendantMarks[sign]->setText(holdsAscendant ? mark : QString());
    ascendantMarks[sign]->setVisible(holdsAscendant);
  }
  updateGeometry();
  layOutCells();
}

void SignChartView::setZoom(double zoom) {
  zoom_ = std::clamp(zoom, kMinZoom, kMaxZoom);
  updateGeometry();
  layOutCells();
}

double SignChartView::minimumScale() const {
  const qreal points = font().pointSizeF();
  return points > 0 ? std::min(1.0, 7.0 / points) : 0.75;
}

int SignChartView::cellSide(double scale) const {
  const qreal points = font().pointSizeF() > 0 ? font().pointSizeF() : 9;
  const QFontMetricsF body(Scaled(font(), points * scale));
  const QFontMetricsF small(Scaled(font(), points * 0.8 * scale));
  const QFontMetricsF number(Scaled(ui::ChartNumberFont(), points * scale));
  int most = 0;
  qreal widestName = 0;
  qreal widestSign = 0;
  qreal widestMark = 0;
  for (std::size_t i = 0; i < 12; ++i) {
    const QStringList names = bodies[i]->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    most = std::max(most, static_cast<int>(names.size()));
    for (const QString& name : names) widestName = std::max(widestName, body.horizontalAdvance(name));
    widestSign = std::max(widestSign, small.horizontalAdvance(signs[i]->text()));
    widestMark = std::max(widestMark, small.horizontalAdvance(ascendantMarks[i]->text()));
  }
  const int columns = most > kRowsInOneColumn ? 2 : 1;
  const int rows = std::max(1, (most + columns - 1) / columns);
  const qreal namesWidth = columns * widestName + (columns - 1) * body.horizontalAdvance(QLatin1Char(' '));
  const qreal headerWidth = number.horizontalAdvance(QStringLiteral("12")) + 6 + widestSign;
  const qreal width = std::max({namesWidth, headerWidth, widestMark}) + 2 * kCellMarginX + 4;
  const qreal header = std::max(number.height(), small.height()) + 1;
  // The ascendant's line is kept in every cell, so all cells are one size.
  const qreal height = header + rows * body.lineSpacing() + small.lineSpacing() + 2 * kCellMarginY + 4;
  return static_cast<int>(std::ceil(std::max(width, height)));
}

// The chart takes whatever room the window has, drawing itself at its zoom
// when that fits; it asks for no more than its legible least, so that a
// window with less room shows everything without scrolling.
QSize SignChartView::sizeHint() const { return minimumSizeHint(); }

QSize SignChartView::fullSize() const {
  const int side = 4 * cellSide(zoom_) + 2 * kChartMargin + 2;
  return {side, side};
}

QSize SignChartView::minimumSizeHint() const {
  const int side = 4 * cellSide(minimumScale() * zoom_) + 2 * kChartMargin + 2;
  return {side, side};
}

void SignChartView::applyScale(double scale) {
  scale_ = scale;
  const qreal points = font().pointSizeF() > 0 ? font().pointSizeF() : 9;
  const QFont body = Scaled(font(), points * scale);
  const QFont small = Scaled(font(), points * 0.8 * scale);
  const QFont number = Scaled(ui::ChartNumberFont(), points * scale);
  for (std::size_t i = 0; i < 12; ++i) {
    bodies[i]->setFont(body);
    numbers[i]->setFont(number);
    signs[i]->setFont(small);
    ascendantMarks[i]->setFont(small);
  }
  QFont link = body;
  link.setUnderline(true);
  centreLink->setFont(link);
}

void SignChartView::layOutCells() {
  const QRect area = contentsRect().adjusted(kChartMargin, kChartMargin, -kChartMargin, -kChartMargin);
  const int room = std::min(area.width(), area.height());
  // Drawn at the zoom when that fits, else as much smaller as the room
  // asks, but never below a legible size (the window then scrolls).
  double scale = zoom_;
  for (int step = 0; step < 8 && 4 * cellSide(scale) > room; ++step)
    scale *= 0.98 * room / (4.0 * cellSide(scale));
  scale = std::clamp(scale, minimumScale() * zoom_, zoom_);
  if (std::abs(scale - scale_) > 1e-3) applyScale(scale);

  const int side = cellSide(scale_);
  const QPoint origin(area.center().x() - 2 * side, area.center().y() - 2 * side);
  const int markHeight = QFontMetrics(ascendantMarks[0]->font()).lineSpacing() + 1;
  for (std::size_t i = 0; i < 12; ++i) {
    const Place place = kCellPlaces[i];
    cells[i]->setGeometry(origin.x() + place.column * side, origin.y() + place.row * side, side, side);
    const int header = std::max(numbers[i]->sizeHint().height(), signs[i]->sizeHint().height());
    const int numberWidth = numbers[i]->sizeHint().width();
    numbers[i]->setGeometry(kCellMarginX, kCellMarginY, numberWidth, header);
    const int signWidth = signs[i]->sizeHint().width();
    signs[i]->setGeometry(side - kCellMarginX - signWidth, kCellMarginY, signWidth, header);
    ascendantMarks[i]->setGeometry(1, side - kCellMarginY - markHeight, side - 2, markHeight);
    const int top = kCellMarginY + header;
    bodies[i]->setGeometry(kCellMarginX, top, side - 2 * kCellMarginX, side - kCellMarginY - markHeight - top);
  }
  // The link keeps inside the centre square: a caption longer than it (a
  // translation, a large font) goes onto more lines.
  const QRect centre =
      QRect(origin + QPoint(side, side), QSize(2 * side, 2 * side)).adjusted(kCellMarginX, 0, -kCellMarginX, 0);
  const int oneLine = QFontMetrics(centreLink->font()).horizontalAdvance(centreLink->text()) + 2 * centreLink->margin() + 2;
  const int width = std::min(oneLine, centre.width());
  const QSize link(width, std::min(centreLink->heightForWidth(width), centre.height()));
  centreLink->setGeometry(QRect(centre.center() - QPoint(link.width() / 2, link.height() / 2), link));
  update();
}

void SignChartView::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  layOutCells();
}

void SignChartView::changeEvent(QEvent* event) {
  QFrame::changeEvent(event);
  if (event->type() == QEvent::FontChange) {
    applyScale(scale_);
    updateGeometry();
    layOutCells();
  }
}

void SignChartView::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  QPainter painter(this);
  // Neighbouring cells share an edge coordinate, so each grid line is drawn
  // at one place and every line has the same weight.
  painter.setPen(QPen(palette().color(QPalette::WindowText), 1));
  QRectF outer;
  for (const QWidget* cell : cells) {
    const QRectF r(cell->geometry());
    painter.drawRect(r);
    outer = outer.united(r);
  }
  painter.setPen(QPen(palette().color(QPalette::WindowText), 2));
  painter.drawRect(outer);
}

}  // namespace quillora
