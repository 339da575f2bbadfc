/*
 * Runs the birth-details form: the constructor builds the controls in a fixed order, lays them out
 * and connects them, and keeps them in member pointers shared by the later methods. form() and
 * setForm() move the whole form to and from an InputForm, including one optional extra time-zone
 * entry held in exactZone_. Typed keys and composed text in the name and coordinate boxes pass
 * through the name or coordinate filter before the box sees them. runReading validates and builds
 * the reading through RunReading and hands the result out as readingReady. Other requests (open a
 * file, find a place, about) leave as signals, and closing tells a user's close from one the
 * program started.
 */
#include "gui/entry/input_window.h"

#include <QAction>
#include <QActionGroup>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QScreen>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputMethodEvent>
#include <QKeySequence>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QCalendarWidget>
#include <QDate>
#include <QMenu>
#include <QWidgetAction>
#include <algorithm>

#include "core/astro/sky.h"
#include "gui/common/position_source_setting.h"
#include "gui/common/chart_words.h"
#include "gui/common/help_menu.h"
#include "gui/common/openers.h"
#include "gui/common/reading_drops.h"
#include "gui/common/ui_seams.h"
#include "gui/common/remembered.h"
#include "gui/common/widgets.h"
#include "gui/entry/number_list.h"
#include "core/entry/months.h"
#include "core/entry/zones.h"
#include "core/reading/reading.h"

namespace quillora {
namespace {

// Each text box goes to the form as UTF-8 bytes; setForm reads them back with QString::fromUtf8.
std::string ToUtf8(const QString& text) { return text.toUtf8().toStdString(); }

// Every icon other than Error shows as Information.
ui::Icon ToIcon(MessageIcon icon) { return icon == MessageIcon::Error ? ui::Icon::Error : ui::Icon::Information; }

// The longest name the box takes, as a person's name stands on a printout.
// A saved reading with a longer one still opens whole.
constexpr int kNameMaxLength = 40;

// A right-aligned box for degrees or minutes, limited to `maxLength` characters and hinting a
// digit keyboard on touch input.
QLineEdit* CoordinateBox(const char* name, int maxLength, QWidget* parent) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setMaxLength(maxLength);
  box->setAlignment(Qt::AlignRight);
  box->setInputMethodHints(Qt::ImhDigitsOnly);
  // Room for one digit more than the box takes, so no digit is ever hidden.
  const int digits = box->fontMetrics().horizontalAdvance(QString(maxLength + 1, QLatin1Char('0')));
  // Example: with maxLength 3, "0000" is measured; the box is at least that plus 12 pixels and at
  // most plus 24.
  box->setMinimumWidth(digits + 12);
  box->setMaximumWidth(digits + 24);
  return box;
}

// The character code a key press types into a box, as the filters know it:
// 8 for backspace. Zero for keys that type nothing (arrows, Home/End, Tab,
// Enter, Delete, function keys, Ctrl and Alt combinations).
char32_t TypedCode(const QKeyEvent* event) {
  // A bare Shift or other key with no text ends at the empty-text case below and gives 0.
  const int key = event->key();
  // Ctrl and Alt combinations are commands (select all, paste, undo, a menu's
  // mnemonic), never text; what a paste brings in is judged with the reading.
  if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return 0;
  switch (key) {
    case Qt::Key_Backspace:
      return 8;
    // Enter asks for the reading; the window sees it once the box lets it through.
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
      return 0;
    default:
      break;
  }
  const QList<uint> codes = event->text().toUcs4();
  // Only the first code point counts; a key that types nothing gives 0, and eventFilter then lets
  // the box handle it.
  return codes.isEmpty() ? 0 : static_cast<char32_t>(codes.first());
}

// A caption that names `control` for screen readers and Alt+its letter.
QLabel* RightAlignedCaption(const QString& text, QWidget* parent, QWidget* control) {
  auto* label = new QLabel(text, parent);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // The buddy lets the caption's Alt letter move focus to the control.
  label->setBuddy(control);
  return label;
}

// The caption under one list of a row: "Day" under the day list.
QLabel* SmallCaption(const QString& text, QWidget* parent, QWidget* control) {
  auto* label = new QLabel(text, parent);
  QFont small = label->font();
  // 85 percent of the label's font: 10 points become 8.5.
  small.setPointSizeF(small.pointSizeF() * 0.85);
  label->setFont(small);
  label->setBuddy(control);
  return label;
}

void Name(QWidget* control, const QString& name, const QString& description = {}) {
  control->setAccessibleName(name);
  // An empty description leaves any earlier description in place.
  if (!description.isEmpty()) control->setAccessibleDescription(description);
}

void MakeBold(QWidget* widget) {
  QFont f = widget->font();
  f.setBold(true);
  widget->setFont(f);
}

// Degrees and minutes boxes above the two hemisphere choices, one of which is on.
void LayOutCoordinateFrame(QGroupBox* frame, QLineEdit* deg, QLineEdit* min, QRadioButton* a, QRadioButton* b) {
  auto* grid = new QGridLayout(frame);
  auto* degCaption = new QLabel(QCoreApplication::translate("quillora::InputWindow", "Deg"), frame);
  degCaption->setBuddy(deg);
  grid->addWidget(degCaption, 0, 0);
  grid->addWidget(deg, 0, 1);
  auto* minCaption = new QLabel(QCoreApplication::translate("quillora::InputWindow", "Min"), frame);
  minCaption->setBuddy(min);
  grid->addWidget(minCaption, 0, 2);
  grid->addWidget(min, 0, 3);
  // Each hemisphere choice spans two columns, under the degree and minute pairs.
  grid->addWidget(a, 1, 0, 1, 2);
  grid->addWidget(b, 1, 2, 1, 2);
  // The empty fifth column takes the spare width, so the boxes stay at their own width on the
  // left.
  grid->setColumnStretch(4, 1);
  // The group keeps the two choices exclusive; one of them is set checked by the caller.
  auto* group = new QButtonGroup(frame);
  group->addButton(a);
  group->addButton(b);
}

}  // namespace

