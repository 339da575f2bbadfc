// What a desktop user expects of every window: standard shortcuts, editing
// keys that are not typed text, remembered places, recent readings, names for
// screen readers, translations and dark palettes.
#include <QAccessible>
#include <QClipboard>
#include <QGroupBox>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTextDocumentFragment>
#include <QTranslator>
#include <QTreeWidget>
#include <QStyle>
#include <cmath>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMenu>
#include <QMimeData>
#include <QKeySequence>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <fstream>
#include <map>
#include <QTextBrowser>

#include "core/report/saved_reading.h"
#include "gui/about/about_box.h"
#include "core/entry/signs.h"
#include "gui/common/remembered.h"
#include "gui/common/translations.h"
#include "gui/common/widgets.h"
#include "gui/places/find_place_dialog.h"
#include "gui/report/report_window.h"
#include "core/reading/reading_texts.h"
#include "support/sample_form.h"
#include "support/window_fixture.h"

namespace quillora::testing {
namespace {

class DesktopHabitsTest : public WindowTest {
 protected:
  // Shows the input window, types the example form and asks for the reading. Callers get null when
  // no reading window came up, and they ASSERT against that. Because the reading replaces the
  // input window, a test that needs both calls this first and nav->showInput() after it.
  ReadingWindow* ReadExample() {
    InputWindow* w = nav->showInput();
    TypeExample(w);
    w->runReading();
    SettleDeletes();  // the input window the reading closed
    return nav->readingWindow();
  }
};

TEST_F(DesktopHabitsTest, StandardShortcutsSitOnTheirCommands) {
  ReadingWindow* reading = ReadExample();
  ASSERT_NE(reading, nullptr);
  // Called after ReadExample, because the reading closed the input window that showed before it.
  InputWindow* input = nav->showInput();
  ReportWindow report(reading->reading());
  places::FindPlaceDialog find(InputForm{});
  struct Case {
    QWidget* window;
    const char* action;
    QKeySequence::StandardKey key;
  };
  // Each case names a window, the object name of an action in it, and the standard key it must
  // carry. A renamed action makes Action return null, and the ASSERT stops that case.
  const Case cases[] = {
      {input, "mnuOpen", QKeySequence::Open},       {input, "mnuExit", QKeySequence::Quit},
      {input, "mnuOnline", QKeySequence::HelpContents}, {reading, "mnuExit", QKeySequence::Quit},
      {reading, "mnuOnline", QKeySequence::HelpContents}, {&report, "actSave", QKeySequence::Save},
      {&report, "actPrint", QKeySequence::Print},    {&report, "actClose", QKeySequence::Close},
      {&find, "actClose", QKeySequence::Close},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window->objectName().toStdString() + " " + c.action);
    QAction* action = Action(c.window, c.action);
    ASSERT_NE(action, nullptr);
    // Checked for emptiness first: if the platform mapped the key to no sequence, the equality
    // below would pass with both sides empty.
    EXPECT_FALSE(action->shortcuts().isEmpty());
    EXPECT_EQ(action->shortcuts(), ui::StandardKeys(c.key));
  }
  // Shown in the menus: the menu entries carry them.
  EXPECT_FALSE(Action(input, "mnuOpen")->associatedObjects().isEmpty());
  EXPECT_EQ(Action(input, "mnuOpen")->text(), "&Open Previously Saved Reading");
}

TEST_F(DesktopHabitsTest, ShortcutKeysRunTheirCommands) {
  InputWindow* input = nav->showInput();
  // The window is made active and the keys go to a child that can take focus, so window-wide
  // shortcuts resolve the way they do for a user.
  QApplication::setActiveWindow(input);
  QTest::keySequence(input->txtName, QKeySequence(QKeySequence::Open));
  // The seams lists record each dialog a window asked for, so the count shows the key reached its
  // command without a real dialog opening.
  EXPECT_EQ(seams.openDialogs.size(), 1u) << "Ctrl+O opens a saved reading";

  ReadingWindow* reading = ReadExample();
  ASSERT_NE(reading, nullptr);
  ReportWindow report(reading->reading());
  report.show();
  QApplication::setActiveWindow(&report);
  QTest::keySequence(report.RTB, QKeySequence(QKeySequence::Save));
  EXPECT_EQ(seams.saveDialogs.size(), 1u) << "Ctrl+S saves";
  QTest::keySequence(report.RTB, QKeySequence(QKeySequence::Print));
  EXPECT_EQ(seams.printDialogsWithSelection.size(), 1u) << "Ctrl+P prints";
  seams.printAccepted = false;
  QTest::keySequence(report.RTB, QKeySequence(QKeySequence::Close));
  // Close only hides the report. It lives on the stack and is destroyed at the end of the test.
  EXPECT_FALSE(report.isVisible()) << "Close closes the report";
}

// Every box with a key filter: editing and navigation keys pass untouched.
TEST_F(DesktopHabitsTest, EditingKeysAreNotTypedText) {
  struct Key {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
  };
  const Key keys[] = {
      {"ctrl+a", Qt::Key_A, Qt::ControlModifier}, {"ctrl+c", Qt::Key_C, Qt::ControlModifier},
      {"ctrl+x", Qt::Key_X, Qt::ControlModifier}, {"ctrl+z", Qt::Key_Z, Qt::ControlModifier},
      {"ctrl+v", Qt::Key_V, Qt::ControlModifier}, {"alt+h", Qt::Key_H, Qt::AltModifier},
      {"left", Qt::Key_Left, Qt::NoModifier},     {"right", Qt::Key_Right, Qt::NoModifier},
      {"home", Qt::Key_Home, Qt::NoModifier},     {"end", Qt::Key_End, Qt::NoModifier},
      {"shift+end", Qt::Key_End, Qt::ShiftModifier}, {"escape", Qt::Key_Escape, Qt::NoModifier},
      {"tab", Qt::Key_Tab, Qt::NoModifier},
  };
  // Each box starts a round with "12" in it and "3" on the clipboard, so Ctrl+V has something to
  // paste. No key may raise a message, which would mean the filter refused it as typed text.
  InputWindow* w = nav->showInput();
  for (const char* boxName : {"txtName", "txtLonD", "txtLonM", "txtLatD", "txtLatM"}) {
    auto* box = w->findChild<QLineEdit*>(QString::fromLatin1(boxName));
    ASSERT_NE(box, nullptr);
    for (const Key& k : keys) {
      SCOPED_TRACE(std::string(boxName) + " " + k.name);
      box->setText(QStringLiteral("12"));
      box->setFocus();
      seams.messages.clear();
      QGuiApplication::clipboard()->setText(QStringLiteral("3"));
      QTest::keyClick(box, k.key, k.modifiers);
      EXPECT_TRUE(seams.messages.empty()) << seams.messageTexts().join(QLatin1Char('|')).toStdString();
    }
    // Paste lands as it is; the reading judges it.
    box->setText(QString());
    QGuiApplication::clipboard()->setText(QStringLiteral("7"));
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box->text(), "7") << boxName;
    // Ctrl+A then typing replaces the selection, through the filter.
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    // The name box gets the letter "b" and the number boxes get "5". The name box is expected to
    // show "B", so typing after Ctrl+A still passes through the filter, which upper-cases names.
    QTest::keyClicks(box, boxName == std::string("txtName") ? "b" : "5");
    EXPECT_EQ(box->text(), boxName == std::string("txtName") ? "B" : "5") << boxName;
  }
  // None of the keys, Escape and Tab among them, may have asked for a reading.
  EXPECT_EQ(nav->readingWindow(), nullptr);
}

