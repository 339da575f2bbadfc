#include "gui/reading/reading_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeySequence>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>
#include <algorithm>

#include "gui/common/frame_setting.h"
#include "gui/common/help_menu.h"
#include "gui/common/openers.h"
#include "gui/common/reading_heading.h"
#include "gui/common/ui_seams.h"
#include "gui/common/remembered.h"
#include "gui/common/widgets.h"
#include "core/astro/position_label.h"
#include "core/entry/signs.h"
#include "core/reading/reading_texts.h"

namespace quillora {
namespace {

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

constexpr std::array<const char*, 12> kCellNames = {
    "lblAries", "lblTaurus",      "lblGemini",    "lblCancer",    "lblLeo",      "lblVirgo",
    "lblLibra", "lblScorpio",     "lblSagattarius", "lblCapricorn", "lblAquarius", "lblPisces"};

// Where each sign sits on the 4 x 4 chart: Pisces top-left, Aries to Gemini
// along the top, then clockwise round the edge.
struct Cell {
  int row;
  int column;
};
constexpr std::array<Cell, 12> kCellPlaces = {{
    {0, 1}, {0, 2}, {0, 3},  // Aries, Taurus, Gemini
    {1, 3}, {2, 3}, {3, 3},  // Cancer, Leo, Virgo
    {3, 2}, {3, 1}, {3, 0},  // Libra, Scorpio, Sagittarius
    {2, 0}, {1, 0}, {0, 0},  // Capricorn, Aquarius, Pisces
}};

constexpr std::array<const char*, 12> kHouseOrdinals = {"1st", "2nd", "3rd", "4th",  "5th",  "6th",
                                                        "7th", "8th", "9th", "10th", "11th", "12th"};

// The chart's frame: draws the grid round the twelve sign cells and leaves
// the centre open.
class ChartFrame : public QFrame {
 public:
  explicit ChartFrame(QWidget* parent) : QFrame(parent) {}
  std::array<QWidget*, 12> cells{};

 protected:
  void paintEvent(QPaintEvent* event) override {
    QFrame::paintEvent(event);
    QPainter painter(this);
    // Neighbouring cells share an edge coordinate, so each grid line is drawn
    // at one place and every line has the same weight.
    painter.setPen(QPen(palette().color(QPalette::WindowText), 1));
    QRectF outer;
    for (QWidget* cell : cells) {
      if (!cell) continue;
      const QRectF r(cell->geometry());
      painter.drawRect(r);
      outer = outer.united(r);
    }
    painter.setPen(QPen(palette().color(QPalette::WindowText), 2));
    painter.drawRect(outer);
  }
};

// The bodies of one chart cell, one a line; more than five share the cell in
// two columns, so that all ten fit a square. text() keeps one body a line.
class CellBodies : public QLabel {
 public:
  static constexpr int kRows = 5;
  explicit CellBodies(QWidget* parent) : QLabel(parent) { setTextFormat(Qt::PlainText); }

  // Two columns of the widest body names, five lines deep, whatever the cell holds.
  QSize minimumSizeHint() const override {
    const QFontMetrics fm = fontMetrics();
    int widest = 0;
    for (std::string_view name : BodyNames)
      widest = std::max(widest, fm.horizontalAdvance(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()))));
    const QMargins m = contentsMargins();
    return QSize(2 * widest + columnGap() + m.left() + m.right(), kRows * fm.lineSpacing() + m.top() + m.bottom());
  }
  QSize sizeHint() const override { return minimumSizeHint(); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    const QStringList names = text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QRect area = contentsRect();
    const int columns = names.size() > kRows ? 2 : 1;
    const int rows = (static_cast<int>(names.size()) + columns - 1) / columns;
    const int columnWidth = (area.width() - (columns - 1) * columnGap()) / columns;
    const int line = fontMetrics().lineSpacing();
    for (int i = 0; i < names.size(); ++i) {
      const int column = i / std::max(rows, 1);
      const QRect place(area.left() + column * (columnWidth + columnGap()), area.top() + (i % rows) * line,
                        columnWidth, line);
      painter.drawText(place, Qt::AlignHCenter | Qt::AlignVCenter, names[i]);
    }
  }