// The build steps run in this order: the layout needs every control made, the tab order and
// connections need them too, and buildMenus connects its actions to cmdRashi and cmdOpen.
InputWindow::InputWindow(QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("frmMain"));
  setWindowTitle(QString::fromLatin1(ui::kWindowCaption));
  setFont(ui::ProgramFont());
  ui::InitResources();

  auto* central = new QWidget;
  scroll_ = ui::SetScrollingContent(this, central);

  buildIntroduction(central);
  QLayout* details = buildBirthDetails(central);
  QLayout* coordinates = buildCoordinates(central);
  buildZone(central);
  buildCommands(central);
  layOut(central, details, coordinates);
  setTabOrderTopToBottom();
  connectControls();
  buildMenus();

  txtName->setFocus();
  // Closing the window deletes it.
  setAttribute(Qt::WA_DeleteOnClose);
  ui::TakeReadingDrops(this);
  // Called last, once the content exists, so remembered geometry applies to the built window.
  ui::RememberGeometry(this);
}

void InputWindow::buildIntroduction(QWidget* central) {
  Label2 = new QLabel(
      tr("Do you know your Life Theme? Do you know your calling in life? Which areas of life interest "
                     "you? What should you focus on? Know more with Quillora software."),
      central);
  Label2->setObjectName(QStringLiteral("Label2"));
  Label2->setWordWrap(true);
  Label2->setAlignment(Qt::AlignCenter);
  // Bold by its font, so it stays bold whatever the style.
  MakeBold(Label2);
}