TEST_F(DesktopHabitsTest, PastedTextIsJudgedWhenTheReadingIsAskedFor) {
  InputWindow* w = nav->showInput();
  TypeExample(w);
  // The latitude degrees box is emptied so the pasted letter ends up as its whole text.
  w->txtLatD->clear();
  QGuiApplication::clipboard()->setText(QStringLiteral("x"));
  QTest::keyClick(w->txtLatD, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(w->txtLatD->text(), "x");
  EXPECT_TRUE(seams.messages.empty());
  // The refusal comes only when Return asks for the reading: a message appears instead of a
  // reading window.
  QTest::keyClick(w->txtLatD, Qt::Key_Return);
  EXPECT_EQ(nav->readingWindow(), nullptr);
  EXPECT_FALSE(seams.messages.empty()) << "the pasted letter is refused with the reading";
}

TEST_F(DesktopHabitsTest, EnterInAnyBoxAsksForTheReading) {
  // Every round opens a fresh input window with the example typed in. Back followed by
  // SettleDeletes returns to the input window, so the next showInput starts clean.
  for (const char* boxName : {"txtName", "txtMCity", "txtMState", "txtMCountry", "txtLonD", "txtLonM", "txtLatD",
                              "txtLatM"}) {
    SCOPED_TRACE(boxName);
    InputWindow* w = nav->showInput();
    TypeExample(w);
    auto* box = w->findChild<QLineEdit*>(QString::fromLatin1(boxName));
    ASSERT_NE(box, nullptr);
    seams.messages.clear();
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_TRUE(seams.messages.empty()) << seams.messageTexts().join(QLatin1Char('|')).toStdString();
    ReadingWindow* reading = nav->readingWindow();
    ASSERT_NE(reading, nullptr);
    reading->cmdBack->click();
    SettleDeletes();
  }
}

// The path of a fixture file in the "saved" folder, built at compile time from
// QUILLORA_FIXTURES_DIR.
QString Fixture(const char* name) { return QStringLiteral(QUILLORA_FIXTURES_DIR "/saved/") + QLatin1String(name); }

// Each window, shown, moved, closed and shown again.
TEST_F(DesktopHabitsTest, WindowsComeBackWhereTheyWereWhenThatFitsAScreen) {
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  // A place 20,30 px inside the primary screen's free area. The other lies 2000 px past the
  // screen's right edge, so no screen holds it.
  const QRect inside(screen.topLeft() + QPoint(20, 30), QSize(700, 520));
  const QRect outside(screen.topRight() + QPoint(2000, 0), QSize(690, 510));
  using Open = std::function<QWidget*()>;
  // Report and find dialog are owned here, so each call of their opener destroys the previous
  // instance as it makes the next.
  std::unique_ptr<ReportWindow> report;
  std::unique_ptr<places::FindPlaceDialog> find;
  const std::pair<const char*, Open> windows[] = {
      {"input", [&] { return static_cast<QWidget*>(nav->showInput()); }},
      {"reading", [&]() -> QWidget* { return ReadExample(); }},
      {"report", [&]() -> QWidget* {
         report = std::make_unique<ReportWindow>(ReadExample()->reading());
         report->show();
         return report.get();
       }},
      {"find place", [&]() -> QWidget* {
         find = std::make_unique<places::FindPlaceDialog>(InputForm{});
         find->show();
         return find.get();
       }},
  };
  for (const auto& [name, open] : windows) {
    // In the first round, the geometry set before hiding must come back exactly. In the second,
    // the stored place is overwritten with one off every screen before the window reopens.
    for (const bool fits : {true, false}) {
      SCOPED_TRACE(std::string(name) + (fits ? " inside" : " outside"));
      QWidget* window = open();
      ASSERT_NE(window, nullptr);
      window->setGeometry(inside);
      window->hide();
      SettleDeletes();
      // The platform keeps windows on its screen, so a place on a screen that
      // has gone is written as a settings file from another desk would hold it.
      if (!fits)
        QSettings(ui::ProgramSettingsPath(), QSettings::NativeFormat)
            .setValue("Windows/" + window->objectName(), outside);
      window = open();
      ASSERT_NE(window, nullptr);
      if (fits)
        EXPECT_EQ(window->geometry(), inside);
      else
        EXPECT_NE(window->size(), outside.size()) << "a place on no screen is not taken back";
      window->hide();
      SettleDeletes();
    }
  }
}

TEST(RememberedPlaces, AWindowFitsOnlyWithinAScreen) {
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  // FitsAScreen holds only when the whole rectangle lies within a screen's free area. The cases
  // are the full screen, one small rectangle inside it, the screen widened by 1 px to the left,
  // one overhanging the bottom right corner, and one far off to the top left.
  const struct {
    QRect rect;
    bool fits;
  } cases[] = {
      {screen, true},
      {QRect(screen.topLeft() + QPoint(10, 10), QSize(300, 200)), true},
      {screen.adjusted(-1, 0, 0, 0), false},
      {QRect(screen.bottomRight() - QPoint(100, 100), QSize(300, 300)), false},
      {QRect(QPoint(-5000, -5000), QSize(300, 200)), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rect.x());
    EXPECT_EQ(ui::FitsAScreen(c.rect), c.fits);
  }
}

// A first run with no Documents folder: the dialogs start at home, never in a
// relative path to a folder that is not there.
TEST_F(DesktopHabitsTest, TheFirstFolderOfferedExists) {
  // HOME points at an empty temporary folder. In the first round it has no Documents; in the
  // second, Documents is created. Both dialogs must start in that folder when it exists and at
  // home when it does not.
  QTemporaryDir home;
  const QByteArray oldHome = qgetenv("HOME");
  qputenv("HOME", QFile::encodeName(home.path()));
  for (const bool hasDocuments : {false, true}) {
    SCOPED_TRACE(hasDocuments);
    if (hasDocuments) {
      ASSERT_TRUE(QDir(home.path()).mkdir(QStringLiteral("Documents")));
    }
    const QString folder = hasDocuments ? home.filePath(QStringLiteral("Documents")) : home.path();
    seams.saveDialogs.clear();
    seams.openDialogs.clear();
    ReadingWindow* reading = ReadExample();
    ASSERT_NE(reading, nullptr);
    // Save on the reading records one save dialog. Back, then Open on the new input window,
    // records one open dialog. The proposed file name "ANN.qlr" is the example's name as typed.
    Action(reading, "mnuSave")->trigger();
    reading->cmdBack->click();
    SettleDeletes();
    nav->showInput()->cmdOpen->click();
    ASSERT_EQ(seams.saveDialogs.size(), 1u);
    ASSERT_EQ(seams.openDialogs.size(), 1u);
    EXPECT_EQ(seams.saveDialogs[0].initialPath.toStdString(), (folder + "/ANN.qlr").toStdString());
    EXPECT_EQ(seams.openDialogs[0].folder.toStdString(), folder.toStdString());
    // Closed so the next round's ReadExample starts from a fresh input window. The lists are
    // cleared at the top of each round.
    nav->inputWindow()->closeByProgram();
    SettleDeletes();
  }
  qputenv("HOME", oldHome);
}

TEST_F(DesktopHabitsTest, DialogsStartInTheFolderLastUsed) {
  QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  // The same first-time rule as above: Documents when it is a folder, otherwise home.
  if (!QFileInfo(documents).isDir()) documents = QDir::homePath();
  InputWindow* w = nav->showInput();
  w->cmdOpen->click();
  ASSERT_EQ(seams.openDialogs.size(), 1u);
  EXPECT_EQ(seams.openDialogs[0].folder.toStdString(), documents.toStdString()) << "first time: documents or home";

  // The next open dialog answers with this fixture, so the reading comes from the fixtures' saved
  // folder.
  seams.openPaths = {Fixture("ann.qlr")};
  w->cmdOpen->click();
  ReadingWindow* reading = nav->readingWindow();
  ASSERT_NE(reading, nullptr);
  ReportWindow report(reading->reading());
  report.cmdSave->click();
  ASSERT_EQ(seams.saveDialogs.size(), 1u);
  const QString fixtures = QStringLiteral(QUILLORA_FIXTURES_DIR "/saved");
  // The save dialog proposes the folder the reading came from and takes its name, "Ann", from the
  // opened file.
  EXPECT_EQ(seams.saveDialogs[0].initialPath.toStdString(), (fixtures + "/Ann.qlr").toStdString())
      << "the folder opened from, the reading's name";

  QTemporaryDir elsewhere;
  // The report saves into a temporary folder. The third open dialog (after the first-time one and
  // the fixture open) must start there, so a save also sets the folder last used.
  seams.savePaths = {elsewhere.filePath("kept.qlr")};
  report.cmdSave->click();
  reading->cmdBack->click();
  nav->inputWindow()->cmdOpen->click();
  ASSERT_EQ(seams.openDialogs.size(), 3u);
  EXPECT_EQ(seams.openDialogs[2].folder.toStdString(), elsewhere.path().toStdString()) << "the folder saved in";
}

QStringList RecentEntries(InputWindow* w) {
  // Emitting aboutToShow makes the menu rebuild from the stored list. The tooltips then give the
  // full path of each entry, leaving out separators and the Clear entry.
  emit w->mnuRecent->aboutToShow();
  QStringList paths;
  for (const QAction* a : w->mnuRecent->actions())
    if (!a->isSeparator() && a->objectName() != QLatin1String("mnuRecentClear")) paths << a->toolTip();
  return paths;
}

TEST_F(DesktopHabitsTest, OpenRecentKeepsTheLastEightReadings) {
  QTemporaryDir dir;
  QStringList copies;
  // Ten copies of the same reading, opened one after another from r0 to r9.
  for (int i = 0; i < 10; ++i) {
    copies << dir.filePath(QStringLiteral("r%1.qlr").arg(i));
    ASSERT_TRUE(QFile::copy(Fixture("ann.qlr"), copies.back()));
  }
  InputWindow* w = nav->showInput();
  EXPECT_TRUE(RecentEntries(w).isEmpty());
  EXPECT_FALSE(w->mnuRecent->isEnabled());
  for (const QString& path : copies) {
    seams.openPaths = {path};
    nav->showInput()->cmdOpen->click();
    ASSERT_NE(nav->readingWindow(), nullptr);
    nav->readingWindow()->cmdBack->click();
    SettleDeletes();
  }
  w = nav->showInput();
  QStringList newestFirst;
  // Only the last eight survive, newest first: r9 down to r2.
  for (int i = 9; i >= 2; --i) newestFirst << copies[i];
  EXPECT_EQ(RecentEntries(w), newestFirst);
  // Entry text is a numbered mnemonic, the file name, then more after a space.
  EXPECT_TRUE(w->mnuRecent->actions().front()->text().startsWith(QStringLiteral("&1 r9.qlr ")));

  // Taking an entry opens it and puts it first.
  w->mnuRecent->actions()[3]->trigger();
  ASSERT_NE(nav->readingWindow(), nullptr);
  EXPECT_EQ(nav->readingWindow()->reading().birth.Name, "Ann");
  nav->readingWindow()->cmdBack->click();
  SettleDeletes();
  w = nav->showInput();
  EXPECT_EQ(RecentEntries(w).front(), copies[6]);

  // A file gone since is taken off the list, with a message.
  QFile::remove(copies[9]);
  seams.messages.clear();
  w->mnuRecent->actions()[1]->trigger();
  ASSERT_EQ(seams.messages.size(), 1u);
  EXPECT_TRUE(seams.messages[0].text.contains(QStringLiteral("r9.qlr")));
  EXPECT_FALSE(RecentEntries(w).contains(copies[9]));
  EXPECT_EQ(RecentEntries(w).size(), 7);
  EXPECT_TRUE(nav->inputWindow()->isVisible());
}

// A saved reading dropped anywhere on the program's windows opens; nothing
// else shows the drop cursor, and text boxes keep their own drops.
TEST_F(DesktopHabitsTest, ADroppedFileOpensAsASavedReading) {
  QTemporaryDir dir;
  // A real saved reading under a name without the .qlr extension is refused at drag enter by its
  // name alone. missing.qlr passes the enter, by name, and fails only when opened.
  const QString text = dir.filePath("notes.txt");
  ASSERT_TRUE(QFile::copy(Fixture("ann.qlr"), text));
  const QString missing = dir.filePath("missing.qlr");
  enum class Target { InputWindow, NameBox, ReadingWindow, ReportWindow };
  struct Case {
    const char* name;
    Target target;
    QString path;
    // Whether the drag-enter handler accepts the drag.
    bool taken;  // the drop cursor shows
    bool opens;
  };
  const Case cases[] = {
      {"on the input window", Target::InputWindow, Fixture("ann.qlr"), true, true},
      {"on a text box", Target::NameBox, Fixture("ann.qlr"), true, true},
      {"on the reading", Target::ReadingWindow, Fixture("ann.qlr"), true, true},
      {"on the report", Target::ReportWindow, Fixture("ann.qlr"), true, true},
      {"not a saved reading's name", Target::InputWindow, text, false, false},
      {"not a saved reading's name, on the reading", Target::ReadingWindow, text, false, false},
      {"no such file", Target::InputWindow, missing, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<ReportWindow> report;
    QWidget* target = nullptr;
    if (c.target == Target::InputWindow || c.target == Target::NameBox) {
      InputWindow* input = nav->showInput();
      target = c.target == Target::NameBox ? static_cast<QWidget*>(input->txtName) : input;
    } else {
      // Reading windows here come from DelhiForm, so a successful drop shows as the name changing
      // to Ann. The report is parented on the reading.
      ReadingWindow* reading = nav->showReading(RunReading(DelhiForm()).reading.value());
      target = reading;
      if (c.target == Target::ReportWindow) {
        report = std::make_unique<ReportWindow>(reading->reading(), reading);
        report->show();
        target = report.get();
      }
    }
    seams.messages.clear();
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(c.path)});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // Events start accepted, so the flag is cleared first. Afterwards it reflects only the
    // handler's answer.
    enter.setAccepted(false);
    QCoreApplication::sendEvent(target, &enter);
    EXPECT_EQ(enter.isAccepted(), c.taken);
    if (c.taken) {
      QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
      QCoreApplication::sendEvent(target, &drop);
      // A few rounds of event processing, so any work the drop queued has run before the checks.
      for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    }
    if (c.opens) {
      ASSERT_NE(nav->readingWindow(), nullptr);
      EXPECT_EQ(nav->readingWindow()->reading().birth.Name, "Ann");
      EXPECT_TRUE(seams.messages.empty());
      if (report) {
        EXPECT_FALSE(report->isVisible()) << "the report gives way to the reading dropped on it";
      }
    } else if (c.taken) {
      ASSERT_EQ(seams.messages.size(), 1u);
      EXPECT_TRUE(seams.messages[0].text.startsWith(QString::fromUtf8(messages::kCheckTheFile)));
    } else {
      EXPECT_TRUE(seams.messages.empty());
    }
    if (c.target == Target::NameBox) {
      // A drop on the name box must not insert the path as text: the box stays empty, or the input
      // window is gone.
      EXPECT_TRUE(nav->inputWindow() == nullptr || nav->inputWindow()->txtName->text().isEmpty());
    }
    // The report goes first. It is the reading window's child, and closing the reading before it
    // could delete it under the unique_ptr.
    report.reset();
    if (nav->readingWindow()) nav->readingWindow()->closeByProgram();
    if (nav->inputWindow()) nav->inputWindow()->closeByProgram();
    SettleDeletes();
  }
}