 private:
  int columnGap() const { return fontMetrics().horizontalAdvance(QLatin1Char(' ')); }
};

QFont SmallFont(const QFont& base) {
  QFont font = base;
  font.setPointSizeF(base.pointSizeF() * 0.8);
  return font;
}

// A read-only box that wraps onto a second line rather than hide a planet.
QLabel* ThemeBox(const QString& name, QWidget* parent) {
  auto* box = new QLabel(parent);
  box->setObjectName(name);
  box->setTextFormat(Qt::PlainText);
  box->setWordWrap(true);
  box->setFrameShape(QFrame::StyledPanel);
  box->setFrameShadow(QFrame::Sunken);
  box->setAutoFillBackground(true);
  box->setBackgroundRole(QPalette::Base);
  box->setForegroundRole(QPalette::Text);
  box->setMargin(2);
  box->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  box->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return box;
}

// The size that shows any list of up to seven planets on two lines: the
// longest such list, split by the first line taking words while they fit.
QSize ThemeBoxSize(const QLabel* box) {
  const QFontMetrics fm = box->fontMetrics();
  std::vector<int> widths;
  int widestWord = 0;
  for (std::string_view name : BodyNames) {
    const QString word = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())) + QLatin1Char('/');
    widths.push_back(fm.horizontalAdvance(QStringLiteral("/ ") + word.chopped(1)));
    widestWord = std::max(widestWord, fm.horizontalAdvance(word));
  }
  std::sort(widths.rbegin(), widths.rend());
  int longest = 0;
  for (std::size_t i = 0; i < 7 && i < widths.size(); ++i) longest += widths[i];
  // A greedy split leaves at most one word's width unused on the first line.
  const int lineWidth = (longest + widestWord) / 2 + fm.horizontalAdvance(QLatin1Char(' ')) + 2;
  const int frame = 2 * (box->frameWidth() + box->margin());
  return QSize(lineWidth + frame, 2 * fm.lineSpacing() + frame);
}

QLineEdit* ReadOnlyBox(const QString& name, QWidget* parent) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(name);
  box->setReadOnly(true);
  return box;
}

// Beside a position that may lie in the neighbouring sign.
constexpr char16_t kSignEdgeMark = u'\u00b1';

QLabel* SignEdgeMark(const QString& name, QWidget* parent) {
  auto* mark = new QLabel(QString(QChar(kSignEdgeMark)), parent);
  mark->setObjectName(name);
  mark->setVisible(false);
  return mark;
}

void SetBoxText(QLineEdit* box, const QString& text) {
  box->setText(text);
  box->setCursorPosition(0);
  box->setToolTip(text);
}

void SetBoxText(QLabel* box, const QString& text) {
  box->setText(text);
  box->setToolTip(text);
}

}  // namespace