QLayout* InputWindow::buildBirthDetails(QWidget* central) {
  txtName = new QLineEdit(central);
  txtName->setObjectName(QStringLiteral("txtName"));
  // Truncates typing at 40 characters; setForm raises the limit for a longer saved name.
  txtName->setMaxLength(kNameMaxLength);

  cboMonth = new QComboBox(central);
  cboMonth->setObjectName(QStringLiteral("cboMonth"));
  // Item index 0 is January; form() adds 1 and setForm subtracts 1.
  for (int month = 1; month <= 12; ++month) cboMonth->addItem(ui::ChartWords::Month(month));
  cboDate = new NumberList("cboDate", 1, 31, central);
  // chooseDateOnCalendar takes the calendar's range from this list's first and last items, 1900 to
  // 2050.
  cboYear = new NumberList("cboYear", 1900, 2050, central);
  cboHH = new NumberList("cboHH", 0, 23, central);
  cboMM = new NumberList("cboMM", 0, 59, central);
  cboSS = new NumberList("cboSS", 0, 59, central);
  cboMonth->setCurrentIndex(0);
  cboYear->setMaxVisibleItems(15);
  cmdCalendar = new QToolButton(central);
  cmdCalendar->setObjectName(QStringLiteral("cmdCalendar"));
  cmdCalendar->setText(tr("&Calendar..."));
  cmdCalendar->setToolTip(tr("Choose the date of birth on a calendar"));
  cmdCalendar->setAccessibleName(tr("Choose the date of birth on a calendar"));

  txtMCity = new QLineEdit(central);
  txtMCity->setObjectName(QStringLiteral("txtMCity"));
  txtMState = new QLineEdit(central);
  txtMState->setObjectName(QStringLiteral("txtMState"));
  txtMCountry = new QLineEdit(central);
  txtMCountry->setObjectName(QStringLiteral("txtMCountry"));

  auto* details = new QGridLayout;
  details->setColumnStretch(1, 1);
  details->addWidget(RightAlignedCaption(tr("&Name"), central, txtName), 0, 0);
  details->addWidget(txtName, 0, 1);
  // Each list has a caption of its own under it: screen readers name a list
  // by its caption, not by the number it holds.
  const auto listsWithCaptions = [central](std::initializer_list<std::pair<QWidget*, QString>> lists) {
    // One column per pair: the control on top, its caption under it, none when the caption is
    // empty. The column after the last takes the spare width, so the row stays on the left.
    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(0);
    int column = 0;
    for (const auto& [list, caption] : lists) {
      grid->addWidget(list, 0, column);
      if (!caption.isEmpty()) grid->addWidget(SmallCaption(caption, central, list), 1, column, Qt::AlignLeft | Qt::AlignTop);
      ++column;
    }
    grid->setColumnStretch(column, 1);
    return grid;
  };
  // The caption's buddy is the month list, so its Alt letter starts at the month.
  details->addWidget(RightAlignedCaption(tr("&Date of Birth"), central, cboMonth), 1, 0, Qt::AlignRight | Qt::AlignTop);
  details->addLayout(listsWithCaptions({{cboMonth, tr("Month")},
                                        {cboDate, tr("Day")},
                                        {cboYear, tr("Year")},
                                        {cmdCalendar, QString()}}),
                     1, 1);
  // Placed last in the time row as a hint of the order of the three lists.
  auto* timeCaption = new QLabel(tr("HH:MM:SS"), central);
  details->addWidget(RightAlignedCaption(tr("&Time of Birth"), central, cboHH), 2, 0, Qt::AlignRight | Qt::AlignTop);
  details->addLayout(listsWithCaptions({{cboHH, tr("Hour")},
                                        {new QLabel(QStringLiteral(":"), central), QString()},
                                        {cboMM, tr("Minute")},
                                        {new QLabel(QStringLiteral(":"), central), QString()},
                                        {cboSS, tr("Second")},
                                        {timeCaption, QString()}}),
                     2, 1);
  details->addWidget(RightAlignedCaption(tr("Cit&y"), central, txtMCity), 3, 0);
  details->addWidget(txtMCity, 3, 1);
  details->addWidget(RightAlignedCaption(tr("&State"), central, txtMState), 4, 0);
  details->addWidget(txtMState, 4, 1);
  details->addWidget(RightAlignedCaption(tr("Co&untry"), central, txtMCountry), 5, 0);
  details->addWidget(txtMCountry, 5, 1);
  // Accessible names say which part of the date or time each list holds.
  Name(cboMonth, tr("Month of birth"));
  Name(cboDate, tr("Day of birth"));
  Name(cboYear, tr("Year of birth"));
  Name(cboHH, tr("Hour of birth"), tr("Hours, 0 to 23"));
  Name(cboMM, tr("Minute of birth"));
  Name(cboSS, tr("Second of birth"));
  return details;
}

QLayout* InputWindow::buildCoordinates(QWidget* central) {
  fraLongitude = new QGroupBox(tr("Longitude"), central);
  fraLongitude->setObjectName(QStringLiteral("fraLongitude"));
  // Three characters for longitude degrees, two for latitude degrees and both minute boxes.
  txtLonD = CoordinateBox("txtLonD", 3, fraLongitude);
  txtLonM = CoordinateBox("txtLonM", 2, fraLongitude);
  optLongEast = new QRadioButton(tr("East"), fraLongitude);
  optLongEast->setObjectName(QStringLiteral("optLongEast"));
  optLongWest = new QRadioButton(tr("West"), fraLongitude);
  optLongWest->setObjectName(QStringLiteral("optLongWest"));
  // East and North start checked.
  optLongEast->setChecked(true);
  LayOutCoordinateFrame(fraLongitude, txtLonD, txtLonM, optLongEast, optLongWest);

  fraLatitude = new QGroupBox(tr("Latitude"), central);
  fraLatitude->setObjectName(QStringLiteral("fraLatitude"));
  txtLatD = CoordinateBox("txtLatD", 2, fraLatitude);
  txtLatM = CoordinateBox("txtLatM", 2, fraLatitude);
  optLatNorth = new QRadioButton(tr("North"), fraLatitude);
  optLatNorth->setObjectName(QStringLiteral("optLatNorth"));
  optLatSouth = new QRadioButton(tr("South"), fraLatitude);
  optLatSouth->setObjectName(QStringLiteral("optLatSouth"));
  optLatNorth->setChecked(true);
  LayOutCoordinateFrame(fraLatitude, txtLatD, txtLatM, optLatNorth, optLatSouth);

  // "Deg" and "Min" stand twice; read aloud they must say which coordinate.
  Name(txtLonD, tr("Longitude degrees"), tr("Degrees of longitude, 0 to 179"));
  Name(txtLonM, tr("Longitude minutes"), tr("Minutes of longitude, 0 to 59"));
  Name(txtLatD, tr("Latitude degrees"), tr("Degrees of latitude, 0 to 89"));
  Name(txtLatM, tr("Latitude minutes"), tr("Minutes of latitude, 0 to 59"));
  auto* coordinates = new QHBoxLayout;
  // Equal stretch, so the two frames share the width evenly.
  coordinates->addWidget(fraLongitude, 1);
  coordinates->addWidget(fraLatitude, 1);
  return coordinates;
}

