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

#include "gui/common/help_menu.h"
#include "gui/common/openers.h"
#include "gui/common/ui_seams.h"
#include "gui/common/remembered.h"
#include "gui/common/widgets.h"
#include "core/astro/position_label.h"
#include "core/entry/signs.h"
#include "core/reading/reading_texts.h"

namespace quillora {
namespace {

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

QLineEdit* ReadOnlyBox(const QString& name, QWidget* parent) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(name);
  box->setReadOnly(true);
  return box;
}

void SetBoxText(QLineEdit* box, const QString& text) {
  box->setText(text);
  box->setCursorPosition(0);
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

  Label61 = new ui::LinkLabel(tr("Share your reading with others in our online forum"), content);
  Label61->setObjectName(QStringLiteral("Label61"));

  auto* columns = new QHBoxLayout;
  columns->addWidget(SSTab1, 1);
  columns->addWidget(buildMidheavenColumn());

  auto* layout = new QVBoxLayout(content);
  layout->setContentsMargins(10, 10, 10, 6);
  layout->addLayout(columns, 1);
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

QWidget* ReadingWindow::buildChartTab() {
  auto* page = new QWidget;
  auto* chart = new ChartFrame(page);
  chart->setObjectName(QStringLiteral("fraBirthchart"));
  auto* grid = new QGridLayout(chart);
  grid->setSpacing(0);
  grid->setContentsMargins(2, 2, 2, 2);
  const int cellSide = fontMetrics().horizontalAdvance(QStringLiteral("Sagittarius")) + 40;
  for (int sign = 0; sign < kSignCount; ++sign) {
    auto* cell = new QWidget(chart);
    cell->setToolTip(QString::fromUtf8(Signs[static_cast<std::size_t>(sign)].name));
    cell->setMinimumSize(cellSide, cellSide);
    auto* number = new QLabel(QString::number(sign + 1), cell);
    number->setObjectName(QStringLiteral("Hno%1").arg(sign + 1));
    number->setFont(ui::ChartNumberFont());
    auto* bodies = new QLabel(cell);
    bodies->setObjectName(QString::fromLatin1(kCellNames[static_cast<std::size_t>(sign)]));
    bodies->setTextFormat(Qt::PlainText);
    bodies->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    auto* cellLayout = new QVBoxLayout(cell);
    cellLayout->setContentsMargins(4, 2, 4, 4);
    cellLayout->setSpacing(0);
    cellLayout->addWidget(number, 0, Qt::AlignLeft);
    cellLayout->addWidget(bodies, 1);
    const Cell place = kCellPlaces[static_cast<std::size_t>(sign)];
    grid->addWidget(cell, place.row, place.column);
    chart->cells[static_cast<std::size_t>(sign)] = cell;
    signLabels[static_cast<std::size_t>(sign)] = bodies;
    Hno[static_cast<std::size_t>(sign)] = number;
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
  majorGrid->setVerticalSpacing(4);
  static constexpr std::array<const char*, 12> kSignBoxNames = {
      "txtPlanetInAri", "txtPlanetInTau", "txtPlanetInGem", "txtPlanetInCan", "txtPlanetInLeo", "txtPlanetInVir",
      "txtPlanetInLib", "txtPlanetInSco", "txtPlanetInSag", "txtPlanetInCap", "txtPlanetInAqu", "txtPlanetInPis"};
  // Wide enough for three planets, the most two signs can share in practice.
  const int boxWidth = fontMetrics().horizontalAdvance(QStringLiteral("/ Mercury/ Jupiter/ Neptune")) + 12;
  for (std::size_t i = 0; i < 12; ++i) {
    const int row = static_cast<int>(i);
    auto* signCaption = new QLabel(tr("Planet In %1").arg(QString::fromUtf8(Signs[i].name)), major);
    txtPlanetInSign[i] = ReadOnlyBox(QString::fromLatin1(kSignBoxNames[i]), major);
    txtPlanetInSign[i]->setMinimumWidth(boxWidth);
    signCaption->setBuddy(txtPlanetInSign[i]);
    const QString houseText = tr("Planet In %1 House").arg(QString::fromLatin1(kHouseOrdinals[i]));
    QLabel* houseCaption = i == 11 ? (Label24 = new ui::LinkLabel(houseText, major)) : new QLabel(houseText, major);
    houseCaption->setObjectName(i == 11 ? QStringLiteral("Label24") : QStringLiteral("lblHouse%1").arg(i + 1));
    houseCaptions[i] = houseCaption;
    txtPlanetInHouse[i] = ReadOnlyBox(QStringLiteral("txtPlanetIn%1").arg(i + 1), major);
    txtPlanetInHouse[i]->setMinimumWidth(boxWidth);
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
    detailsGrid->addWidget(PlanetName[i], static_cast<int>(i), 0);
    detailsGrid->addWidget(lblPlanet[i], static_cast<int>(i), 1);
  }
  detailsGrid->setColumnStretch(2, 1);
  detailsGrid->setRowStretch(10, 1);

  auto* other = new QGroupBox(tr("Other Details"), page);
  other->setObjectName(QStringLiteral("fraOtherDetails"));
  auto* otherGrid = new QGridLayout(other);
  txtSunSign = ReadOnlyBox(QStringLiteral("txtSunSign"), other);
  txtAscendantSign = ReadOnlyBox(QStringLiteral("txtAscendantSign"), other);
  txtMoonM = ReadOnlyBox(QStringLiteral("txtMoonM"), other);
  const int signWidth = fontMetrics().horizontalAdvance(QStringLiteral("Sagittarius")) + 16;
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
  auto* moonLayout = new QVBoxLayout(moonFrame);
  moonLayout->setContentsMargins(4, 4, 4, 4);
  moonLayout->addWidget(picMaleMoonSign);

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

  for (int sign = 0; sign < 12; ++sign) {
    // One body a line; the cell text begins each line with a break.
    QString bodies = QString::fromUtf8(ChartCellText(reading, sign));
    bodies.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (bodies.startsWith(QLatin1Char('\n'))) bodies.remove(0, 1);
    signLabels[static_cast<std::size_t>(sign)]->setText(bodies);
  }
  if (reading.moonSign() != kNoSign) SetBoxText(txtMoonM, QString::fromUtf8(SignName(reading.moonSign())));
  drawSignPictures();
  SetBoxText(txtSunSign, QString::fromUtf8(SignName(reading.sunSign)));
  if (reading.ascendantSign() != kNoSign) SetBoxText(txtAscendantSign, QString::fromUtf8(SignName(reading.ascendantSign())));
  for (std::size_t i = 0; i < 10; ++i)
    lblPlanet[i]->setText(reading.chart.ok() ? QString::fromUtf8(PositionLabel(reading.chart.longitudeDeg[i])) : QString());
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