ReadingWindow::ReadingWindow(QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("frmDisplay"));
  setWindowTitle(QString::fromLatin1(ui::kWindowCaption));
  setFont(ui::ProgramFont());
  ui::InitResources();

  auto* content = new QWidget;
  SSTab1 = new QTabWidget(content);
  SSTab1->setObjectName(QStringLiteral("SSTab1"));
  SSTab1->setAccessibleName(tr("Reading"));
  SSTab1->addTab(buildChartTab(), tr("Planetary Chart"));
  SSTab1->addTab(buildLifeThemeTab(), tr("Major Life Theme Chart"));

  lblFrame = new QLabel(content);
  lblFrame->setObjectName(QStringLiteral("lblFrame"));
  lblAscendantSpan = new QLabel(content);
  lblAscendantSpan->setObjectName(QStringLiteral("lblAscendantSpan"));
  lblSunSignNote = new QLabel(content);
  lblSunSignNote->setObjectName(QStringLiteral("lblSunSignNote"));
  lblSunSignNote->setWordWrap(true);
  lblSunSignNote->setVisible(false);
  for (QLabel* line : {lblFrame, lblAscendantSpan, lblSunSignNote}) line->setTextFormat(Qt::PlainText);

  Label61 = new ui::LinkLabel(tr("Share your reading with others in our online forum"), content);
  Label61->setObjectName(QStringLiteral("Label61"));

  auto* columns = new QHBoxLayout;
  columns->addWidget(SSTab1, 1);
  columns->addWidget(buildMidheavenColumn());

  auto* layout = new QVBoxLayout(content);
  layout->setContentsMargins(10, 6, 10, 6);
  layout->addWidget(buildHeading());
  layout->addLayout(columns, 1);
  auto* notes = new QHBoxLayout;
  notes->addWidget(lblAscendantSpan, 1);
  notes->addWidget(lblFrame, 0, Qt::AlignRight);
  layout->addLayout(notes);
  layout->addWidget(lblSunSignNote);
  auto* strip = new QFrame(content);
  strip->setFrameShape(QFrame::HLine);
  strip->setFrameShadow(QFrame::Sunken);
  layout->addWidget(strip);
  layout->addWidget(Label61, 0, Qt::AlignHCenter);

  scroll_ = ui::SetScrollingContent(this, content);

  connect(cmdPrint, &QPushButton::clicked, this, &ReadingWindow::reportRequested);
  connect(cmdBack, &QPushButton::clicked, this, &ReadingWindow::backRequested);
  for (ui::LinkLabel* link : {Label13, Label24, Label61}) {
    connect(link, &ui::LinkLabel::clicked, this, [] { OpenHomePage(); });
    link->setAccessibleName(link->text());
    link->setAccessibleDescription(tr("Opens the web site in your browser"));
  }

  // The forum link sits below everything else, so Tab reaches it last.
  setTabOrder(cmdBack, Label61);

  buildMenus();
  setAttribute(Qt::WA_DeleteOnClose);
  ui::RememberGeometry(this);
}

ReadingWindow::~ReadingWindow() = default;

QWidget* ReadingWindow::buildHeading() {
  auto* heading = new ui::ReadingHeading(ui::ReadingHeading::Arrangement::TwoColumns);
  heading_ = heading;
  for (std::size_t i = 0; i < headingLabels.size(); ++i) headingLabels[i] = heading->lines[i];
  return heading;
}