void InputWindow::buildZone(QWidget* central) {
  fraZone = new QGroupBox(tr("Zone"), central);
  fraZone->setObjectName(QStringLiteral("fraZone"));
  cmbTimeZone = new QComboBox(fraZone);
  cmbTimeZone->setObjectName(QStringLiteral("cmbTimeZone"));
  // One entry per ZoneTable row in table order; the entry's index is the zone position that form()
  // reports.
  for (const ZoneRow& row : ZoneTable) cmbTimeZone->addItem(QString::fromUtf8(row.text));
  cmbTimeZone->setCurrentIndex(kDefaultZonePosition);
  cmbTimeZone->setMaxVisibleItems(20);
  chkDST = new QCheckBox(tr("Daylight Saving Time"), fraZone);
  chkDST->setObjectName(QStringLiteral("chkDST"));
  Name(cmbTimeZone, tr("Time zone"));

  auto* zone = new QVBoxLayout(fraZone);
  zone->addWidget(cmbTimeZone);
  zone->addWidget(chkDST);
}

void InputWindow::buildCommands(QWidget* central) {
  cmdRashi = new QPushButton(tr("Get My Quillora Reading"), central);
  cmdRashi->setObjectName(QStringLiteral("cmdRashi"));
  // Drawn as the default button.
  cmdRashi->setDefault(true);
  MakeBold(cmdRashi);
  cmdOpen = new QPushButton(tr("&Open Previously Saved Reading"), central);
  cmdOpen->setObjectName(QStringLiteral("cmdOpen"));
  cmdBrowser = new QPushButton(tr("Click Here To Find Latitude && Longitude"), central);
  cmdBrowser->setObjectName(QStringLiteral("cmdBrowser"));
  for (QPushButton* b : {cmdRashi, cmdOpen, cmdBrowser}) {
    b->setAutoDefault(true);
    // Six pixels taller than their natural height.
    b->setMinimumHeight(b->sizeHint().height() + 6);
  }

  cmdFindPlace = new QPushButton(tr("Find &Place..."), central);
  cmdFindPlace->setObjectName(QStringLiteral("cmdFindPlace"));
  cmdFindPlace->setAutoDefault(true);
  // Same height as the other command buttons.
  cmdFindPlace->setMinimumHeight(cmdBrowser->minimumHeight());

  Label61 = new ui::LinkLabel(tr("Visit our web site"), central);
  Label61->setObjectName(QStringLiteral("Label61"));
  // The accessible name is the visible text, with a description of where it leads.
  Name(Label61, Label61->text(), tr("Opens the web site in your browser"));
}

// The person and the date, time and place of birth, then the place commands,
// the coordinates and the zone, then the commands.
void InputWindow::layOut(QWidget* central, QLayout* details, QLayout* coordinates) {
  // cmdOpen on the left, cmdRashi on the right, with the space between them.
  auto* commands = new QHBoxLayout;
  commands->addWidget(cmdOpen);
  commands->addStretch();
  commands->addWidget(cmdRashi);

  auto* placeCommands = new QHBoxLayout;
  placeCommands->addStretch();
  placeCommands->addWidget(cmdFindPlace);
  placeCommands->addWidget(cmdBrowser);

  auto* layout = new QVBoxLayout(central);
  // Kept so that fitSpacing can shrink the margins and spacing later.
  formLayout_ = layout;
  layout->setContentsMargins(16, 12, 16, 12);
  layout->setSpacing(10);
  layout->addWidget(Label2);
  layout->addSpacing(4);
  layout->addLayout(details);
  layout->addLayout(placeCommands);
  layout->addLayout(coordinates);
  layout->addWidget(fraZone);
  // The stretch takes extra height in a tall window, keeping the commands at the bottom.
  layout->addStretch();
  layout->addLayout(commands);
  layout->addWidget(Label61, 0, Qt::AlignHCenter);
}

void InputWindow::setTabOrderTopToBottom() {
  // Tab follows the visual order, top to bottom and left to right within a row.
  QWidget* const tabOrder[] = {txtName,     cboMonth,    cboDate,      cboYear,     cmdCalendar, cboHH,       cboMM,
                               cboSS,       txtMCity,    txtMState,    txtMCountry, cmdFindPlace, cmdBrowser,
                               txtLonD,     txtLonM,     optLongEast,  optLongWest, txtLatD,      txtLatM,
                               optLatNorth, optLatSouth, cmbTimeZone,  chkDST,      cmdRashi,     cmdOpen,
                               Label61};
  // Each pair links one control to the next: tabOrder[0] to [1], [1] to [2], and so on.
  for (std::size_t i = 1; i < std::size(tabOrder); ++i)
    setTabOrder(tabOrder[i - 1], tabOrder[i]);
}