// The controls a screen reader would announce without a name.
QStringList UnnamedControls(QWidget* window) {
  // A control counts when it takes focus, is a button, or is a label showing a picture. Hidden
  // ones are skipped. One is unnamed when it has no accessible interface or its name is blank, and
  // it is reported by class and object name.
  QStringList unnamed;
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (!w->isVisibleTo(window)) continue;
    const bool interactive = w->focusPolicy() != Qt::NoFocus || qobject_cast<QAbstractButton*>(w) ||
                             (qobject_cast<QLabel*>(w) && !qobject_cast<QLabel*>(w)->pixmap().isNull());
    if (!interactive) continue;
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    if (!a || a->text(QAccessible::Name).trimmed().isEmpty())
      unnamed << w->metaObject()->className() + QStringLiteral(" ") + w->objectName();
  }
  return unnamed;
}

TEST_F(DesktopHabitsTest, EveryControlHasANameForScreenReaders) {
  ReadingWindow* reading = ReadExample();
  ASSERT_NE(reading, nullptr);
  InputWindow* input = nav->showInput();
  ReportWindow report(reading->reading());
  places::FindPlaceDialog find(InputForm{});
  AboutBox about(input);
  for (QWidget* window : std::initializer_list<QWidget*>{input, reading, &report, &find, &about}) {
    SCOPED_TRACE(window->objectName().toStdString());
    EXPECT_EQ(UnnamedControls(window).join(", ").toStdString(), "");
  }
  // The two Deg boxes, and the two Min boxes, are told apart.
  QStringList names;
  // Each of the four coordinate boxes needs a description. After duplicates are removed, their
  // four names must still be four.
  for (QLineEdit* box : {input->txtLonD, input->txtLonM, input->txtLatD, input->txtLatM}) {
    names << QAccessible::queryAccessibleInterface(box)->text(QAccessible::Name);
    EXPECT_FALSE(box->accessibleDescription().isEmpty());
  }
  names.removeDuplicates();
  EXPECT_EQ(names.size(), 4) << names.join(", ").toStdString();
  // The Midheaven picture is named after the sign text shown beside it, so the two stay in step.
  EXPECT_EQ(reading->picMidheavenSign->accessibleName(),
            "Sign picture: " + reading->txtMidheavenSign->text());
  // Every label that names a box is its buddy.
  for (const char* caption : {"Name", "City", "State", "Country", "Date of Birth", "Time of Birth"}) {
    SCOPED_TRACE(caption);
    QLabel* label = nullptr;
    for (QLabel* l : input->findChildren<QLabel*>())
      if (l->text().remove(QLatin1Char('&')) == QLatin1String(caption)) label = l;
    ASSERT_NE(label, nullptr);
    EXPECT_NE(label->buddy(), nullptr);
  }
}