QWidget* ReadingWindow::buildChartTab() {
  auto* page = new QWidget;
  auto* chart = new ChartFrame(page);
  chart->setObjectName(QStringLiteral("fraBirthchart"));
  auto* grid = new QGridLayout(chart);
  grid->setSpacing(0);
  grid->setContentsMargins(2, 2, 2, 2);
  const QFont small = SmallFont(font());
  const QFontMetrics smallMetrics(small);
  for (int sign = 0; sign < kSignCount; ++sign) {
    const std::size_t at = static_cast<std::size_t>(sign);
    auto* cell = new QWidget(chart);
    cell->setToolTip(QString::fromUtf8(Signs[at].name));
    auto* number = new QLabel(QString::number(sign + 1), cell);
    number->setObjectName(QStringLiteral("Hno%1").arg(sign + 1));
    number->setFont(ui::ChartNumberFont());
    auto* signText = new QLabel(QString::fromUtf8(Signs[at].abbreviation), cell);
    signText->setObjectName(QStringLiteral("lblCellSign%1").arg(sign + 1));
    signText->setFont(small);
    auto* bodies = new CellBodies(cell);
    bodies->setObjectName(QString::fromLatin1(kCellNames[at]));
    auto* ascendant = new QLabel(cell);
    ascendant->setObjectName(QStringLiteral("lblAscendant%1").arg(sign + 1));
    ascendant->setFont(small);
    ascendant->setAlignment(Qt::AlignCenter);
    ascendant->setTextFormat(Qt::PlainText);
    ascendant->hide();
    auto* top = new QHBoxLayout;
    top->setSpacing(4);
    top->addWidget(number, 0, Qt::AlignLeft | Qt::AlignTop);
    top->addStretch(1);
    top->addWidget(signText, 0, Qt::AlignRight | Qt::AlignTop);
    auto* cellLayout = new QVBoxLayout(cell);
    cellLayout->setContentsMargins(4, 2, 4, 2);
    cellLayout->setSpacing(0);
    cellLayout->addLayout(top);
    cellLayout->addWidget(bodies, 1);
    cellLayout->addWidget(ascendant);
    // Square cells, big enough for ten bodies and the ascendant's line
    // (kept whether shown or not, so every cell has the same size).
    const int width = std::max({fontMetrics().horizontalAdvance(QStringLiteral("Sagittarius")) + 40,
                                bodies->minimumSizeHint().width() + 8,
                                smallMetrics.horizontalAdvance(QStringLiteral("Asc 00 Sag 00")) + 8});
    const int height = std::max(number->sizeHint().height(), signText->sizeHint().height()) +
                       bodies->minimumSizeHint().height() + smallMetrics.lineSpacing() + 6;
    const int side = std::max(width, height);
    cell->setMinimumSize(side, side);
    const Cell place = kCellPlaces[at];
    grid->addWidget(cell, place.row, place.column);
    chart->cells[at] = cell;
    signLabels[at] = bodies;
    Hno[at] = number;
    cellSigns[at] = signText;
    ascendantMarks[at] = ascendant;
  }
  Label13 = new ui::LinkLabel(tr("Visit our web site"), chart);
  Label13->setObjectName(QStringLiteral("Label13"));
  Label13->setAlignment(Qt::AlignCenter);
  grid->addWidget(Label13, 1, 1, 2, 2, Qt::AlignCenter);
  for (int i = 0; i < 4; ++i) {
    grid->setRowStretch(i, 1);
    grid->setColumnStretch(i, 1);
  }

  auto* layout = new QVBoxLayout(page);
  layout->addWidget(chart, 0, Qt::AlignCenter);
  return page;
}

