/*
 * Builds the reading's main window and fills it from a Reading. The constructor assembles the
 * heading, four tabs (sign chart, life-theme boxes with planet details, aspect grid and wheel),
 * the midheaven column, the notes below and then the menus. The build functions create the buttons
 * and link labels that the constructor's later connects use, so they must run first. showReading
 * stores the reading, writes every widget from it and sizes the window once for its fullest tab.
 * Save, print and export act on the stored reading_, and print and export draw whichever chart,
 * square or wheel, was last on show.
 */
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
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "gui/common/chart_words.h"
#include "gui/common/position_source_setting.h"
#include "gui/common/help_menu.h"
#include "gui/common/openers.h"
#include "gui/common/reading_drops.h"
#include "gui/common/reading_heading.h"
#include "gui/reading/chart_paintings.h"
#include "gui/wheel/chart_export.h"
#include "gui/wheel/wheel_painter.h"
#include "gui/wheel/wheel_view.h"
#include "gui/common/ui_seams.h"
#include "gui/common/remembered.h"
#include "gui/common/widgets.h"
#include "gui/reading/sign_chart_view.h"
#include "gui/report/report_output.h"
#include "gui/reading/aspect_grid.h"
#include "gui/reading/aspect_words.h"
#include "core/aspects/aspect_labels.h"
#include "core/astro/position_label.h"
#include "core/entry/signs.h"
#include "core/reading/reading_texts.h"