// Titles tell the windows apart in the task bar: whose reading and which
// window; the input window keeps the program's own title.
TEST_F(DesktopHabitsTest, WindowTitlesSayWhoseWindowItIs) {
  const struct {
    QString name;
    const char* title;
  } cases[] = {
      {"PRIYA", "PRIYA - Reading - Quillora v1.10"},
      {"  ANN \n LEE ", "ANN LEE - Reading - Quillora v1.10"},
      {"", "Reading - Quillora v1.10"},
      {QString(40, 'W'), "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW - Reading - Quillora v1.10"},
      {QString(41, 'W'), "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW\u2026 - Reading - Quillora v1.10"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name.toStdString());
    EXPECT_EQ(ui::WindowTitle(c.name, QStringLiteral("Reading")).toStdString(), c.title);
  }
  ReadingWindow* reading = ReadExample();
  ASSERT_NE(reading, nullptr);
  // "ANN" is the example's name, upper-cased as typed.
  EXPECT_EQ(reading->windowTitle().toStdString(), "ANN - Reading - Quillora v1.10");
  ReportWindow report(reading->reading());
  EXPECT_EQ(report.windowTitle().toStdString(), "ANN - Report - Quillora v1.10");
  EXPECT_EQ(nav->showInput()->windowTitle().toStdString(), "Quillora v1.10");
}

// What a screen reader says for a control, through the accessibility
// interface: its role, and its name. A list's name on this platform is its
// value, so readers take what they say from the label relation (the caption
// whose buddy it is); so does this.
struct Spoken {
  QAccessible::Role role;
  QString name;
  QString value;
};
// Without an interface: no role and empty texts. A combo box always takes the joined names of its
// label relations, because its own name is its value. Any other control takes them only when its
// own name is empty.
Spoken SpokenAs(QWidget* w) {
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
  if (!a) return {QAccessible::NoRole, {}, {}};
  Spoken spoken{a->role(), a->text(QAccessible::Name), a->text(QAccessible::Value)};
  QStringList labels;
  for (const auto& [label, relation] : a->relations(QAccessible::Label))
    labels << label->text(QAccessible::Name).remove(QLatin1Char('&'));
  if (spoken.role == QAccessible::ComboBox || spoken.name.isEmpty()) spoken.name = labels.join(QLatin1Char(' '));
  return spoken;
}