QWidget* ReadingWindow::buildLifeThemeTab() {
  auto* page = new QWidget;

  auto* major = new QGroupBox(tr("Major Life Theme Chart"), page);
  major->setObjectName(QStringLiteral("fraMajorLifeTheme"));
  auto* majorGrid = new QGridLayout(major);
  majorGrid->setHorizontalSpacing(8);
  majorGrid->setVerticalSpacing(2);
  static constexpr std::array<const char*, 12> kSignBoxNames = {
      "txtPlanetInAri", "txtPlanetInTau", "txtPlanetInGem", "txtPlanetInCan", "txtPlanetInLeo", "txtPlanetInVir",
      "txtPlanetInLib", "txtPlanetInSco", "txtPlanetInSag", "txtPlanetInCap", "txtPlanetInAqu", "txtPlanetInPis"};
  for (std::size_t i = 0; i < 12; ++i) {
    const int row = static_cast<int>(i);
    auto* signCaption = new QLabel(tr("Planet In %1").arg(QString::fromUtf8(Signs[i].name)), major);
    txtPlanetInSign[i] = ThemeBox(QString::fromLatin1(kSignBoxNames[i]), major);
    txtPlanetInSign[i]->setMinimumSize(ThemeBoxSize(txtPlanetInSign[i]));
    signCaption->setBuddy(txtPlanetInSign[i]);
    const QString houseText = tr("Planet In %1 House").arg(QString::fromLatin1(kHouseOrdinals[i]));
    QLabel* houseCaption = i == 11 ? (Label24 = new ui::LinkLabel(houseText, major)) : new QLabel(houseText, major);
    houseCaption->setObjectName(i == 11 ? QStringLiteral("Label24") : QStringLiteral("lblHouse%1").arg(i + 1));
    houseCaptions[i] = houseCaption;
    txtPlanetInHouse[i] = ThemeBox(QStringLiteral("txtPlanetIn%1").arg(i + 1), major);
    txtPlanetInHouse[i]->setMinimumSize(ThemeBoxSize(txtPlanetInHouse[i]));
    majorGrid->addWidget(signCaption, row, 0);
    majorGrid->addWidget(txtPlanetInSign[i], row, 1);
    majorGrid->addWidget(houseCaption, row, 2);
    majorGrid->addWidget(txtPlanetInHouse[i], row, 3);
  }
  majorGrid->setColumnMinimumWidth(2, 0);
  majorGrid->setColumnStretch(1, 1);
  majorGrid->setColumnStretch(3, 1);
  majorGrid->setRowStretch(12, 1);

  auto* details = new QGroupBox(tr("Planetary Details"), page);
  details->setObjectName(QStringLiteral("fraPlanetaryDetails"));
  auto* detailsGrid = new QGridLayout(details);
  detailsGrid->setVerticalSpacing(6);
  // Room for the widest label any sign can give.
  int positionWidth = 0;
  for (const SignInfo& sign : Signs)
    positionWidth = std::max(positionWidth, fontMetrics().horizontalAdvance(
                                                QStringLiteral("00 %1 00").arg(QString::fromUtf8(sign.abbreviation))));
  for (std::size_t i = 0; i < 10; ++i) {
    PlanetName[i] = new QLabel(QString::fromUtf8(BodyNames[i]), details);
    PlanetName[i]->setObjectName(QStringLiteral("PlanetName%1").arg(i));
    lblPlanet[i] = new QLabel(details);
    lblPlanet[i]->setObjectName(QStringLiteral("lblPlanet%1").arg(i));
    lblPlanet[i]->setTextFormat(Qt::PlainText);
    lblPlanet[i]->setMinimumWidth(positionWidth + 4);
    lblSignEdge[i] = SignEdgeMark(QStringLiteral("lblSignEdge%1").arg(i), details);
    detailsGrid->addWidget(PlanetName[i], static_cast<int>(i), 0);
    detailsGrid->addWidget(lblPlanet[i], static_cast<int>(i), 1);
    detailsGrid->addWidget(lblSignEdge[i], static_cast<int>(i), 2);
  }
  detailsGrid->setColumnStretch(3, 1);
  detailsGrid->setRowStretch(10, 1);

  auto* other = new QGroupBox(tr("Other Details"), page);
  other->setObjectName(QStringLiteral("fraOtherDetails"));
  auto* otherGrid = new QGridLayout(other);
  txtSunSign = ReadOnlyBox(QStringLiteral("txtSunSign"), other);
  txtAscendantSign = ReadOnlyBox(QStringLiteral("txtAscendantSign"), other);
  txtMoonM = ReadOnlyBox(QStringLiteral("txtMoonM"), other);
  const int signWidth = fontMetrics().horizontalAdvance(QStringLiteral("Sagittarius")) + 16;
  lblSignEdge[10] = SignEdgeMark(QStringLiteral("lblSignEdge10"), other);
  otherGrid->addWidget(lblSignEdge[10], 1, 2);
  int row = 0;
  for (auto [caption, box] : {std::pair{QT_TR_NOOP("Sun Sign"), txtSunSign}, std::pair{QT_TR_NOOP("Ascendant Sign"), txtAscendantSign},
                              std::pair{QT_TR_NOOP("Moon Sign"), txtMoonM}}) {
    box->setMinimumWidth(signWidth);
    otherGrid->addWidget(new QLabel(tr(caption), other), row, 0);
    otherGrid->addWidget(box, row, 1);
    ++row;
  }

  auto* right = new QVBoxLayout;
  right->addWidget(details, 1);
  right->addWidget(other);

  auto* layout = new QHBoxLayout(page);
  layout->addWidget(major, 1);
  layout->addLayout(right);
  return page;
}