namespace quillora {
namespace {

// Takes the length from the view, which need not end in a null.
QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// These are only marked for extraction; tr() translates each one when the house captions are
// built.
constexpr std::array<const char*, 12> kHouseOrdinals = {
    QT_TRANSLATE_NOOP("quillora::ReadingWindow", "1st"),  QT_TRANSLATE_NOOP("quillora::ReadingWindow", "2nd"),
    QT_TRANSLATE_NOOP("quillora::ReadingWindow", "3rd"),  QT_TRANSLATE_NOOP("quillora::ReadingWindow", "4th"),
    QT_TRANSLATE_NOOP("quillora::ReadingWindow", "5th"),  QT_TRANSLATE_NOOP("quillora::ReadingWindow", "6th"),
    QT_TRANSLATE_NOOP("quillora::ReadingWindow", "7th"),  QT_TRANSLATE_NOOP("quillora::ReadingWindow", "8th"),
    QT_TRANSLATE_NOOP("quillora::ReadingWindow", "9th"),  QT_TRANSLATE_NOOP("quillora::ReadingWindow", "10th"),
    QT_TRANSLATE_NOOP("quillora::ReadingWindow", "11th"), QT_TRANSLATE_NOOP("quillora::ReadingWindow", "12th")};

QFont SmallFont(const QFont& base) {
  QFont font = base;
  font.setPointSizeF(base.pointSizeF() * 0.8);
  return font;
}

// The size that shows any list of up to seven planets on two lines: the
// longest such list, split by the first line taking words while they fit.
QSize ThemeBoxSize(const QLabel* box) {
  // Measures with the box's own font, so a font change moves the hint with it.
  const QFontMetrics fm = box->fontMetrics();
  std::vector<int> widths;
  int widestWord = 0;
  for (int body = 0; body < kBodyCount; ++body) {
    const QString word = ui::ChartWords::Body(body) + QLatin1Char('/');
    // Each body is measured twice: as "/ " plus its name for the sum, and as its name plus "/" for
    // the widest single word.
    widths.push_back(fm.horizontalAdvance(QStringLiteral("/ ") + word.chopped(1)));
    widestWord = std::max(widestWord, fm.horizontalAdvance(word));
  }
  // Sorted widest first, so the first seven sum to the longest list of up to seven planets.
  std::sort(widths.rbegin(), widths.rend());
  int longest = 0;
  for (std::size_t i = 0; i < 7 && i < widths.size(); ++i) longest += widths[i];
  // A greedy split leaves at most one word's width unused on the first line.
  const int lineWidth = (longest + widestWord) / 2 + fm.horizontalAdvance(QLatin1Char(' ')) + 2;
  // Frame width and margin are counted on both sides.
  const int frame = 2 * (box->frameWidth() + box->margin());
  return QSize(lineWidth + frame, 2 * fm.lineSpacing() + frame);
}

// A read-only box that wraps onto more lines rather than hide a planet. It
// asks for room to show seven planets on two lines, and makes do with the
// width of one planet's name when the window is small: its row then grows.
class ThemeBox : public QLabel {
 public:
  ThemeBox(const QString& name, QWidget* parent) : QLabel(parent) {
    setObjectName(name);
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    setForegroundRole(QPalette::Text);
    setMargin(1);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
  }
  QSize sizeHint() const override {
    const QSize twoLines = ThemeBoxSize(this);
    // Asks for the two-line width and the height the wrapped text needs at that width, never less
    // than one line.
    return {twoLines.width(), std::max(heightForWidth(twoLines.width()), minimumSizeHint().height())};
  }
  QSize minimumSizeHint() const override {
    // The narrowest width is the widest single "/ Name/". Below that a planet would be cut, so
    // with the Minimum vertical policy the row grows taller instead.
    const QFontMetrics fm = fontMetrics();
    const int frame = 2 * (frameWidth() + margin());
    int widest = 0;
    for (int body = 0; body < kBodyCount; ++body)
      widest = std::max(widest, fm.horizontalAdvance(QStringLiteral("/ %1/").arg(ui::ChartWords::Body(body))));
    return {widest + frame, fm.lineSpacing() + frame};
  }
};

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

// The mark after a position, and its words for the tooltip and screen
// readers. The prescription sign stands for retrograde where the face has it.
void ShowMotion(QLabel* mark, Motion motion) {
  QString text = ui::AspectWords::Mark(motion);
  // U+211E replaces the translated mark only when the label's font has that glyph. The tooltip and
  // spoken words stay the translated word either way.
  if (motion == Motion::Retrograde && QFontMetrics(mark->font()).inFontUcs4(0x211E)) text = QString(QChar(0x211E));
  mark->setText(text);
  const QString words = ui::AspectWords::Motion(motion);
  mark->setToolTip(words);
  mark->setAccessibleName(words);
}

void SetBoxText(QLineEdit* box, const QString& text) {
  box->setText(text);
  // With the cursor at 0, a long value shows its beginning, and the tooltip holds the whole text.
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
  // The tabs stand at index 0 for the chart, 1 for the life theme and 2 for the aspects; the wheel
  // is added later at index 3.
  SSTab1->addTab(buildChartTab(), tr("Planetary Chart"));
  SSTab1->addTab(buildLifeThemeTab(), tr("Major Life Theme Chart"));
  SSTab1->addTab(buildAspectTab(), tr("Aspects"));

  lblPositions = new QLabel(content);
  lblPositions->setObjectName(QStringLiteral("lblPositions"));
  lblAscendantSpan = new QLabel(content);
  lblAscendantSpan->setObjectName(QStringLiteral("lblAscendantSpan"));
  lblSunSignNote = new QLabel(content);
  lblSunSignNote->setObjectName(QStringLiteral("lblSunSignNote"));
  lblSunSignNote->setWordWrap(true);
  lblSunSignNote->setVisible(false);
  // Plain text, so names taken from the reading are never read as markup.
  for (QLabel* line : {lblPositions, lblAscendantSpan, lblSunSignNote}) line->setTextFormat(Qt::PlainText);

  Label61 = new ui::LinkLabel(tr("Visit our web site"), content);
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
  notes->addWidget(lblPositions, 0, Qt::AlignRight);
  layout->addLayout(notes);
  layout->addWidget(lblSunSignNote);
  auto* strip = new QFrame(content);
  strip->setFrameShape(QFrame::HLine);
  strip->setFrameShadow(QFrame::Sunken);
  layout->addWidget(strip);
  layout->addWidget(Label61, 0, Qt::AlignHCenter);

  // The scroll area is kept so that showReading can measure the window size each tab wants through
  // it.
  scroll_ = ui::SetScrollingContent(this, content);

  // cmdPrint, cmdBack, Label13 and Label24 exist only because the tab and column builders above
  // have run. These connects and the link loop must stay after those calls.
  connect(cmdPrint, &QPushButton::clicked, this, &ReadingWindow::reportRequested);
  connect(cmdBack, &QPushButton::clicked, this, &ReadingWindow::backRequested);
  for (ui::LinkLabel* link : {Label13, Label24, Label61}) {
    // Every link, including the one in the chart's middle and the twelfth house caption, opens the
    // same home page.
    connect(link, &ui::LinkLabel::clicked, this, [] { OpenHomePage(); });
    link->setAccessibleName(link->text());
    link->setAccessibleDescription(tr("Opens the web site in your browser"));
  }
  // The chart's middle shows the same words; a screen reader tells the two apart.
  Label61->setAccessibleName(tr("Visit our web site, below the reading"));

  // The web-site link sits below everything else, so Tab reaches it last.
  setTabOrder(cmdBack, Label61);

  // The wheel tab is added only after the tab order is set.
  SSTab1->addTab(buildWheelTab(), tr("Wheel"));
  // Only the chart and wheel pages change wheelLastShown_. Turning to the life-theme or aspect tab
  // keeps the last chart seen, and chartOnShow then prints or exports that one.
  connect(SSTab1, &QTabWidget::currentChanged, this, [this] {
    const QWidget* page = SSTab1->currentWidget();
    if (page != nullptr && page->isAncestorOf(wheel_)) wheelLastShown_ = true;
    if (page != nullptr && page->isAncestorOf(chart_)) wheelLastShown_ = false;
  });
  buildMenus();
  // Closing deletes the window, so any pointer kept to it goes stale after close.
  setAttribute(Qt::WA_DeleteOnClose);
  ui::TakeReadingDrops(this);
  ui::RememberGeometry(this);
}

ReadingWindow::~ReadingWindow() = default;

QWidget* ReadingWindow::buildHeading() {
  auto* heading = new ui::ReadingHeading(ui::ReadingHeading::Arrangement::TwoColumns);
  heading_ = heading;
  // The heading's line labels are exposed one for one as the window's headingLabels.
  for (std::size_t i = 0; i < headingLabels.size(); ++i) headingLabels[i] = heading->lines[i];
  return heading;
}

QWidget* ReadingWindow::buildChartTab() {
  auto* page = new QWidget;
  chart_ = new SignChartView(page);
  // The chart view owns these labels; the window keeps only pointers to fill and name them.
  signLabels = chart_->bodies;
  Hno = chart_->numbers;
  cellSigns = chart_->signs;
  ascendantMarks = chart_->ascendantMarks;
  Label13 = chart_->centreLink;
  // This is the link in the chart's middle; the constructor connects its click.
  Label13->setText(tr("Visit our web site"));
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(chart_);
  return page;
}

QWidget* ReadingWindow::buildWheelTab() {
  auto* page = new QWidget;
  wheel_ = new ui::WheelView(page);
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(wheel_);
  return page;
}

ui::ChartPainting ReadingWindow::chartOnShow() const {
  // Chooses the square chart unless the wheel was the last of the two on show.
  return wheelLastShown_ ? ui::ReadingWheelPainting(reading_) : SquareChartPainting(reading_);
}

QWidget* ReadingWindow::buildLifeThemeTab() {
  auto* page = new QWidget;

  auto* major = new QGroupBox(tr("Major Life Theme Chart"), page);
  major->setObjectName(QStringLiteral("fraMajorLifeTheme"));
  auto* majorGrid = new QGridLayout(major);
  majorGrid->setHorizontalSpacing(8);
  majorGrid->setVerticalSpacing(2);
  majorGrid->setContentsMargins(6, 4, 6, 4);
  static constexpr std::array<const char*, 12> kSignBoxNames = {
      "txtPlanetInAri", "txtPlanetInTau", "txtPlanetInGem", "txtPlanetInCan", "txtPlanetInLeo", "txtPlanetInVir",
      "txtPlanetInLib", "txtPlanetInSco", "txtPlanetInSag", "txtPlanetInCap", "txtPlanetInAqu", "txtPlanetInPis"};
  for (std::size_t i = 0; i < 12; ++i) {
    const int row = static_cast<int>(i);
    // Row i holds sign i and house i+1. Each caption is the buddy of its box, which ties the two
    // together for mnemonics and screen readers.
    auto* signCaption = new QLabel(tr("Planet In %1").arg(ui::ChartWords::Sign(row)), major);
    signCaptions_[i] = signCaption;
    txtPlanetInSign[i] = new ThemeBox(QString::fromLatin1(kSignBoxNames[i]), major);
    signCaption->setBuddy(txtPlanetInSign[i]);
    const QString houseText = tr("Planet In %1 House").arg(tr(kHouseOrdinals[i]));
    // The twelfth house caption is a link label, stored as Label24, and the constructor connects
    // it to the web site.
    QLabel* houseCaption = i == 11 ? (Label24 = new ui::LinkLabel(houseText, major)) : new QLabel(houseText, major);
    houseCaption->setObjectName(i == 11 ? QStringLiteral("Label24") : QStringLiteral("lblHouse%1").arg(i + 1));
    houseCaptions[i] = houseCaption;
    txtPlanetInHouse[i] = new ThemeBox(QStringLiteral("txtPlanetIn%1").arg(i + 1), major);
    houseCaption->setBuddy(txtPlanetInHouse[i]);
    majorGrid->addWidget(signCaption, row, 0);
    majorGrid->addWidget(txtPlanetInSign[i], row, 1);
    majorGrid->addWidget(houseCaption, row, 2);
    majorGrid->addWidget(txtPlanetInHouse[i], row, 3);
  }
  // Columns 1 and 3, which hold the boxes, share the spare width. The stretch on row 12, below the
  // last sign, keeps the twelve rows at their natural height at the top.
  majorGrid->setColumnMinimumWidth(2, 0);
  majorGrid->setColumnStretch(1, 1);
  majorGrid->setColumnStretch(3, 1);
  majorGrid->setRowStretch(12, 1);

  auto* details = new QGroupBox(tr("Planetary Details"), page);
  details->setObjectName(QStringLiteral("fraPlanetaryDetails"));
  auto* detailsGrid = new QGridLayout(details);
  detailsGrid->setContentsMargins(6, 4, 6, 4);
  detailsGrid->setVerticalSpacing(2);
  // Room for the widest label any sign can give.
  int positionWidth = 0;
  // Takes the widest "00 Abbr 00" over all signs, so the column does not jump as positions change.
  for (const SignInfo& sign : Signs)
    positionWidth = std::max(positionWidth, fontMetrics().horizontalAdvance(
                                                QStringLiteral("00 %1 00").arg(QString::fromUtf8(sign.abbreviation))));
  for (std::size_t i = 0; i < 10; ++i) {
    PlanetName[i] = new QLabel(ui::ChartWords::Body(static_cast<int>(i)), details);
    PlanetName[i]->setObjectName(QStringLiteral("PlanetName%1").arg(i));
    lblPlanet[i] = new QLabel(details);
    lblPlanet[i]->setObjectName(QStringLiteral("lblPlanet%1").arg(i));
    lblPlanet[i]->setTextFormat(Qt::PlainText);
    lblPlanet[i]->setMinimumWidth(positionWidth + 4);
    // Hidden until showReading finds a sign-edge note for that body.
    lblSignEdge[i] = SignEdgeMark(QStringLiteral("lblSignEdge%1").arg(i), details);
    lblMotion[i] = new QLabel(details);
    lblMotion[i]->setObjectName(QStringLiteral("lblMotion%1").arg(i));
    detailsGrid->addWidget(PlanetName[i], static_cast<int>(i), 0);
    detailsGrid->addWidget(lblPlanet[i], static_cast<int>(i), 1);
    detailsGrid->addWidget(lblMotion[i], static_cast<int>(i), 2);
    detailsGrid->addWidget(lblSignEdge[i], static_cast<int>(i), 3);
  }
  // The two points that are not bodies, set apart by a little space.
  const auto point = [&](const QString& caption, const char* name, int row) {
    // Each point's caption and value get object names derived from the one name passed in.
    auto* label = new QLabel(caption, details);
    label->setObjectName(QStringLiteral("%1Name").arg(QString::fromLatin1(name)));
    auto* value = new QLabel(details);
    value->setObjectName(QString::fromLatin1(name));
    value->setTextFormat(Qt::PlainText);
    detailsGrid->addWidget(label, row, 0);
    detailsGrid->addWidget(value, row, 1);
    return value;
  };
  // Row 10 stays empty as a half-line gap between the ten bodies and the MC and node rows.
  detailsGrid->setRowMinimumHeight(10, fontMetrics().height() / 2);
  lblMC = point(tr("MC"), "lblMC", 11);
  lblMC->setToolTip(tr("The midheaven degree: the point of the zodiac overhead at birth"));
  lblNorthNode = point(tr("North Node"), "lblNorthNode", 12);
  lblNodeMotion = new QLabel(details);
  lblNodeMotion->setObjectName(QStringLiteral("lblNodeMotion"));
  detailsGrid->addWidget(lblNodeMotion, 12, 2);
  // The empty column 4 and row 13 take the spare space, which holds the details at the top left.
  detailsGrid->setColumnStretch(4, 1);
  detailsGrid->setRowStretch(13, 1);

  auto* other = new QGroupBox(tr("Other Details"), page);
  other->setObjectName(QStringLiteral("fraOtherDetails"));
  auto* otherGrid = new QGridLayout(other);
  otherGrid->setContentsMargins(6, 4, 6, 4);
  txtSunSign = ReadOnlyBox(QStringLiteral("txtSunSign"), other);
  txtAscendantSign = ReadOnlyBox(QStringLiteral("txtAscendantSign"), other);
  txtMoonM = ReadOnlyBox(QStringLiteral("txtMoonM"), other);
  int signWidth = 0;
  for (int sign = 0; sign < kSignCount; ++sign)
    signWidth = std::max(signWidth, fontMetrics().horizontalAdvance(ui::ChartWords::Sign(sign)) + 16);
  lblSignEdge[10] = SignEdgeMark(QStringLiteral("lblSignEdge10"), other);
  // Row 1 is the ascendant sign box, so mark 10 is the ascendant's sign-edge mark beside it.
  otherGrid->addWidget(lblSignEdge[10], 1, 2);
  int row = 0;
  // QT_TR_NOOP only marks the captions; tr() translates them inside the loop. Each box takes its
  // caption's text as its accessible name.
  for (auto [caption, box] : {std::pair{QT_TR_NOOP("Sun Sign"), txtSunSign}, std::pair{QT_TR_NOOP("Ascendant Sign"), txtAscendantSign},
                              std::pair{QT_TR_NOOP("Moon Sign"), txtMoonM}}) {
    box->setFixedWidth(signWidth);
    auto* label = new QLabel(tr(caption), other);
    label->setBuddy(box);
    box->setAccessibleName(label->text());
    otherGrid->addWidget(label, row, 0);
    otherGrid->addWidget(box, row, 1);
    ++row;
  }

  // The details take the width their texts need; the life-theme boxes the rest.
  for (QGroupBox* group : {details, other}) group->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
  auto* right = new QVBoxLayout;
  right->addWidget(details, 1);
  right->addWidget(other);

  auto* layout = new QHBoxLayout(page);
  layout->setContentsMargins(4, 4, 4, 4);
  // The life-theme group's stretch of 1 takes the spare width, because the details groups' Maximum
  // policy stops them growing past their hints.
  layout->addWidget(major, 1);
  layout->addLayout(right);
  return page;
}

QWidget* ReadingWindow::buildAspectTab() {
  // The page asks for the whole grid where the screen has room for it
  // beside the rest of the window, so the window opens showing it whole; on
  // a smaller screen it asks for less and scrolls the grid instead of making
  // every tab as tall as the triangle.
  class AspectPage : public QScrollArea {
   public:
    QSize sizeHint() const override {
      const int frame = 2 * frameWidth();
      QSize wanted = widget()->sizeHint() + QSize(frame, frame);
      // What the heading, the tab bar, the lines below the tabs, the menu
      // and the window's frame take at most.
      constexpr int kAroundTabs = 290;
      // Example: a grid wanting 900 pixels on a screen with 1040 available asks for min(900, 1040
      // − 290) = 750 and scrolls the rest. Without a screen, the page asks for the whole grid.
      if (const QScreen* screen = this->screen())
        wanted.setHeight(std::min(wanted.height(), screen->availableGeometry().height() - kAroundTabs));
      return wanted;
    }
  };
  auto* page = new AspectPage;
  page->setObjectName(QStringLiteral("aspectPage"));
  page->setFrameShape(QFrame::NoFrame);
  page->setWidgetResizable(true);
  page->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  aspectGrid = new ui::AspectGrid;
  aspectGrid->setAccessibleName(tr("Aspects"));
  // The grid grows with the window, up to half as large again, so that the
  // glyphs stay at a size the eye takes in at once.
  const QSize natural = aspectGrid->sizeHint();
  // Example: a natural 600×500 grid may grow to 900×750 and no further.
  aspectGrid->setMaximumSize(natural.width() * 3 / 2, natural.height() * 3 / 2);
  page->setWidget(aspectGrid);
  return page;
}

QWidget* ReadingWindow::buildMidheavenColumn() {
  auto* column = new QWidget;
  auto* frame = new QGroupBox(tr("About Your Midheaven Sign"), column);
  frame->setObjectName(QStringLiteral("fraMidheaven"));
  picMidheavenSign = new QLabel(frame);
  picMidheavenSign->setObjectName(QStringLiteral("picMidheavenSign"));
  // drawSignPictures draws the picture at the label's size, so this size must be set before the
  // first draw.
  picMidheavenSign->setFixedSize(96, 96);
  picMidheavenSign->setAlignment(Qt::AlignCenter);
  txtMidheavenSign = ReadOnlyBox(QStringLiteral("txtMidheavenSign"), frame);
  txtMidheavenSign->setAlignment(Qt::AlignCenter);
  {
    QFont f = txtMidheavenSign->font();
    f.setBold(true);
    txtMidheavenSign->setFont(f);
  }
  lblMidheavenNote = new QLabel(frame);
  lblMidheavenNote->setObjectName(QStringLiteral("lblMidheavenNote"));
  lblMidheavenNote->setTextFormat(Qt::PlainText);
  // One short line, so the column keeps its height; the whole difference
  // is in its tooltip.
  lblMidheavenNote->setFont(SmallFont(font()));
  // Hidden until showReading finds a midheaven note.
  lblMidheavenNote->hide();
  txtMidheavenDesc = new QTextEdit(frame);
  txtMidheavenDesc->setObjectName(QStringLiteral("txtMidheavenDesc"));
  txtMidheavenDesc->setReadOnly(true);
  txtMidheavenDesc->setAcceptRichText(false);
  txtMidheavenDesc->setLineWrapMode(QTextEdit::WidgetWidth);
  txtMidheavenDesc->setMinimumHeight(fontMetrics().lineSpacing() * 4);
  // The paragraph scrolls: it takes the column's width, whatever that is.
  txtMidheavenDesc->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
  txtMidheavenSign->setAccessibleName(tr("Midheaven sign"));
  txtMidheavenDesc->setAccessibleName(tr("About your midheaven sign"));
  auto* frameLayout = new QVBoxLayout(frame);
  frameLayout->addWidget(picMidheavenSign, 0, Qt::AlignHCenter);
  frameLayout->addWidget(txtMidheavenSign);
  frameLayout->addWidget(lblMidheavenNote);
  frameLayout->addWidget(txtMidheavenDesc, 1);

  cmdPrint = new QPushButton(tr("Major Life Theme Interpretation"), column);
  cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
  cmdBack = new QPushButton(tr("&Back"), column);
  cmdBack->setObjectName(QStringLiteral("cmdBack"));
  for (QPushButton* b : {cmdPrint, cmdBack}) {
    b->setAutoDefault(true);
    // Each button is 6 pixels taller than its hint, and autoDefault lets Enter press the focused
    // one.
    b->setMinimumHeight(b->sizeHint().height() + 6);
  }

  auto* moonFrame = new QGroupBox(column);
  moonFrame->setObjectName(QStringLiteral("fraUserM"));
  moonFrame->setToolTip(tr("Moon Sign"));
  picMaleMoonSign = new QLabel(moonFrame);
  picMaleMoonSign->setObjectName(QStringLiteral("picMaleMoonSign"));
  // Fixed for the same reason as the midheaven picture: the drawing takes the label's size.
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

  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(frame, 1);
  layout->addWidget(cmdPrint);
  auto* lastRow = new QHBoxLayout;
  lastRow->addWidget(cmdBack, 1, Qt::AlignTop);
  lastRow->addWidget(moonFrame);
  layout->addLayout(lastRow);
  // As narrow as the longest button allows, so the tabs keep their room on
  // a small screen.
  column->setFixedWidth(cmdPrint->sizeHint().width() + 24);
  return column;
}

void ReadingWindow::buildMenus() {
  QMenu* file = menuBar()->addMenu(tr("&File"));
  file->setObjectName(QStringLiteral("mnuFile"));
  // Adds an action under an object name and connects it to a member slot or a lambda. It returns
  // the action so shortcuts can be attached in the same statement.
  const auto add = [this](QMenu* menu, const QString& caption, const char* name, auto slot) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    connect(action, &QAction::triggered, this, slot);
    return action;
  };
  // Back to the form with every field kept, to try another birth time or
  // the other positions without typing it all again.
  add(file, tr("&Edit Birth Data..."), "mnuEditBirthData", &ReadingWindow::editRequested)
      ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
  file->addSeparator();
  // The lambdas read reading_ and chartOnShow() at the time of the click, so they act on the
  // reading last passed to showReading and the chart last on show.
  add(file, tr("&Save Reading..."), "mnuSave", [this] { SaveReading(this, reading_); })
      ->setShortcuts(ui::StandardKeys(QKeySequence::Save));
  add(file, tr("&Print Report..."), "mnuPrint", [this] { PrintReport(this, reading_, chartOnShow()); })
      ->setShortcuts(ui::StandardKeys(QKeySequence::Print));
  add(file, tr("E&xport Report as PDF..."), "mnuExportPdf", [this] { ExportReportPdf(this, reading_, chartOnShow()); });
  add(file, tr("Export Chart..."), "mnuExportChart", [this] { ui::ExportChart(this, reading_, chartOnShow()); });
  file->addSeparator();
  add(file, tr("&Back"), "mnuBack", &ReadingWindow::backRequested);
  add(file, tr("Exit"), "mnuExit", &QWidget::close)->setShortcuts(ui::StandardKeys(QKeySequence::Quit));

