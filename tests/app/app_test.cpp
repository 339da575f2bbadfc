// Menus, links, the about box and the openers behind them.
#include <QToolButton>
#include <QDir>
#include <QTemporaryDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QAbstractButton>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QLabel>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>

#include "gui/browser/coordinate_search.h"
#include "core/common/web_pages.h"
#include "gui/about/about_box.h"
#include "gui/common/openers.h"
#include "gui/common/widgets.h"
#include "support/window_fixture.h"
#include "gui/report/report_window.h"

namespace quillora::testing {
namespace {

// The page addresses are string views, so they are converted with their explicit length rather
// than read up to a terminating zero.
const QUrl kHome(QString::fromUtf8(web::kHomePage.data(), web::kHomePage.size()));
const QUrl kDownload(QString::fromUtf8(web::kDownloadPage.data(), web::kDownloadPage.size()));

class MenuTest : public WindowTest {
 protected:
  // An input window and a display window, both carrying the help menu.
  std::vector<QMainWindow*> BothWindows() {
    // The reading window is opened on an empty Reading; only its menus are used.
    InputWindow* input = nav->showInput();
    ReadingWindow* display = nav->showReading(Reading{});
    return {input, display};
  }
};

TEST_F(MenuTest, MenusHaveTheirCaptionsInOrder) {
  InputWindow* input = nav->showInput();
  ReadingWindow* display = nav->showReading(Reading{});
  // Renders one menu as its title, a colon, then its entries' texts joined by bars, with each
  // separator written as a dash, so one string pins both the order and the accelerator ampersands.
  auto captions = [](QMainWindow* w, int menu) {
    QStringList out;
    const QList<QAction*> menus = w->menuBar()->actions();
    for (QAction* a : menus[menu]->menu()->actions()) out << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return menus[menu]->text() + ": " + out.join(" | ");
  };
  EXPECT_EQ(captions(input, 0),
            "&File: Get My Quillora Reading | &Open Previously Saved Reading | Open &Recent | - | E&xit");
  EXPECT_EQ(captions(display, 0).toStdString(),
            "&File: &Edit Birth Data... | - | &Save Reading... | &Print Report... | E&xport Report as PDF... | Export Chart... | - | "
            "&Back | Exit");
  EXPECT_EQ(captions(display, 1).toStdString(), "&View: Zoom &In | Zoom &Out | &Actual Size");
  EXPECT_EQ(captions(input, 1),
            "Opt&ions: Sky Positions (Swiss Ephemeris) | Classic Positions (Earlier Formulas)");
  // The update entry and the separator after it appear only in builds with the update check, so
  // the expected Help menu differs by build.
  const QString help = build::kUpdateCheck
                           ? "&Help: &Online Help | &Visit Us Online | - | Check for Software &Update | - | "
                             "&About Software"
                           : "&Help: &Online Help | &Visit Us Online | - | &About Software";
  EXPECT_EQ(captions(input, 2), help);
  EXPECT_EQ(captions(display, 2), help);
}

TEST_F(MenuTest, EntriesAndLinksReachTheirPages) {
  for (QMainWindow* w : BothWindows()) {
    SCOPED_TRACE(w->objectName().toStdString());
    for (auto [name, url] : {std::pair{"mnuVisit", kHome}, std::pair{"mnuUpdate", kDownload}}) {
      SCOPED_TRACE(name);
      // In builds without the update check the download page is not tested.
      if (!build::kUpdateCheck && url == kDownload) continue;
      // Cleared for each entry so that each trigger must open exactly one address.
      seams.openedUrls.clear();
      Action(w, name)->trigger();
      ASSERT_EQ(seams.openedUrls.size(), 1u);
      EXPECT_EQ(seams.openedUrls[0], url);
    }
  }
  seams.openedUrls.clear();
  // The input window's Label61 link must open the home page too.
  QTest::mouseClick(nav->inputWindow()->Label61, Qt::LeftButton);
  ASSERT_EQ(seams.openedUrls.size(), 1u);
  EXPECT_EQ(seams.openedUrls[0], kHome);
}

// The guide opens where it is installed (here the build tree's copy);
// nothing is written anywhere to open it.
TEST_F(MenuTest, OnlineHelpOpensTheInstalledGuide) {
  const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
  // The cache folder is emptied first, so that at the end its absence shows the guide was opened
  // in place and not copied there.
  QDir(cache).removeRecursively();
  for (QMainWindow* w : BothWindows()) {
    SCOPED_TRACE(w->objectName().toStdString());
    seams.openedUrls.clear();
    Action(w, "mnuOnline")->trigger();
    ASSERT_EQ(seams.openedUrls.size(), 1u);
    const QUrl url = seams.openedUrls[0];
    ASSERT_TRUE(url.isLocalFile()) << url.toString().toStdString();
    EXPECT_EQ(url.toLocalFile(), GuideFile());
    EXPECT_TRUE(url.toLocalFile().endsWith(QStringLiteral("/share/quillora/help/guide.html")));
    // Canonical paths resolve links and relative steps, so the opened guide and the source tree's
    // data/help copy must come out as one file.
    EXPECT_EQ(QFileInfo(url.toLocalFile()).canonicalFilePath(),
              QFileInfo(QStringLiteral(QUILLORA_FIXTURES_DIR "/../../data/help/guide.html")).canonicalFilePath());
  }
  EXPECT_FALSE(QFileInfo::exists(cache)) << "no copy of the guide";
}

TEST_F(MenuTest, OnlineHelpNamesTheGuideFileWhenNoBrowserOpensIt) {
  ASSERT_FALSE(GuideFile().isEmpty());
  // Neither a program for web pages nor the built-in browser.
  QTemporaryDir noBrowser;
  // With the browser library folder set to an empty temporary folder and urlOpens set to false,
  // neither the built-in browser nor an outside program can open the guide.
  SetBrowserLibraryFolder(noBrowser.path());
  seams.urlOpens = false;
  Action(nav->showInput(), "mnuOnline")->trigger();
  ASSERT_EQ(seams.openedUrls.size(), 1u);
  const QString path = seams.openedUrls[0].toLocalFile();
  ASSERT_TRUE(QFile::exists(path));
  ASSERT_EQ(seams.messages.size(), 1u);
  // The message must end with the guide's path on its own line, so the user can find the file by
  // hand.
  EXPECT_EQ(seams.messages[0].text, GuideNotOpenedMessage(path));
  EXPECT_TRUE(seams.messages[0].text.endsWith(QLatin1Char('\n') + path));
  EXPECT_EQ(seams.messages[0].icon, ui::Icon::Information);

  seams.messages.clear();
  seams.urlOpens = true;
  Action(nav->inputWindow(), "mnuOnline")->trigger();
  EXPECT_TRUE(seams.messages.empty()) << "no message when the guide opens";
  // Restores the browser folder that the other tests in this program rely on.
  SetBrowserLibraryFolder(QStringLiteral(QUILLORA_BROWSER_MODULE_DIR));
}

TEST_F(MenuTest, AboutBoxIsModalWithItsTextsAndLink) {
  for (QMainWindow* w : BothWindows()) {
    SCOPED_TRACE(w->objectName().toStdString());
    seams.openedUrls.clear();
    bool seen = false;
    // The about box runs modally, so trigger() does not return until the box closes. The
    // zero-delay timer fires inside that modal loop, inspects the box and closes it.
    QTimer::singleShot(0, [&] {
      auto* about = qobject_cast<AboutBox*>(QApplication::activeModalWidget());
      // An ASSERT inside a lambda only returns from the lambda; seen tells the test body whether
      // the checks ran.
      ASSERT_NE(about, nullptr);
      seen = true;
      EXPECT_TRUE(about->isModal());
      EXPECT_EQ(about->windowTitle(), "Quillora v1.10");
      EXPECT_EQ(about->Label2->text(), "Quillora v1.10");
      EXPECT_EQ(about->Label1->text(),
                "Quillora shows your major life themes in life. The life themes show the areas or fields in which you "
                "are interested in and will succeed. It also shows your ambitions and goals in life. It shows your "
                "true purpose in this lifetime.");
      EXPECT_EQ(about->cmdOK->text(), "OK");
      // The icon is compared only by whether it loaded: it must be missing exactly when the
      // resource picture is.
      EXPECT_EQ(about->picIcon->pixmap().isNull(),
                ui::ResourcePicture(":/pictures/quillora.svg", QSize(8, 8), 1).isNull());
      // The home page link is clicked before OK, so exactly one opened address is expected
      // afterwards.
      QTest::mouseClick(about->lblHomePage, Qt::LeftButton);
      QTest::mouseClick(about->cmdOK, Qt::LeftButton);
    });
    Action(w, "mnuAbout")->trigger();
    EXPECT_TRUE(seen);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "OK closes the box";
    ASSERT_EQ(seams.openedUrls.size(), 1u);
    EXPECT_EQ(seams.openedUrls[0], kHome);
    EXPECT_TRUE(w->isVisible());
  }
  EXPECT_EQ(ends, 0);
}

// Interactive GPL programs show the licence notice; "License" shows the
// whole licence, in one window however often it is pressed.
TEST_F(MenuTest, AboutBoxShowsTheLicenceAndItsText) {
  AboutBox about(nav->showInput());
  about.show();
  EXPECT_TRUE(about.lblLicense->text().contains(
      "GNU General Public License, version 3 or (at your option) any later version"));
  EXPECT_TRUE(about.lblLicense->text().contains("ABSOLUTELY NO WARRANTY"));
  EXPECT_TRUE(about.lblCredits->text().contains("Swiss Ephemeris"));
  EXPECT_EQ(about.cmdLicense->text(), "License");

  QTest::mouseClick(about.cmdLicense, Qt::LeftButton);
  // Pressed twice: the second press must reuse the licence window rather than open another one.
  QTest::mouseClick(about.cmdLicense, Qt::LeftButton);
  const QList<QDialog*> windows = about.findChildren<QDialog*>("frmLicense");
  ASSERT_EQ(windows.size(), 1);
  QDialog* license = windows.front();
  EXPECT_TRUE(license->isVisible());
  auto* text = license->findChild<QPlainTextEdit*>("txtLicense");
  ASSERT_NE(text, nullptr);
  QFile shipped(QStringLiteral(QUILLORA_FIXTURES_DIR "/../../LICENSE"));
  ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
  // Trimmed on both sides, because blank lines around the text may differ between the shipped file
  // and the text box.
  EXPECT_EQ(text->toPlainText().trimmed(), QString::fromUtf8(shipped.readAll()).trimmed()) << "the GPL as shipped";
  EXPECT_TRUE(text->isReadOnly());

  // Closing the licence window must leave the about box open beneath it.
  license->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Close)->click();
  EXPECT_FALSE(license->isVisible());
  EXPECT_TRUE(about.isVisible());
}

// Enter right after the box opens means "OK"; the home page link is only
// reached on purpose, with Tab.
TEST_F(MenuTest, EnterInTheAboutBoxClosesItWithoutOpeningAPage) {
  InputWindow* input = nav->showInput();
  seams.openedUrls.clear();
  bool closedByEnter = false;
  QTimer::singleShot(0, [&] {
    auto* about = qobject_cast<AboutBox*>(QApplication::activeModalWidget());
    ASSERT_NE(about, nullptr);
    // Waits until the box is the active window, so that the key press goes to the widget holding
    // focus inside it.
    EXPECT_TRUE(QTest::qWaitForWindowActive(about));
    if (QWidget* focus = QApplication::focusWidget()) {
      EXPECT_EQ(focus, about->cmdOK) << focus->objectName().toStdString();
      QTest::keyClick(focus, Qt::Key_Return);
    } else {
      ADD_FAILURE() << "nothing in the box has the focus";
    }
    closedByEnter = !about->isVisible();
    // Rejects the box if Enter left it open; otherwise the modal loop would never return and the
    // test would hang.
    if (!closedByEnter) about->reject();
  });
  Action(input, "mnuAbout")->trigger();
  EXPECT_TRUE(closedByEnter);
  EXPECT_TRUE(seams.openedUrls.empty());
}

// Enter and Space open a link label's page, so a keyboard user must see when
// one holds the focus.
TEST_F(MenuTest, LinkLabelInFocusLooksDifferent) {
  // A bare window with a button before the link, so that focus can be moved onto the link and off
  // it again with the Tab reason.
  QWidget window;
  auto* before = new QPushButton(QStringLiteral("Before"), &window);
  auto* link = new ui::LinkLabel(QStringLiteral("Visit our web site"), &window);
  before->move(0, 0);
  link->move(0, 40);
  link->adjustSize();
  window.resize(300, 100);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  before->setFocus(Qt::TabFocusReason);
  // The pictures are compared pixel for pixel. The focused link must differ from the unfocused
  // one, and once focus leaves it must look exactly as before.
  const QImage unfocused = link->grab().toImage();
  link->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(link->hasFocus());
  EXPECT_TRUE(link->grab().toImage() != unfocused) << "no mark while in focus";
  before->setFocus(Qt::TabFocusReason);
  EXPECT_TRUE(link->grab().toImage() == unfocused) << "the mark stays after the focus left";
}

// Every caption and button gets at least the room its text needs.
void ExpectNothingClipped(QWidget* window) {
  // Processes pending events so that laid-out sizes are final before they are measured.
  QTest::qWait(0);
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (!w->isVisible()) continue;
    auto* label = qobject_cast<QLabel*>(w);
    const bool textWidget = (label && !label->wordWrap() && !label->text().isEmpty()) ||
                            qobject_cast<QAbstractButton*>(w);
    if (!textWidget) continue;
    // The trace carries each widget's object name and text, so a failure names the clipped
    // caption.
    SCOPED_TRACE(w->objectName().toStdString() + " " + w->property("text").toString().toStdString());
    EXPECT_GE(w->width(), w->minimumSizeHint().width());
    EXPECT_GE(w->height(), w->minimumSizeHint().height());
  }
}