void InputWindow::connectControls() {
  // Only the name and the four coordinate boxes are filtered; city, state and country take any
  // text.
  for (QLineEdit* box : {txtName, txtLonD, txtLonM, txtLatD, txtLatM}) box->installEventFilter(this);

  connect(cmdRashi, &QPushButton::clicked, this, &InputWindow::runReading);
  connect(cmdOpen, &QPushButton::clicked, this, &InputWindow::openSavedReadingRequested);
  connect(cmdBrowser, &QPushButton::clicked, this, &InputWindow::coordinateSearchRequested);
  connect(cmdFindPlace, &QPushButton::clicked, this, &InputWindow::findPlaceRequested);
  connect(cmdCalendar, &QToolButton::clicked, this, &InputWindow::chooseDateOnCalendar);
  // A long name from an older saved reading is kept whole; once edited down
  // the box takes no more than the usual length again.
  connect(txtName, &QLineEdit::textEdited, this, [this](const QString& text) {
    // textEdited fires on user edits, not setText. A 55-character name loaded by setForm keeps its
    // raised limit until the user edits it down to 40 or fewer characters.
    if (text.size() <= kNameMaxLength) txtName->setMaxLength(kNameMaxLength);
  });
  connect(Label61, &ui::LinkLabel::clicked, this, [] { OpenHomePage(); });
}

InputWindow::~InputWindow() = default;

// On a screen too short for the whole form (a netbook, a large font) the
// spaces between its parts shrink before it has to scroll.
void InputWindow::fitSpacing() {
  // Starts from the full spacing each time, so a second call measures the roomy layout and not an
  // earlier shrunk one.
  formLayout_->setContentsMargins(16, 12, 16, 12);
  formLayout_->setSpacing(10);
  const QSize wanted = ui::WantedWindowSize(this, scroll_);
  const int content = scroll_->widget()->sizeHint().height() + (menuWidget() ? menuWidget()->sizeHint().height() : 0);
  // wanted is already bounded to the screen, so this returns only when content plus menu bar fits.
  // Example: 700 plus 22 over a room of 680 shrinks the spacing.
  if (content <= wanted.height()) return;
  formLayout_->setContentsMargins(16, 4, 16, 4);
  formLayout_->setSpacing(4);
}

void InputWindow::present() {
  // Sizing happens on the first present only, so later calls keep the size the user has set.
  if (!sized_) {
    sized_ = true;
    fitSpacing();
    ui::FitToScreen(this, scroll_);
  }
  show();
  raise();
  activateWindow();
}

void InputWindow::buildMenus() {
  QMenu* file = menuBar()->addMenu(tr("&File"));
  file->setObjectName(QStringLiteral("mnuFile"));
  QAction* next = file->addAction(tr("Get My Quillora Reading"));
  next->setObjectName(QStringLiteral("mnuNext"));
  // The menu clicks the button, so both go through runReading and its guard.
  connect(next, &QAction::triggered, cmdRashi, &QPushButton::click);
  QAction* open = file->addAction(tr("&Open Previously Saved Reading"));
  open->setObjectName(QStringLiteral("mnuOpen"));
  open->setShortcut(QKeySequence::Open);
  connect(open, &QAction::triggered, cmdOpen, &QPushButton::click);
  mnuRecent = file->addMenu(tr("Open &Recent"));
  mnuRecent->setObjectName(QStringLiteral("mnuRecent"));
  connect(mnuRecent, &QMenu::aboutToShow, this, &InputWindow::fillRecentMenu);
  // Filled once now, so the submenu's enabled state is right before it is first opened;
  // aboutToShow refreshes it on each opening.
  fillRecentMenu();
  file->addSeparator();
  QAction* exit = file->addAction(tr("E&xit"));
  exit->setObjectName(QStringLiteral("mnuExit"));
  // The platform's Quit keys, or Ctrl+Q where it names none.
  exit->setShortcuts(ui::StandardKeys(QKeySequence::Quit));
  // close() goes through closeEvent, which emits closedByUser.
  connect(exit, &QAction::triggered, this, &QWidget::close);

  // "Opt&ions": Alt+O and Alt+P belong to "&Open Previously Saved Reading" and "Find &Place...".
  QMenu* options = menuBar()->addMenu(tr("Opt&ions"));
  options->setObjectName(QStringLiteral("mnuOptions"));
  auto* sources = new QActionGroup(options);
  // The exclusive group keeps at most one source checked.
  sources->setExclusive(true);
  const PositionSource stored = StoredPositionSource();
  const auto sourceAction = [&](PositionSource source, const char* name) {
    QAction* action = options->addAction(PositionSourceMenuText(source));
    action->setObjectName(QString::fromLatin1(name));
    action->setCheckable(true);
    // The stored choice starts checked.
    action->setChecked(source == stored);
    sources->addAction(action);
    // Remembered at once, so a reading reopened later uses the same choice.
    connect(action, &QAction::triggered, this, [source] { StorePositionSource(source); });
    return action;
  };
  mnuPositionsSky = sourceAction(PositionSource::Sky, "mnuPositionsSky");
  mnuPositionsClassic = sourceAction(PositionSource::Classic, "mnuPositionsClassic");
  AddHelpMenu(menuBar(), [this] { emit aboutRequested(); });
}