  QMenu* view = menuBar()->addMenu(tr("&View"));
  view->setObjectName(QStringLiteral("mnuView"));
  // Zoom in multiplies by this step and zoom out divides by it. From actual size, two steps in
  // give 1.5625 and one step out gives 0.8.
  constexpr double kZoomStep = 1.25;
  // Only the square chart view zooms; the wheel and the other tabs are not touched.
  add(view, tr("Zoom &In"), "mnuZoomIn", [this] { chart_->setZoom(chart_->zoom() * kZoomStep); })
      ->setShortcuts({QKeySequence(QKeySequence::ZoomIn), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
  add(view, tr("Zoom &Out"), "mnuZoomOut", [this] { chart_->setZoom(chart_->zoom() / kZoomStep); })
      ->setShortcuts(ui::StandardKeys(QKeySequence::ZoomOut));
  add(view, tr("&Actual Size"), "mnuZoomReset", [this] { chart_->setZoom(1.0); })
      ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
  // The About entry only emits aboutRequested; whoever owns the window shows the box.
  AddHelpMenu(menuBar(), [this] { emit aboutRequested(); });
}

void ReadingWindow::showReading(const Reading& reading) {
  // Stored first because drawSignPictures, the menu actions and chartOnShow read reading_, not the
  // argument.
  reading_ = reading;
  heading_->setReading(reading);

  setWindowTitle(ui::WindowTitle(FromUtf8(reading.birth.Name), tr("Reading")));
  ShowSignChart(*chart_, reading);
  wheel_->setReading(reading);
  // The moon and ascendant boxes are written only when the sign is known.
  if (reading.moonSign() != kNoSign) SetBoxText(txtMoonM, ui::ChartWords::Sign(reading.moonSign()));
  drawSignPictures();
  SetBoxText(txtSunSign, ui::ChartWords::Sign(reading.sunSign));
  if (reading.ascendantSign() != kNoSign) SetBoxText(txtAscendantSign, ui::ChartWords::Sign(reading.ascendantSign()));
  for (std::size_t i = 0; i < 10; ++i) {
    // Positions show only when the chart was computed; otherwise the labels are blanked.
    lblPlanet[i]->setText(reading.chart.ok() ? QString::fromUtf8(PositionLabel(reading.chart.longitudeDeg[i])) : QString());
    ShowMotion(lblMotion[i], BodyMotion(reading, static_cast<int>(i)));
  }
  lblMC->setText(reading.chart.ok() ? QString::fromUtf8(PositionLabel(reading.chart.midheavenDeg)) : QString());
  lblNorthNode->setText(reading.chart.ok() ? QString::fromUtf8(PositionLabel(reading.chart.northNodeDeg)) : QString());
  ShowMotion(lblNodeMotion, NodeMotion(reading));
  aspectGrid->setAspects(reading.aspects, reading.patterns);
  // Indexes within lblPlanet are bodies and also set their position label's tooltip. Index 10 is
  // the ascendant box's mark, which has no position label.
  for (std::size_t i = 0; i < lblSignEdge.size(); ++i) {
    const QString edge = ui::ChartWords::SignEdge(SignEdgeNoteOf(reading, static_cast<int>(i)));
    lblSignEdge[i]->setVisible(!edge.isEmpty());
    lblSignEdge[i]->setToolTip(edge);
    if (i < lblPlanet.size()) lblPlanet[i]->setToolTip(edge);
  }
  lblPositions->setText(PositionsCaption(reading));
  lblAscendantSpan->setText(spanText(reading));
  const QString sunNote = sunSignNote(reading);
  lblSunSignNote->setText(sunNote);
  lblSunSignNote->setVisible(!sunNote.isEmpty());
  for (int i = 0; i < 12; ++i) {
    // SignBoxBodies returns a bit set of bodies. An empty sign shows the not-present word. Houses
    // are numbered from 1, hence i + 1.
    const std::uint16_t inSign = SignBoxBodies(reading, i);
    SetBoxText(txtPlanetInSign[static_cast<std::size_t>(i)],
               inSign == 0 ? ui::ChartWords::NotPresent() : ui::ChartWords::BoxBodies(inSign));
    SetBoxText(txtPlanetInHouse[static_cast<std::size_t>(i)], ui::ChartWords::BoxBodies(HouseBoxBodies(reading, i + 1)));
  }
  if (reading.midheavenSign != kNoSign) {
    SetBoxText(txtMidheavenSign, ui::ChartWords::Sign(reading.midheavenSign));
    txtMidheavenDesc->setPlainText(QString::fromUtf8(MidheavenText(reading)));
  }
  const QString mcNote = midheavenNote(reading);
  lblMidheavenNote->setToolTip(mcNote);
  lblMidheavenNote->setAccessibleDescription(mcNote);
  if (!mcNote.isEmpty()) {
    // mc is the sign of the MC degree itself, which may differ from midheavenSign. When the two
    // are equal, the shorter "too" line is used.
    const int mc = ToSignPosition(reading.chart.midheavenDeg).sign;
    const QString mcSign = ui::ChartWords::Sign(mc);
    lblMidheavenNote->setText(mc == reading.midheavenSign ? tr("The MC is in %1 too").arg(mcSign)
                                                          : tr("The MC is in %1").arg(mcSign));
  }
  lblMidheavenNote->setAccessibleName(lblMidheavenNote->text());
  // Shown only when midheavenNote returns text, which needs a computed chart and a midheaven sign.
  lblMidheavenNote->setVisible(!mcNote.isEmpty());

  nameForScreenReaders(reading);
  SSTab1->setCurrentIndex(0);
  // Sizing happens only on the first reading, so later readings keep whatever size the window has.
  if (!sized_) {
    sized_ = true;
    // Room for the fullest tab, so turning to the other never scrolls.
    QSize wanted;
    // Visits the tabs from last to first, so the loop ends on tab 0, the one just chosen. Each
    // visit keeps the larger of the sizes so far.
    for (int tab = SSTab1->count() - 1; tab >= 0; --tab) {
      SSTab1->setCurrentIndex(tab);
      wanted = wanted.expandedTo(ui::WantedWindowSize(this, scroll_));
    }
    ui::ResizeToShow(this, wanted);
  }
  // Every call brings the window forward, even when it is already shown.
  show();
  raise();
  activateWindow();
}

void ReadingWindow::drawSignPictures() {
  // Pictures are drawn at the device pixel ratio and in the palette's text colour, so they stay
  // sharp and match the theme.
  const qreal ratio = devicePixelRatioF();
  const QColor ink = palette().color(QPalette::WindowText);
  const auto draw = [&](QLabel* label, int sign) {
    // A picture number of 0 means there is nothing to draw for that sign.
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

// Valid sign indexes run from 0 to 11.
static bool IsSignIndex(int sign) { return sign >= 0 && sign < 12; }

// "Ascendant Virgo; Leo if born 13 minutes earlier, Libra if born 76 minutes
// later": the first whole minute each way that gives another sign, or "no
// other sign within 4 hours earlier" when the search found none.
QString ReadingWindow::spanText(const Reading& reading) {
  // Example: with s.earlier = 12 and a valid earlierSign, the left side reads "<sign> if born 13
  // minutes earlier", because the first minute that gives another sign is one past the span.
  const int sign = reading.ascendantSign();
  if (!IsSignIndex(sign)) return {};
  const auto side = [](int span, int beyond, bool earlier) {
    // A span at or past the limit, or no valid sign beyond it, gives the "no other sign" wording.
    // The hours shown are kMaxSpanMinutes / 60, rounded down.
    if (span >= kMaxSpanMinutes || !IsSignIndex(beyond))
      return (earlier ? tr("no other sign within %1 hours earlier") : tr("no other sign within %1 hours later"))
          .arg(kMaxSpanMinutes / 60);
    const int minutes = span + 1;
    const QString name = ui::ChartWords::Sign(beyond);
    // One minute has its own string, so translations can use the singular.
    if (minutes == 1) return (earlier ? tr("%1 if born 1 minute earlier") : tr("%1 if born 1 minute later")).arg(name);
    return (earlier ? tr("%1 if born %2 minutes earlier") : tr("%1 if born %2 minutes later")).arg(name).arg(minutes);
  };
  const AscendantSpan& s = reading.ascendantSpan;
  return tr("Ascendant %1; %2, %3")
      .arg(ui::ChartWords::Sign(sign), side(s.earlier, s.earlierSign, true), side(s.later, s.laterSign, false));
}

QString ReadingWindow::sunSignNote(const Reading& reading) {
  const SunSignNote note = SunSignNoteOf(reading);
  const QString table = ui::ChartWords::Sign(note.tableSign);
  const QString classic = ui::ChartWords::Sign(note.classicSign);
  const QString stood = ui::ChartWords::Sign(note.stoodInSign);
  // None returns an empty note, which makes showReading hide the label.
  switch (note.cause) {
    case SunSignCause::None: return {};
    case SunSignCause::Frame:
      return tr("Sun sign %1 by the date table, and the Sun stood in %2; the classic positions put it in %3 because "
                "they count from the equinox of 2000, which has moved since by the precession.")
          .arg(table, stood, classic);
    case SunSignCause::Table:
      return tr("Sun sign %1 by the date table, but the Sun stood in %2: the table changes signs on fixed calendar "
                "days, while the Sun's entry into a sign moves by up to a day or two from year to year.")
          .arg(table, stood);
    case SunSignCause::Both:
      return tr("Sun sign %1 by the date table, but the Sun stood in %2: the table changes signs on fixed calendar "
                "days, while the Sun's entry into a sign moves by up to a day or two from year to year. The classic "
                "positions put it in %3 because they count from the equinox of 2000.")
          .arg(table, stood, classic);
  }
  return {};
}

// MidheavenDifferenceText, worded through the translations.
QString ReadingWindow::midheavenNote(const Reading& reading) {
  // Returns empty, and so leaves the note hidden, when the chart failed or the reading has no
  // valid midheaven sign.
  if (!reading.chart.ok() || !IsSignIndex(reading.midheavenSign)) return {};
  const int mc = ToSignPosition(reading.chart.midheavenDeg).sign;
  const QString mcSign = ui::ChartWords::Sign(mc);
  // Equal signs get the sentence saying they are the same; otherwise both signs are named.
  if (mc == reading.midheavenSign)
    return tr("The MC, the degree of the zodiac overhead at birth, is in %1, the same sign as the midheaven sign of "
              "this reading, which comes from the life-theme sign instead.")
        .arg(mcSign);
  return tr("The MC, the degree of the zodiac overhead at birth, is in %1; the midheaven sign of this reading, %2, "
            "comes from the life-theme sign instead.")
      .arg(mcSign, ui::ChartWords::Sign(reading.midheavenSign));
}

void ReadingWindow::nameForScreenReaders(const Reading& reading) {
  const auto picture = [](QLabel* label, int sign) {
    // A picture with no sign gets an empty accessible name.
    label->setAccessibleName(sign == kNoSign ? QString()
                                             : tr("Sign picture: ") + ui::ChartWords::Sign(sign));
  };
  picture(picMidheavenSign, reading.midheavenSign);
  picture(picMaleMoonSign, reading.moonSign());
  // A square reads as its sign and what stands in it: "Gemini, 3: Sun, Moon".
  for (int sign = 0; sign < 12; ++sign) {
    // The square's body lines become a comma list, and the number after the sign is its index plus
    // 1. The containing cell takes the same name, so a screen reader gets the same words on either
    // widget.
    QLabel* bodies = signLabels[static_cast<std::size_t>(sign)];
    QString text = bodies->text();
    text.replace(QLatin1Char('\n'), QStringLiteral(", "));
    const QString name = ui::ChartWords::Sign(sign) + QStringLiteral(", ") +
                         QString::number(sign + 1);
    bodies->setAccessibleName(text.isEmpty() ? name : name + QStringLiteral(": ") + text);
    if (QWidget* cell = bodies->parentWidget()) cell->setAccessibleName(bodies->accessibleName());
  }
  // A life-theme box reads as its caption and what it holds: "Planet In 1st
  // House: / Mars/ Saturn", or "...: none".
  const auto themeBox = [](QLabel* box, const QLabel* caption) {
    // An empty box is read as "none" after its caption.
    const QString held = box->text().isEmpty() ? tr("none") : box->text();
    box->setAccessibleName(caption->text() + QStringLiteral(": ") + held);
  };
  for (std::size_t i = 0; i < 12; ++i) {
    // signCaptions_ is cast to QLabel here, while houseCaptions already holds labels.
    themeBox(txtPlanetInSign[i], qobject_cast<QLabel*>(signCaptions_[i]));
    themeBox(txtPlanetInHouse[i], houseCaptions[i]);
  }
  // "Sun: 24 Gem 56" as words: "Sun, 24 degrees 56 minutes Gemini".
  for (std::size_t i = 0; i < lblPlanet.size(); ++i) {
    const double longitude = reading.chart.longitudeDeg[i];
    // A failed chart or a non-finite longitude leaves only the planet's name.
    if (!reading.chart.ok() || !std::isfinite(longitude)) {
      lblPlanet[i]->setAccessibleName(PlanetName[i]->text());
      continue;
    }
    const std::string label = PositionLabel(longitude);
    const int sign = reading.bodySign[i];
    // Degrees and minutes are cut from fixed places in PositionLabel's text, characters 0–1 and
    // 7–8, so "24 Gem 56" gives 24 and 56. This relies on the label keeping that layout.
    lblPlanet[i]->setAccessibleName(tr("%1, %2 degrees %3 minutes %4")
                                        .arg(PlanetName[i]->text(), QString::fromStdString(label.substr(0, 2)),
                                             QString::fromStdString(label.substr(7, 2)), ui::ChartWords::Sign(sign)));
  }
}

void ReadingWindow::closeByProgram() {
  // The flag is set before close(), so closeEvent, which runs inside that call, skips
  // closedByUser.
  closingByProgram_ = true;
  close();
}

void ReadingWindow::closeEvent(QCloseEvent* event) {
  QMainWindow::closeEvent(event);
  // Emitted after the base handler, and only for closes that closeByProgram did not start.
  if (!closingByProgram_) emit closedByUser();
}

}  // namespace quillora