// The controls a reader stops at: those Tab reaches, and the boxes that show
// the reading.
std::vector<QWidget*> ReachedControls(QWidget* window) {
  std::vector<QWidget*> reached;
  for (QWidget* w : window->findChildren<QWidget*>()) {
    // Widgets whose parent is a tab bar are skipped. The boxes named txtPlanetIn... count even
    // without Tab focus, because they show the reading.
    if (!w->isVisibleTo(window) || qobject_cast<QTabBar*>(w->parentWidget())) continue;
    const bool box = w->objectName().startsWith(QLatin1String("txtPlanetIn"));
    if ((w->focusPolicy() & Qt::TabFocus) || box) reached.push_back(w);
  }
  return reached;
}

TEST_F(DesktopHabitsTest, AScreenReaderHearsEveryBoxByItsOwnName) {
  ReadingWindow* reading = ReadExample();
  ASSERT_NE(reading, nullptr);
  InputWindow* input = nav->showInput();
  ReportWindow report(reading->reading());
  places::FindPlaceDialog find(InputForm{});
  AboutBox about(input);
  // The reading is checked on both of its first two tabs. The tab number matters only for the
  // reading.
  std::vector<std::pair<QWidget*, int>> views = {{input, 0}, {reading, 0}, {reading, 1}, {&report, 0}, {&find, 0}, {&about, 0}};
  for (const auto& [window, tab] : views) {
    if (window == reading) reading->SSTab1->setCurrentIndex(tab);
    SCOPED_TRACE(window->objectName().toStdString() + " " + std::to_string(tab));
    std::map<QString, QStringList> byName;
    for (QWidget* w : ReachedControls(window)) {
      const Spoken spoken = SpokenAs(w);
      SCOPED_TRACE(w->objectName().toStdString());
      EXPECT_FALSE(spoken.name.trimmed().isEmpty()) << w->metaObject()->className();
      if (spoken.role == QAccessible::ComboBox) {
        EXPECT_NE(spoken.name, spoken.value) << "a list is named for what it is for, not what it holds";
      }
      // Controls are grouped by spoken name, and any name shared by two controls fails below.
      byName[spoken.name] << w->objectName();
    }
    for (const auto& [name, controls] : byName)
      EXPECT_EQ(controls.size(), 1) << name.toStdString() << " names " << controls.join(", ").toStdString();
  }

  const struct {
    QWidget* control;
    QAccessible::Role role;
    const char* name;
  } heard[] = {
      {input->cboMonth, QAccessible::ComboBox, "Date of Birth Month"},
      {input->cboDate, QAccessible::ComboBox, "Day"},
      {input->cboYear, QAccessible::ComboBox, "Year"},
      {input->cboHH, QAccessible::ComboBox, "Time of Birth Hour"},
      {input->cboMM, QAccessible::ComboBox, "Minute"},
      {input->cboSS, QAccessible::ComboBox, "Second"},
      {input->txtLonD, QAccessible::EditableText, "Longitude degrees"},
      {input->Label61, QAccessible::Link, "Visit our web site"},
      {reading->txtPlanetInHouse[1], QAccessible::StaticText, "Planet In 2nd House: none"},
      {reading->txtPlanetInHouse[0], QAccessible::StaticText, "Planet In 1st House: / Mars/ Saturn"},
      {reading->txtPlanetInSign[0], QAccessible::StaticText, "Planet In Aries: Not Present"},
      {reading->txtSunSign, QAccessible::EditableText, "Sun Sign"},
      {reading->txtAscendantSign, QAccessible::EditableText, "Ascendant Sign"},
      {reading->txtMoonM, QAccessible::EditableText, "Moon Sign"},
      {reading->txtMidheavenSign, QAccessible::EditableText, "Midheaven sign"},
      {reading->txtMidheavenDesc, QAccessible::EditableText, "About your midheaven sign"},
      {reading->lblPlanet[0], QAccessible::StaticText, "Sun, 24 degrees 39 minutes Gemini"},
      {reading->Label13, QAccessible::Link, "Visit our web site"},
      {reading->Label24, QAccessible::Link, "Planet In 12th House"},
      {reading->Label61, QAccessible::Link, "Visit our web site, below the reading"},
      {report.Label1, QAccessible::Link, "Visit our web site"},
  };
  for (const auto& h : heard) {
    SCOPED_TRACE(h.control->objectName().toStdString());
    const Spoken spoken = SpokenAs(h.control);
    EXPECT_EQ(spoken.role, h.role);
    if (h.name) {
      EXPECT_EQ(spoken.name.toStdString(), h.name);
    }
  }
  // A link is pressed the way a reader presses it.
  QAccessibleInterface* link = QAccessible::queryAccessibleInterface(reading->Label61);
  ASSERT_NE(link->actionInterface(), nullptr);
  // Pressing the link through its accessible action must open exactly one URL through the seam.
  link->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  ASSERT_EQ(seams.openedUrls.size(), 1u);
}

// A saved reading made on another system may have a name that is not UTF-8;
// it opens by its own bytes, whichever way it comes: the open dialog, a
// drop, or the recent list.
TEST_F(DesktopHabitsTest, AReadingWhoseNameIsNotUtf8Opens) {
  QTemporaryDir dir;
  // The bytes 0xe9 and 0xff make the file name invalid UTF-8. The file is written through
  // std::ofstream on those raw bytes, so Qt's name decoding plays no part in making it.
  const QByteArray native = QFile::encodeName(dir.path()) + "/caf\xe9 \xff.qlr";
  {
    QFile source(Fixture("ann.qlr"));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    std::ofstream out(native.constData(), std::ios::binary);
    const QByteArray bytes = source.readAll();
    out.write(bytes.constData(), bytes.size());
    ASSERT_TRUE(out.good());
  }
  // The name as the program's dialogs and drops hand it over.
  const QString seen = QFile::decodeName(native);
  // Decoding and encoding again must change the bytes. Otherwise the test would not cover a name
  // Qt cannot carry back, and the ASSERT stops it.
  ASSERT_NE(QFile::encodeName(seen), native) << "the name does not survive the round trip";

  seams.openPaths = {seen};
  nav->showInput()->cmdOpen->click();
  EXPECT_TRUE(seams.messages.empty()) << seams.messageTexts().join('|').toStdString();
  ASSERT_NE(nav->readingWindow(), nullptr);
  EXPECT_EQ(nav->readingWindow()->reading().birth.Name, "Ann");
  nav->readingWindow()->cmdBack->click();
  SettleDeletes();

  // From the recent list: still there, so not taken off it.
  InputWindow* w = nav->showInput();
  emit w->mnuRecent->aboutToShow();
  // The just-opened reading is first in the list. Opening it raises no message, so it stayed on
  // the list.
  w->mnuRecent->actions().front()->trigger();
  EXPECT_TRUE(seams.messages.empty()) << seams.messageTexts().join('|').toStdString();
  ASSERT_NE(nav->readingWindow(), nullptr);
}