PositionSource InputWindow::positionSource() const {
  // Classic only while its entry is checked; otherwise, and before the menus exist, Sky.
  return mnuPositionsClassic && mnuPositionsClassic->isChecked() ? PositionSource::Classic : PositionSource::Sky;
}

void InputWindow::fillRecentMenu() {
  // Rebuilt from scratch each time, so the list follows ClearRecentReadings and newly saved
  // readings.
  mnuRecent->clear();
  const QStringList recent = ui::RecentReadings();
  // "&1 ann.qlr   ~/Readings": the name first, then its folder; a long one
  // is cut in the middle so the menu stays within a third of the screen.
  const int room = screen() ? screen()->availableGeometry().width() / 3 : 400;
  const QFontMetrics metrics(mnuRecent->font());
  const QString home = QDir::homePath();
  for (int i = 0; i < recent.size(); ++i) {
    const QString path = recent[i];
    const QFileInfo file(path);
    QString folder = QDir::toNativeSeparators(file.absolutePath());
    // Example: with home /home/ann, /home/ann/Readings shows as ~/Readings. Comparing with the
    // trailing slash keeps /home/annie unchanged.
    if (folder == home || folder.startsWith(home + QLatin1Char('/'))) folder = QLatin1Char('~') + folder.mid(home.size());
    // The file name gets at most half the room and the folder the rest.
    const QString name = metrics.elidedText(file.fileName(), Qt::ElideMiddle, room / 2);
    folder = metrics.elidedText(folder, Qt::ElideMiddle, room - metrics.horizontalAdvance(name));
    // Numbers from 1, with "&" before the number so it is the entry's key.
    QString caption = QStringLiteral("&%1 %2    %3").arg(i + 1).arg(name, folder);
    // "&" in a file name is a character, not a mnemonic.
    caption = caption.left(3) + caption.mid(3).replace(QLatin1Char('&'), QStringLiteral("&&"));
    QAction* action = mnuRecent->addAction(caption);
    action->setObjectName(QStringLiteral("mnuRecent%1").arg(i + 1));
    action->setToolTip(path);
    action->setStatusTip(path);
    // The path is captured by value, so the entry keeps its file after the list is rebuilt.
    connect(action, &QAction::triggered, this, [this, path] { emit savedReadingFileRequested(path); });
  }
  mnuRecent->addSeparator();
  QAction* clear = mnuRecent->addAction(tr("&Clear List"));
  clear->setObjectName(QStringLiteral("mnuRecentClear"));
  // Clear List is disabled while the list is empty.
  clear->setEnabled(!recent.isEmpty());
  connect(clear, &QAction::triggered, this, [] { ui::ClearRecentReadings(); });
  mnuRecent->setToolTipsVisible(true);
  // With no recent readings the whole submenu is disabled.
  mnuRecent->setEnabled(!recent.isEmpty());
}

void InputWindow::chooseDateOnCalendar() {
  // A month view under the button; the day chosen fills the three lists.
  auto* popup = new QMenu(this);
  // The menu and the calendar in it are deleted once it closes.
  popup->setAttribute(Qt::WA_DeleteOnClose);
  auto* calendar = new QCalendarWidget(popup);
  calendar->setObjectName(QStringLiteral("calCalendar"));
  calendar->setMinimumDate(QDate(cboYear->itemText(0).toInt(), 1, 1));
  calendar->setMaximumDate(QDate(cboYear->itemText(cboYear->count() - 1).toInt(), 12, 31));
  // The first of the month shown in the lists.
  const QDate shown(cboYear->currentText().toInt(), cboMonth->currentIndex() + 1, 1);
  // cboDate's index is day minus one, capped at the month's last day: the 31st with February 2001
  // gives addDays(27), 28 February.
  calendar->setSelectedDate(shown.addDays(std::min(cboDate->currentIndex(), shown.daysInMonth() - 1)));
  calendar->setGridVisible(true);
  auto* holder = new QWidgetAction(popup);
  holder->setDefaultWidget(calendar);
  popup->addAction(holder);
  connect(calendar, &QCalendarWidget::activated, this, [this, popup](QDate date) {
    // Each list is set by finding the day's or year's text, so it follows whatever values the
    // lists hold.
    cboMonth->setCurrentIndex(date.month() - 1);
    cboDate->setCurrentIndex(cboDate->findText(QString::number(date.day())));
    cboYear->setCurrentIndex(cboYear->findText(QString::number(date.year())));
    popup->close();
    cboDate->setFocus(Qt::PopupFocusReason);
  });
  // A single click acts like activation, so one click fills the lists.
  connect(calendar, &QCalendarWidget::clicked, calendar, &QCalendarWidget::activated);
  // The open popup is stored in calendarPopup.
  calendarPopup = popup;
  // Opens with its top-left corner at the button's bottom-left.
  popup->popup(cmdCalendar->mapToGlobal(QPoint(0, cmdCalendar->height())));
  calendar->setFocus(Qt::PopupFocusReason);
}