QWidget* ReadingWindow::buildMidheavenColumn() {
  auto* column = new QWidget;
  auto* frame = new QGroupBox(tr("About Your Midheaven Sign"), column);
  frame->setObjectName(QStringLiteral("fraMidheaven"));
  picMidheavenSign = new QLabel(frame);
  picMidheavenSign->setObjectName(QStringLiteral("picMidheavenSign"));
  picMidheavenSign->setFixedSize(96, 96);
  picMidheavenSign->setAlignment(Qt::AlignCenter);
  txtMidheavenSign = ReadOnlyBox(QStringLiteral("txtMidheavenSign"), frame);
  txtMidheavenSign->setAlignment(Qt::AlignCenter);
  {
    QFont f = txtMidheavenSign->font();
    f.setBold(true);
    txtMidheavenSign->setFont(f);
  }
  txtMidheavenDesc = new QTextEdit(frame);
  txtMidheavenDesc->setObjectName(QStringLiteral("txtMidheavenDesc"));
  txtMidheavenDesc->setReadOnly(true);
  txtMidheavenDesc->setAcceptRichText(false);
  txtMidheavenDesc->setLineWrapMode(QTextEdit::WidgetWidth);
  txtMidheavenDesc->setMinimumHeight(fontMetrics().lineSpacing() * 21);
  auto* frameLayout = new QVBoxLayout(frame);
  frameLayout->addWidget(picMidheavenSign, 0, Qt::AlignHCenter);
  frameLayout->addWidget(txtMidheavenSign);
  frameLayout->addWidget(txtMidheavenDesc, 1);

  cmdPrint = new QPushButton(tr("Major Life Theme Interpretation"), column);
  cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
  cmdBack = new QPushButton(tr("&Back"), column);
  cmdBack->setObjectName(QStringLiteral("cmdBack"));
  for (QPushButton* b : {cmdPrint, cmdBack}) {
    b->setAutoDefault(true);
    b->setMinimumHeight(b->sizeHint().height() + 6);
  }

  auto* moonFrame = new QGroupBox(column);
  moonFrame->setObjectName(QStringLiteral("fraUserM"));
  moonFrame->setToolTip(tr("Moon Sign"));
  picMaleMoonSign = new QLabel(moonFrame);
  picMaleMoonSign->setObjectName(QStringLiteral("picMaleMoonSign"));
  picMaleMoonSign->setFixedSize(48, 48);
  picMaleMoonSign->setAlignment(Qt::AlignCenter);
  lblMoonPicture = new QLabel(tr("Moon sign"), moonFrame);
  lblMoonPicture->setObjectName(QStringLiteral("lblMoonPicture"));
  lblMoonPicture->setFont(SmallFont(font()));
  lblMoonPicture->setAlignment(Qt::AlignCenter);
  auto* moonLayout = new QVBoxLayout(moonFrame);
  moonLayout->setContentsMargins(4, 4, 4, 4);
  moonLayout->setSpacing(2);
  moonLayout->addWidget(picMaleMoonSign, 0, Qt::AlignHCenter);
  moonLayout->addWidget(lblMoonPicture);

  auto* buttons = new QVBoxLayout;
  buttons->addWidget(cmdPrint);
  buttons->addWidget(cmdBack);
  auto* commands = new QHBoxLayout;
  commands->addLayout(buttons, 1);
  commands->addWidget(moonFrame, 0, Qt::AlignVCenter);

  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(frame, 1);
  layout->addLayout(commands);
  const int width = cmdPrint->sizeHint().width() + 48 + 24;
  column->setMinimumWidth(width);
  column->setMaximumWidth(width + 80);
  return column;
}