// Open Recent says where each reading is, keeps long names within the
// screen, and can be cleared.
TEST_F(DesktopHabitsTest, OpenRecentShowsTheFolderAndCanBeCleared) {
  QTemporaryDir dir;
  const QString longName = dir.filePath(QString(200, QLatin1Char('n')) + QStringLiteral(".qlr"));
  ASSERT_TRUE(QFile::copy(Fixture("ann.qlr"), longName));
  // Added fixture first and long name second, so the long name is entry 0 and the fixture entry 1.
  ui::AddRecentReading(Fixture("ann.qlr"));
  ui::AddRecentReading(longName);
  InputWindow* w = nav->showInput();
  emit w->mnuRecent->aboutToShow();
  const QList<QAction*> actions = w->mnuRecent->actions();
  ASSERT_GE(actions.size(), 3);
  EXPECT_TRUE(actions[1]->text().startsWith(QStringLiteral("&2 ann.qlr")));
  // The fixture entry ends with its folder's name, "saved".
  EXPECT_TRUE(actions[1]->text().endsWith(QStringLiteral("saved"))) << actions[1]->text().toStdString();
  const QFontMetrics metrics(w->mnuRecent->font());
  // The long name's menu text must fit half the screen width and hold an ellipsis, while its
  // tooltip keeps the whole path.
  EXPECT_LE(metrics.horizontalAdvance(actions[0]->text()), w->screen()->availableGeometry().width() / 2)
      << "a long name is cut in the middle";
  EXPECT_TRUE(actions[0]->text().contains(QChar(0x2026)));
  EXPECT_EQ(actions[0]->toolTip(), longName) << "the whole path in the tip";
  QAction* clear = Action(w, "mnuRecentClear");
  ASSERT_NE(clear, nullptr);
  EXPECT_EQ(clear->text(), "&Clear List");
  clear->trigger();
  EXPECT_TRUE(ui::RecentReadings().isEmpty());
  emit w->mnuRecent->aboutToShow();
  // After Clear List the stored list is empty, and the rebuilt menu is disabled.
  EXPECT_FALSE(w->mnuRecent->isEnabled());
}

// WCAG's contrast ratio of two colours, 1 to 21.
double Contrast(const QColor& a, const QColor& b) {
  const auto luminance = [](const QColor& c) {
    // Each sRGB channel is made linear, then weighted into luminance. For white on black this
    // gives (1 + 0.05) / (0 + 0.05) = 21. The test below asks for at least 4.5.
    const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
  };
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A dark Fusion theme, as a dark desktop hands it to the program, for the
// life of the object.
class DarkTheme {
 public:
  // The current palette and style name are kept for the destructor. The Fusion style goes in
  // before the dark palette, and the destructor keeps that order, so leaving the scope restores
  // the theme even after a failed ASSERT.
  DarkTheme() : palette_(QApplication::palette()), style_(QApplication::style()->name()) {
    QApplication::setStyle(QStringLiteral("Fusion"));
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x2d, 0x2d, 0x2d));
    dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
    dark.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    dark.setColor(QPalette::AlternateBase, QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
    dark.setColor(QPalette::Button, QColor(0x3a, 0x3a, 0x3a));
    dark.setColor(QPalette::ButtonText, QColor(0xee, 0xee, 0xee));
    dark.setColor(QPalette::Link, QColor(0x7c, 0xb7, 0xff));
    dark.setColor(QPalette::Highlight, QColor(0x3d, 0x7b, 0xd9));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    dark.setColor(QPalette::ToolTipBase, QColor(0x3a, 0x3a, 0x3a));
    dark.setColor(QPalette::ToolTipText, QColor(0xee, 0xee, 0xee));
    dark.setColor(QPalette::PlaceholderText, QColor(0xa0, 0xa0, 0xa0));
    QApplication::setPalette(dark);
  }
  ~DarkTheme() {
    QApplication::setStyle(style_);
    QApplication::setPalette(palette_);
  }

 private:
  QPalette palette_;
  QString style_;
};

// The colour a widget's text is drawn on: its own when it fills its
// background, else that of the nearest parent that does, else the window's.
QColor BackgroundOf(const QWidget* w) {
  // The first widget up the chain that fills its own background, or is a window, gives the colour
  // its text is drawn on.
  for (const QWidget* p = w; p; p = p->parentWidget())
    if (p->autoFillBackground() || p->isWindow()) return p->palette().color(p->backgroundRole());
  return w->palette().color(QPalette::Window);
}

TEST_F(DesktopHabitsTest, EveryLabelReadsWellUnderADarkTheme) {
  DarkTheme dark;
  ReadingWindow* reading = ReadExample();
  ASSERT_NE(reading, nullptr);
  InputWindow* input = nav->showInput();
  ReportWindow report(reading->reading());
  places::FindPlaceDialog find(InputForm{});
  // Choosing Madrid in the find dialog brings up its result labels too.
  find.txtCity->setText(QStringLiteral("madrid"));
  find.chooseSelected();
  AboutBox about(input);
  int labels = 0;
  for (QWidget* window : std::initializer_list<QWidget*>{input, reading, &report, &find, &about}) {
    for (const QLabel* label : window->findChildren<QLabel*>()) {
      // Hidden and empty labels are skipped. Each other label's text colour must reach a ratio of
      // 4.5 against its background.
      if (!label->isVisibleTo(window) || label->text().isEmpty()) continue;
      SCOPED_TRACE(window->objectName().toStdString() + " " + label->objectName().toStdString() + " " +
                   label->text().left(30).toStdString());
      ++labels;
      const QColor text = label->palette().color(label->foregroundRole());
      EXPECT_GE(Contrast(text, BackgroundOf(label)), 4.5) << text.name().toStdString() << " on "
                                                           << BackgroundOf(label).name().toStdString();
    }
  }
  // The count guards against windows that stopped showing labels, which would otherwise pass with
  // nothing checked.
  EXPECT_GT(labels, 40);

  // The report stays a white page with its own colours.
  EXPECT_EQ(report.RTB->palette().color(QPalette::Base), QColor(Qt::white));
  EXPECT_EQ(report.RTB->palette().color(QPalette::Text), QColor(Qt::black));
  // The sign pictures are drawn in the theme's text colour.
  const QImage picture = reading->picMidheavenSign->pixmap().toImage();
  ASSERT_FALSE(picture.isNull());
  int inked = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
      const QColor c = picture.pixelColor(x, y);
      // Pixels that are not fully opaque are skipped, since edge smoothing blends them with the
      // background. The first wrong colour ends the test, so a bad picture gives one failure
      // instead of one per pixel.
      if (c.alpha() < 255) continue;
      ++inked;
      EXPECT_EQ(c.rgb(), reading->palette().color(QPalette::WindowText).rgb());
      if (c.rgb() != reading->palette().color(QPalette::WindowText).rgb()) return;
    }
  // More than 50 inked pixels, so an empty or faint picture does not pass.
  EXPECT_GT(inked, 50);
}