TEST_F(MenuTest, WindowsGiveEveryTextItsRoom) {
  InputWindow* input = nav->showInput();
  {
    SCOPED_TRACE("frmMain");
    ExpectNothingClipped(input);
  }
  // TypeExample fills the form and runReading opens the reading window, so nav->readingWindow()
  // has one to return.
  TypeExample(input);
  input->runReading();
  ReadingWindow* display = nav->readingWindow();
  ASSERT_NE(display, nullptr);
  for (int tab : {0, 1}) {
    SCOPED_TRACE(tab);
    display->SSTab1->setCurrentIndex(tab);
    ExpectNothingClipped(display);
  }
  {
    // Scoped so that the report window is destroyed before the about box is built.
    ReportWindow report(display->reading(), display);
    report.show();
    SCOPED_TRACE("frmSave");
    ExpectNothingClipped(&report);
  }
  AboutBox about;
  about.show();
  SCOPED_TRACE("frmAbout");
  ExpectNothingClipped(&about);
}

// No window may run off the screen's edges; test_app_gui_small_screen runs
// this on a 683 x 384 screen.
TEST_F(MenuTest, EveryWindowFitsTheScreen) {
  // The available geometry leaves out panels and docks, so each window must fit the usable part of
  // the screen.
  const QSize room = QGuiApplication::primaryScreen()->availableGeometry().size();
  const auto expectFits = [&room](QWidget* w) {
    SCOPED_TRACE(w->objectName().toStdString());
    EXPECT_LE(w->width(), room.width());
    EXPECT_LE(w->height(), room.height());
  };
  InputWindow* input = nav->showInput();
  expectFits(input);
  TypeExample(input);
  input->runReading();
  ReadingWindow* display = nav->readingWindow();
  ASSERT_NE(display, nullptr);
  expectFits(display);
  ReportWindow report(display->reading(), display);
  report.show();
  expectFits(&report);
  AboutBox about(display);
  about.show();
  expectFits(&about);
  // License opens frmLicense as a child dialog of the box, which is then looked up by name.
  about.cmdLicense->click();
  auto* license = about.findChild<QDialog*>("frmLicense");
  ASSERT_NE(license, nullptr);
  expectFits(license);
}