void ReadingWindow::buildMenus() {
  QMenu* file = menuBar()->addMenu(tr("&File"));
  file->setObjectName(QStringLiteral("mnuFile"));
  QAction* back = file->addAction(tr("&Back"));
  back->setObjectName(QStringLiteral("mnuBack"));
  connect(back, &QAction::triggered, this, &ReadingWindow::backRequested);
  QAction* exit = file->addAction(tr("Exit"));
  exit->setObjectName(QStringLiteral("mnuExit"));
  exit->setShortcuts(ui::StandardKeys(QKeySequence::Quit));
  connect(exit, &QAction::triggered, this, &QWidget::close);
  AddHelpMenu(menuBar(), [this] { emit aboutRequested(); });
}

void ReadingWindow::showReading(const Reading& reading) {
  reading_ = reading;
  heading_->setReading(reading);

  for (int sign = 0; sign < 12; ++sign) {
    // One body a line; the cell text begins each line with a break.
    QString bodies = QString::fromUtf8(ChartCellText(reading, sign));
    bodies.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (bodies.startsWith(QLatin1Char('\n'))) bodies.remove(0, 1);
    signLabels[static_cast<std::size_t>(sign)]->setText(bodies);
    // The ascendant's cell says where in the sign the ascendant lies.
    QLabel* mark = ascendantMarks[static_cast<std::size_t>(sign)];
    const bool holdsAscendant = reading.chart.ok() && reading.ascendantSign() == sign;
    mark->setText(holdsAscendant ? tr("Asc %1").arg(QString::fromUtf8(PositionLabel(reading.chart.longitudeDeg[10])))
                                 : QString());
    mark->setVisible(holdsAscendant);
  }
  if (reading.moonSign() != kNoSign) SetBoxText(txtMoonM, QString::fromUtf8(SignName(reading.moonSign())));
  drawSignPictures();
  SetBoxText(txtSunSign, QString::fromUtf8(SignName(reading.sunSign)));
  if (reading.ascendantSign() != kNoSign) SetBoxText(txtAscendantSign, QString::fromUtf8(SignName(reading.ascendantSign())));
  for (std::size_t i = 0; i < 10; ++i)
    lblPlanet[i]->setText(reading.chart.ok() ? QString::fromUtf8(PositionLabel(reading.chart.longitudeDeg[i])) : QString());
  for (std::size_t i = 0; i < lblSignEdge.size(); ++i) {
    const QString edge = FromUtf8(SignEdgeText(reading, static_cast<int>(i)));
    lblSignEdge[i]->setVisible(!edge.isEmpty());
    lblSignEdge[i]->setToolTip(edge);
    if (i < lblPlanet.size()) lblPlanet[i]->setToolTip(edge);
  }
  lblFrame->setText(FrameCaption(reading.frame));
  lblAscendantSpan->setText(spanText(reading));
  const QString sunNote = sunSignNote(reading);
  lblSunSignNote->setText(sunNote);
  lblSunSignNote->setVisible(!sunNote.isEmpty());
  for (int i = 0; i < 12; ++i) {
    SetBoxText(txtPlanetInSign[static_cast<std::size_t>(i)], QString::fromUtf8(SignBoxText(reading, i)));
    SetBoxText(txtPlanetInHouse[static_cast<std::size_t>(i)], QString::fromUtf8(HouseBoxText(reading, i + 1)));
  }
  if (reading.midheavenSign != kNoSign) {
    SetBoxText(txtMidheavenSign, QString::fromUtf8(SignName(reading.midheavenSign)));
    txtMidheavenDesc->setPlainText(QString::fromUtf8(MidheavenText(reading)));
  }

  nameForScreenReaders(reading);
  SSTab1->setCurrentIndex(0);
  if (!sized_) {
    sized_ = true;
    ui::FitToScreen(this, scroll_);
  }
  show();
  raise();
  activateWindow();
}