// Brackets every text it is asked for, so a text shown without brackets
// never went through tr().
class PseudoTranslator : public QTranslator {
 public:
  QString translate(const char*, const char* source, const char*, int) const override {
    // An empty source gives a null string, which Qt takes as no translation. isEmpty returning
    // false makes Qt consult the translator at all.
    return source && *source ? QStringLiteral("[") + QString::fromUtf8(source) + QStringLiteral("]") : QString();
  }
  bool isEmpty() const override { return false; }
};

// The texts a window shows in its captions, buttons, frames, tabs and menus.
QStringList ShownTexts(QWidget* window) {
  // Elided labels contribute their full text and other labels their HTML as plain text. Tab bar
  // buttons are left out, since the tab texts come from the tab widgets. Submenu actions are left
  // out, since their menu's title counts. Empty texts are dropped at the end.
  QStringList texts;
  for (const QLabel* l : window->findChildren<QLabel*>()) {
    if (!l->isVisibleTo(window)) continue;
    // A line cut short to its room: what it stands for.
    if (const auto* elided = qobject_cast<const ui::ElidedLabel*>(l))
      texts << elided->fullText();
    else
      texts << QTextDocumentFragment::fromHtml(l->text()).toPlainText();
  }
  for (const QAbstractButton* b : window->findChildren<QAbstractButton*>())
    if (b->isVisibleTo(window) && !qobject_cast<const QTabBar*>(b->parentWidget())) texts << b->text();
  for (const QGroupBox* g : window->findChildren<QGroupBox*>()) texts << g->title();
  for (const QTabWidget* t : window->findChildren<QTabWidget*>())
    for (int i = 0; i < t->count(); ++i) texts << t->tabText(i);
  for (const QMenu* m : window->findChildren<QMenu*>()) {
    texts << m->title();
    for (const QAction* a : m->actions())
      if (!a->isSeparator() && !a->menu()) texts << a->text();
  }
  for (const QTreeWidget* t : window->findChildren<QTreeWidget*>())
    for (int i = 0; i < t->headerItem()->columnCount(); ++i) texts << t->headerItem()->text(i);
  texts.removeAll(QString());
  return texts;
}

TEST_F(DesktopHabitsTest, EveryWindowTextGoesThroughTranslation) {
  PseudoTranslator pseudo;
  QCoreApplication::installTranslator(&pseudo);
  ReadingWindow* reading = ReadExample();
  ASSERT_NE(reading, nullptr);
  InputWindow* input = nav->showInput();
  ReportWindow report(reading->reading());
  places::FindPlaceDialog find(InputForm{});
  AboutBox about(input);
  // What stays as it is: the names of signs and planets, numbers and
  // positions, the program's name, and what the reading wrote.
  QStringList untranslatable;
  for (const SignInfo& sign : Signs)
    untranslatable << QString::fromUtf8(sign.name.data(), static_cast<qsizetype>(sign.name.size()))
                   << QString::fromUtf8(sign.abbreviation.data(), static_cast<qsizetype>(sign.abbreviation.size()));
  for (const std::string_view body : BodyNames)
    untranslatable << QString::fromUtf8(body.data(), static_cast<qsizetype>(body.size()));
  // The reading's own data: the name and the place as typed, with the coordinates.
  const ReadingHeadingParts own = HeadingParts(reading->reading());
  // The reading's own name and place are user text, so they are escaped before joining the
  // pattern.
  untranslatable << QRegularExpression::escape(QString::fromStdString(own.name))
                 << QRegularExpression::escape(QString::fromStdString(own.place));
  // A text is left as it is when it holds only digits and coordinate characters, starts with
  // "Quillora", or is a whitespace-separated run of sign, abbreviation, body, name or place words.
  const QRegularExpression kept(QStringLiteral("^([0-9:°'., NSEW]*|Quillora.*|(%1)(\\s+(%1))*)$")
                                    .arg(untranslatable.join(QLatin1Char('|'))));
  for (QWidget* window : std::initializer_list<QWidget*>{input, reading, &report, &find, &about}) {
    SCOPED_TRACE(window->objectName().toStdString());
    QStringList left;
    for (const QString& text : ShownTexts(window))
      if (!text.startsWith(QLatin1Char('[')) && !kept.match(text).hasMatch()) left << text;
    EXPECT_EQ(left.join(" | ").toStdString(), "");
  }
  QCoreApplication::removeTranslator(&pseudo);
}

// Messages come from the core as fixed English texts; the seam shows them
// through the catalogue, so they are translated like window texts.
TEST_F(DesktopHabitsTest, MessagesGoThroughTranslation) {
  PseudoTranslator pseudo;
  QCoreApplication::installTranslator(&pseudo);
  InputWindow* input = nav->showInput();
  input->cmdRashi->click();
  // Removed before the checks, so a failing ASSERT cannot leave the translator installed for later
  // tests.
  QCoreApplication::removeTranslator(&pseudo);
  ASSERT_EQ(seams.messages.size(), 1u);
  // Asking for the reading with an empty form gives the name message, and it must come through the
  // catalogue in brackets.
  EXPECT_EQ(seams.messages[0].text, QStringLiteral("[Please Enter Name]"));
}

TEST(Translations, QtsOwnTextsFollowTheSystemLanguage) {
  if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_de.qm"))
    GTEST_SKIP() << "no German Qt translation installed";
  // Zulu finds no Qt translation, so loading fails. German loads, and Qt's own "&Yes" becomes
  // "&Ja".
  EXPECT_FALSE(ui::LoadQtTranslations(QLocale(QLocale::Zulu)));
  ASSERT_TRUE(ui::LoadQtTranslations(QLocale(QLocale::German, QLocale::Germany)));
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), "&Ja");
  // Each translator the application owns is removed and deleted, and the English text returns.
  for (QTranslator* t : QCoreApplication::instance()->findChildren<QTranslator*>()) {
    QCoreApplication::removeTranslator(t);
    delete t;
  }
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), "&Yes");
}