TEST_F(MenuTest, TabFollowsTheFormTopToBottom) {
  InputWindow* w = nav->showInput();
  const std::vector<QWidget*> order = {w->txtName,     w->cboMonth,    w->cboDate,      w->cboYear,
                                       w->cmdCalendar, w->cboHH,       w->cboMM,       w->cboSS,        w->txtMCity,
                                       w->txtMState,   w->txtMCountry, w->cmdFindPlace, w->cmdBrowser,
                                       w->txtLonD,     w->txtLonM,     w->optLongEast,  w->optLongWest,
                                       w->txtLatD,     w->txtLatM,     w->optLatNorth,  w->optLatSouth,
                                       w->cmbTimeZone, w->chkDST,      w->cmdRashi,     w->cmdOpen,
                                       w->Label61};
  // Starts at the name field and walks the focus chain, skipping widgets with NoFocus or not
  // visible in the window, and checks each stop against the expected order.
  QWidget* at = w->txtName;
  for (std::size_t i = 1; i < order.size(); ++i) {
    do at = at->nextInFocusChain();
    while (at->focusPolicy() == Qt::NoFocus || !at->isVisibleTo(w));
    EXPECT_EQ(at, order[i]) << "after " << order[i - 1]->objectName().toStdString() << " comes "
                            << at->objectName().toStdString();
  }
}