void ReadingWindow::drawSignPictures() {
  const qreal ratio = devicePixelRatioF();
  const QColor ink = palette().color(QPalette::WindowText);
  const auto draw = [&](QLabel* label, int sign) {
    const int picture = sign == kNoSign ? 0 : SignPicture(sign);
    if (picture != 0) label->setPixmap(ui::InkedPicture(ui::SignPicturePath(picture), label->size(), ratio, ink));
  };
  draw(picMaleMoonSign, reading_.moonSign());
  draw(picMidheavenSign, reading_.midheavenSign);
}

void ReadingWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  // A new desktop theme: the pictures take its text colour.
  if (event->type() == QEvent::PaletteChange && sized_) drawSignPictures();
}

static bool IsSignIndex(int sign) { return sign >= 0 && sign < 12; }

// The span line of AscendantSpanText, worded through the translations.
QString ReadingWindow::spanText(const Reading& reading) {
  const int sign = reading.ascendantSign();
  if (!IsSignIndex(sign)) return {};
  const auto side = [](int span, int beyond, bool earlier) {
    if (span >= kMaxSpanMinutes || !IsSignIndex(beyond))
      return (earlier ? tr("no other sign within %1 hours earlier") : tr("no other sign within %1 hours later"))
          .arg(kMaxSpanMinutes / 60);
    const int minutes = span + 1;
    const QString name = QString::fromUtf8(SignName(beyond));
    if (minutes == 1) return (earlier ? tr("%1 if born 1 minute earlier") : tr("%1 if born 1 minute later")).arg(name);
    return (earlier ? tr("%1 if born %2 minutes earlier") : tr("%1 if born %2 minutes later")).arg(name).arg(minutes);
  };
  const AscendantSpan& s = reading.ascendantSpan;
  return tr("Ascendant %1; %2, %3")
      .arg(QString::fromUtf8(SignName(sign)), side(s.earlier, s.earlierSign, true), side(s.later, s.laterSign, false));
}

// SunSignNoteText, worded through the translations.
QString ReadingWindow::sunSignNote(const Reading& reading) {
  const int bySun = reading.bodySign[0];
  if (!IsSignIndex(reading.sunSign) || !IsSignIndex(bySun) || bySun == reading.sunSign) return {};
  return tr("Sun sign %1 by the date table, but the Sun stood in %2: the table changes signs on fixed calendar "
            "days, while the Sun's entry into a sign moves by up to a day or two from year to year.")
      .arg(QString::fromUtf8(SignName(reading.sunSign)), QString::fromUtf8(SignName(bySun)));
}

void ReadingWindow::nameForScreenReaders(const Reading& reading) {
  const auto picture = [](QLabel* label, int sign) {
    label->setAccessibleName(sign == kNoSign ? QString()
                                             : tr("Sign picture: ") + QString::fromUtf8(SignName(sign)));
  };
  picture(picMidheavenSign, reading.midheavenSign);
  picture(picMaleMoonSign, reading.moonSign());
  // A square reads as its sign and what stands in it: "Gemini, 3: Sun, Moon".
  for (int sign = 0; sign < 12; ++sign) {
    QLabel* bodies = signLabels[static_cast<std::size_t>(sign)];
    QString text = bodies->text();
    text.replace(QLatin1Char('\n'), QStringLiteral(", "));
    const QString name = QString::fromUtf8(Signs[static_cast<std::size_t>(sign)].name) + QStringLiteral(", ") +
                         QString::number(sign + 1);
    bodies->setAccessibleName(text.isEmpty() ? name : name + QStringLiteral(": ") + text);
    if (QWidget* cell = bodies->parentWidget()) cell->setAccessibleName(bodies->accessibleName());
  }
}

void ReadingWindow::closeByProgram() {
  closingByProgram_ = true;
  close();
}

void ReadingWindow::closeEvent(QCloseEvent* event) {
  QMainWindow::closeEvent(event);
  if (!closingByProgram_) emit closedByUser();
}

}  // namespace quillora