#ifdef QUILLORA_TRANSLATIONS_DIR
// The windows speak German on a German system; the reading's paragraphs stay
// English, and a language the program lacks leaves every text English.
TEST_F(DesktopHabitsTest, WindowTextsFollowTheSystemLanguage) {
  ReadingWindow* english = ReadExample();
  ASSERT_NE(english, nullptr);
  // The English paragraph is kept, to compare with the same paragraph under German later.
  const QString paragraph = english->txtMidheavenDesc->toPlainText();
  english->closeByProgram();
  SettleDeletes();

  ui::SetProgramTranslationFolder(QStringLiteral(QUILLORA_TRANSLATIONS_DIR));
  // No Zulu file exists, so that load fails. Loading German must succeed before anything is
  // checked.
  EXPECT_FALSE(ui::LoadProgramTranslation(QLocale(QLocale::Zulu)));
  ASSERT_TRUE(ui::LoadProgramTranslation(QLocale(QLocale::German, QLocale::Germany)));
  InputWindow* w = nav->showInput();
  EXPECT_EQ(w->cmdRashi->text(), "Meine Quillora-Deutung erstellen");
  EXPECT_EQ(w->cmdOpen->text(), QString::fromUtf8("Gespeicherte Deutung \u00f6&ffnen"));
  EXPECT_EQ(Action(w, "mnuOnline")->text(), "&Online-Hilfe");
  EXPECT_EQ(w->windowTitle(), "Quillora v1.10");
  if (const QString shots = qEnvironmentVariable("QUILLORA_SCREENSHOTS"); !shots.isEmpty()) {
    EXPECT_TRUE(w->grab().save(shots + QStringLiteral("/input-german.png")));
  }
  ReadingWindow* reading = ReadExample();
  ASSERT_NE(reading, nullptr);
  EXPECT_EQ(reading->SSTab1->tabText(0), "Planetenhoroskop");
  EXPECT_EQ(reading->txtMidheavenDesc->toPlainText(), paragraph) << "the paragraphs stay English";
  // The names the core gives as numbers: signs, bodies, months.
  EXPECT_EQ(reading->txtSunSign->text(), "Zwillinge");
  EXPECT_EQ(reading->PlanetName[1]->text(), "Mond");
  EXPECT_EQ(reading->houseCaptions[0]->text(), "Planet im 1. Haus");
  const auto* born = reading->findChild<ui::ElidedLabel*>(QStringLiteral("lblHeadingBorn"));
  ASSERT_NE(born, nullptr);
  EXPECT_TRUE(born->fullText().startsWith(QStringLiteral("Geboren am 15. Juni 1980, 10:30")))
      << born->fullText().toStdString();
  // The longer German captions are shown whole, on more lines if need be.
  const auto fits = [](const QLabel* label) {
    if (!label->wordWrap())
      return label->fontMetrics().horizontalAdvance(label->text()) <= label->contentsRect().width();
    return label->heightForWidth(label->width()) <= label->height();
  };
  // Events are processed first, so the German texts have been laid out before they are measured.
  QCoreApplication::processEvents();
  for (const QLabel* label : {reading->lblMidheavenNote, static_cast<QLabel*>(reading->Label13)})
    EXPECT_TRUE(fits(label)) << label->objectName().toStdString() << ": " << label->text().toStdString();
  // The dialogs of the File menu, made in three places of their own.
  Action(reading, "mnuExportChart")->trigger();
  Action(reading, "mnuExportPdf")->trigger();
  // Export Chart and Export PDF each ask for one save dialog, and the titles are checked in that
  // order.
  ASSERT_EQ(seams.saveDialogs.size(), 2u);
  EXPECT_EQ(seams.saveDialogs[0].title, "Diagramm exportieren");
  EXPECT_EQ(seams.saveDialogs[1].title, "Als PDF exportieren");
  if (const QString shots = qEnvironmentVariable("QUILLORA_SCREENSHOTS"); !shots.isEmpty()) {
    EXPECT_TRUE(reading->grab().save(shots + QStringLiteral("/reading-german.png")));
    for (int tab = 1; tab < reading->SSTab1->count(); ++tab) {
      reading->SSTab1->setCurrentIndex(tab);
      EXPECT_TRUE(reading->grab().save(shots + QStringLiteral("/reading-german-tab%1.png").arg(tab)));
    }
  }
  reading->closeByProgram();
  SettleDeletes();

  // The classic Sun of 20 March 1950 stands at 00 Ari 00, within its stated
  // error of Pisces, while the date table says Pisces: both notes, worded
  // from the core's numbers.
  InputWindow* classic = nav->showInput();
  // Classic positions, with the settings the comment above describes, so the Sun stands on the
  // Aries–Pisces edge.
  classic->mnuPositionsClassic->setChecked(true);
  InputForm equinox = ExampleForm();
  equinox.month = 3, equinox.day = 20, equinox.year = 1950, equinox.hour = 12, equinox.minute = 0;
  equinox.zonePosition = 29, equinox.lonDeg = "0", equinox.latDeg = "51", equinox.latMin = "30";
  classic->setForm(equinox);
  classic->runReading();
  SettleDeletes();
  reading = nav->readingWindow();
  ASSERT_NE(reading, nullptr);
  EXPECT_EQ(reading->lblPlanet[0]->text(), "00 Ari 00");
  EXPECT_EQ(reading->lblSignEdge[0]->toolTip(),
            QString::fromUtf8("Die Sonne steht bis auf 0.72\u00b0 an der Grenze zwischen Widder und Fische, so genau "
                              "ist ihre Position bekannt: Sie kann im Zeichen Fische stehen."));
  EXPECT_TRUE(reading->lblSunSignNote->text().startsWith(
      QString::fromUtf8("Sonnenzeichen Fische nach der Datumstabelle, und die Sonne stand in Fische")))
      << reading->lblSunSignNote->text().toStdString();
  reading->closeByProgram();
  SettleDeletes();

  // German is unloaded and the folder cleared, so later tests see English, as the button text
  // shows.
  ui::UnloadProgramTranslation();
  ui::SetProgramTranslationFolder({});
  EXPECT_EQ(nav->showInput()->cmdRashi->text(), "Get My Quillora Reading");
}
#endif

// Pictures of each window under the light and the dark theme, for a person to
// look at: run with --gtest_also_run_disabled_tests; they land in the folder
// named by QUILLORA_SCREENSHOTS (default: the working folder).
TEST_F(DesktopHabitsTest, DISABLED_ScreenshotsUnderLightAndDarkThemes) {
  const QString folder = qEnvironmentVariable("QUILLORA_SCREENSHOTS", QStringLiteral("."));
  // The dark round holds a DarkTheme for that round only, and its destructor restores the light
  // theme before the next round.
  for (const bool isDark : {false, true}) {
    std::unique_ptr<DarkTheme> dark = isDark ? std::make_unique<DarkTheme>() : nullptr;
    ReadingWindow* reading = ReadExample();
    ASSERT_NE(reading, nullptr);
    ReportWindow report(reading->reading());
    report.show();
    InputWindow* input = nav->showInput();
    places::FindPlaceDialog find(input->form());
    find.txtCity->setText(QStringLiteral("madrid"));
    find.show();
    QCoreApplication::processEvents();
    for (QWidget* window : std::initializer_list<QWidget*>{input, reading, &report, &find}) {
      // Files are named after each window's object name plus "light" or "dark", in the chosen
      // folder.
      const QString file = QStringLiteral("%1/%2-%3.png").arg(folder, window->objectName(),
                                                             isDark ? QStringLiteral("dark") : QStringLiteral("light"));
      EXPECT_TRUE(window->grab().save(file)) << file.toStdString();
    }
    // The reading's second tab gets its own picture.
    reading->SSTab1->setCurrentIndex(1);
    EXPECT_TRUE(reading->grab().save(folder + (isDark ? "/frmDisplay-themes-dark.png" : "/frmDisplay-themes-light.png")));
    report.hide();
    find.hide();
    reading->closeByProgram();
    input->closeByProgram();
    // Every window is closed and its deletion settled, so the next round opens fresh ones.
    SettleDeletes();
  }
}

}  // namespace
}  // namespace quillora::testing