InputForm InputWindow::form() const {
  InputForm f;
  // The coordinates go to the form as typed text; checking them is left to RunReading.
  f.name = ToUtf8(txtName->text());
  f.month = cboMonth->currentIndex() + 1;
  f.day = cboDate->currentText().toInt();
  f.year = cboYear->currentText().toInt();
  f.hour = cboHH->currentText().toInt();
  f.minute = cboMM->currentText().toInt();
  f.second = cboSS->currentText().toInt();
  f.city = ToUtf8(txtMCity->text());
  f.state = ToUtf8(txtMState->text());
  f.country = ToUtf8(txtMCountry->text());
  f.lonDeg = ToUtf8(txtLonD->text());
  f.lonMin = ToUtf8(txtLonM->text());
  f.east = optLongEast->isChecked();
  f.latDeg = ToUtf8(txtLatD->text());
  f.latMin = ToUtf8(txtLatM->text());
  f.south = optLatSouth->isChecked();
  f.zonePosition = cmbTimeZone->currentIndex();
  // exactZone_ applies only while the extra entry after the table is selected; any table entry
  // overrides it.
  if (f.zonePosition == kZoneCount && exactZone_) {
    f.zonePosition = exactZone_->position;
    f.exactZone = exactZone_->exact;
  }
  f.dst = chkDST->isChecked();
  return f;
}

void InputWindow::setForm(const InputForm& f) {
  const QString name = QString::fromUtf8(f.name);
  // The limit is raised to the saved name's length before setText, which would otherwise cut a
  // name over 40 characters.
  txtName->setMaxLength(std::max<int>(kNameMaxLength, static_cast<int>(name.size())));
  txtName->setText(name);
  cboMonth->setCurrentIndex(f.month - 1);
  // findText gives -1 for a value the list lacks, and index -1 leaves the list with nothing
  // selected.
  cboDate->setCurrentIndex(cboDate->findText(QString::number(f.day)));
  cboYear->setCurrentIndex(cboYear->findText(QString::number(f.year)));
  cboHH->setCurrentIndex(cboHH->findText(QString::number(f.hour)));
  cboMM->setCurrentIndex(cboMM->findText(QString::number(f.minute)));
  cboSS->setCurrentIndex(cboSS->findText(QString::number(f.second)));
  txtMCity->setText(QString::fromUtf8(f.city));
  txtMState->setText(QString::fromUtf8(f.state));
  txtMCountry->setText(QString::fromUtf8(f.country));
  txtLonD->setText(QString::fromUtf8(f.lonDeg));
  txtLonM->setText(QString::fromUtf8(f.lonMin));
  (f.east ? optLongEast : optLongWest)->setChecked(true);
  txtLatD->setText(QString::fromUtf8(f.latDeg));
  txtLatM->setText(QString::fromUtf8(f.latMin));
  (f.south ? optLatSouth : optLatNorth)->setChecked(true);
  // An offset the list lacks is one more entry after the list's 71, there
  // only while a form holds it.
  if (cmbTimeZone->count() > kZoneCount) cmbTimeZone->removeItem(kZoneCount);
  // Any previous extra entry is removed first, so the list holds at most one after the table's
  // entries.
  exactZone_.reset();
  if (f.exactZone) {
    exactZone_ = BirthZone{f.zonePosition, f.exactZone};
    cmbTimeZone->addItem(QString::fromStdString(f.exactZone->label));
    cmbTimeZone->setCurrentIndex(kZoneCount);
  } else {
    // A position outside the table selects nothing.
    cmbTimeZone->setCurrentIndex(f.zonePosition >= 0 && f.zonePosition < kZoneCount ? f.zonePosition : -1);
  }
  chkDST->setChecked(f.dst);
}

QWidget* InputWindow::controlFor(InputControl control) const {
  switch (control) {
    case InputControl::Name: return txtName;
    case InputControl::LonDeg: return txtLonD;
    case InputControl::LonMin: return txtLonM;
    case InputControl::LatDeg: return txtLatD;
    case InputControl::LatMin: return txtLatM;
    case InputControl::City: return txtMCity;
    case InputControl::State: return txtMState;
    case InputControl::Country: return txtMCountry;
    case InputControl::None: break;
  }
  // Controls without a box here, InputControl::None among them, give nullptr, and runReading then
  // moves focus nowhere.
  return nullptr;
}