TEST_F(MenuTest, DisplayTabEndsWithTheCommandsThenTheForumLink) {
  InputWindow* input = nav->showInput();
  TypeExample(input);
  input->runReading();
  ReadingWindow* d = nav->readingWindow();
  ASSERT_NE(d, nullptr);
  // Index 1 is made current so that its fields are the visible ones in the chain.
  d->SSTab1->setCurrentIndex(1);
  const std::vector<QWidget*> order = {d->txtMoonM, d->txtMidheavenSign, d->txtMidheavenDesc, d->cmdPrint,
                                       d->cmdBack,  d->Label61,          d->SSTab1};
  QWidget* at = order[0];
  for (std::size_t i = 1; i < order.size(); ++i) {
    do at = at->nextInFocusChain();
    while (!(at->focusPolicy() & Qt::TabFocus) || !at->isVisibleTo(d));
    EXPECT_EQ(at, order[i]) << "after " << order[i - 1]->objectName().toStdString() << " comes "
                            << at->objectName().toStdString() << " " << at->metaObject()->className();
  }
}

TEST(Openers, UseTheSeamAndItsOneSetOfAddresses) {
  // This test has no window fixture, so it sets up a FakeSeams of its own to record opened
  // addresses and messages.
  FakeSeams seams;
  OpenHomePage();
  OpenDownloadPage();
  ASSERT_EQ(seams.openedUrls.size(), 2u);
  EXPECT_EQ(seams.openedUrls[0], kHome);
  EXPECT_EQ(seams.openedUrls[1], kDownload);
  seams.urlOpens = false;
  OpenHomePage();  // a browser that fails says nothing
  EXPECT_TRUE(seams.messages.empty());
}

}  // namespace
}  // namespace quillora::testing