void InputWindow::runReading() {
  // The message box below runs its own event loop; one reading at a time.
  if (readingRunning_) return;
  readingRunning_ = true;
  // The form goes with previousZone_ and the chosen position source.
  const ReadingOutcome outcome = RunReading(form(), previousZone_, positionSource());
  if (!outcome.validation.ok) {
    ui::showMessage(this, outcome.validation.message, ToIcon(outcome.validation.icon));
    // Focus moves to the box the validation names, after the message is closed.
    if (QWidget* box = controlFor(outcome.validation.focus)) box->setFocus(Qt::OtherFocusReason);
    readingRunning_ = false;
    return;
  }
  // Only a reading built from the library's built-in theory brings the notice.
  if (outcome.reading && outcome.reading->chart.skyBuiltInTheory) sayOnceTheSkyHasNoDataFiles();
  // The guard is lowered before readingReady, so slots connected to it run with it off.
  readingRunning_ = false;
  if (outcome.reading) emit readingReady(*outcome.reading);
}

void InputWindow::sayOnceTheSkyHasNoDataFiles() {
  // Once a run: every reading names the built-in theory on its own.
  static bool said = false;
  // A function-local static, shared by every InputWindow in the process.
  if (said) return;
  said = true;
  const QString text =
      tr("The Swiss Ephemeris data files were not found in %1. The sky positions come from the library's built-in "
         "Moshier theory, a little less exact; each reading says so.")
          .arg(QString::fromStdString(EphemerisFolder()));
  // Called on the seams directly because the text is a translated QString, not UTF-8.
  ui::seams().message(this, text, ui::Icon::Information, ui::Buttons::Ok);
}

void InputWindow::closeByProgram() {
  // The flag stops closeEvent from emitting closedByUser.
  closingByProgram_ = true;
  close();
}

bool InputWindow::eventFilter(QObject* watched, QEvent* event) {
  // Composed text arrives as input-method events, not key presses, and has its own filter.
  if (event->type() == QEvent::InputMethod) return filterComposedText(watched, static_cast<QInputMethodEvent*>(event));
  if (event->type() != QEvent::KeyPress) return QMainWindow::eventFilter(watched, event);
  auto* box = qobject_cast<QLineEdit*>(watched);
  const char32_t code = TypedCode(static_cast<QKeyEvent*>(event));
  // Keys that type nothing (arrows, Enter, Ctrl combinations) pass straight to the box.
  if (!box || code == 0) return QMainWindow::eventFilter(watched, event);

  // The name box has its own filter; every other watched box takes the coordinate filter.
  const KeyFilterResult result = box == txtName ? FilterNameKey(code) : FilterCoordinateKey(code);
  if (!result.accepted) {
    // A refused key is swallowed after its message, so the box never sees it.
    ui::showMessage(this, result.message, ToIcon(result.icon));
    return true;
  }
  if (result.replacement != code) {
    // When the filter swaps the character for another, the replacement goes in at the cursor and
    // the original key is swallowed.
    box->insert(QString::fromUcs4(&result.replacement, 1));
    return true;
  }
  // false lets the box take the key as typed.
  return false;
}

bool InputWindow::filterComposedText(QObject* watched, QInputMethodEvent* event) {
  // Letters composed with dead keys or an input method are typed too, and
  // pass the same filter as single key presses.
  auto* box = qobject_cast<QLineEdit*>(watched);
  // An event with nothing committed, such as a composition still in progress, passes unchanged.
  if (!box || event->commitString().isEmpty()) return false;
  QString kept;
  // Holds the last refused character's result; it stays default-constructed while no character is
  // refused.
  KeyFilterResult refused;
  for (const uint code : event->commitString().toUcs4()) {
    const KeyFilterResult result = box == txtName ? FilterNameKey(code) : FilterCoordinateKey(code);
    // Accepted characters go in as their replacement; replacements below 32 are left out of the
    // kept text.
    if (result.accepted && result.replacement >= 32)
      kept += QString::fromUcs4(&result.replacement, 1);
    else if (!result.accepted)
      refused = result;
  }
  // The original event goes through when refused is still marked accepted and no character was
  // dropped or changed.
  if (refused.accepted && kept == event->commitString()) return false;
  // A new event keeps the pre-edit text, attributes and replacement range, and commits only the
  // kept characters.
  QInputMethodEvent filtered(event->preeditString(), event->attributes());
  filtered.setCommitString(kept, event->replacementStart(), event->replacementLength());
  QCoreApplication::sendEvent(box, &filtered);
  // The message comes after the kept characters are in the box.
  if (!refused.accepted) ui::showMessage(this, refused.message, ToIcon(refused.icon));
  return true;
}

void InputWindow::keyPressEvent(QKeyEvent* event) {
  // Enter anywhere the boxes let it through asks for the reading.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    // Enter clicks cmdRashi rather than calling runReading directly, so it runs the same handler
    // as the button and the menu.
    cmdRashi->click();
    return;
  }
  QMainWindow::keyPressEvent(event);
}

void InputWindow::closeEvent(QCloseEvent* event) {
  QMainWindow::closeEvent(event);
  // Only a close the program did not start emits closedByUser.
  if (!closingByProgram_) emit closedByUser();
}

}  // namespace quillora
