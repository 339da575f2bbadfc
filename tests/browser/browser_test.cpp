// The built-in browser, driven offscreen against a local server: no test
// reaches the internet.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeySequence>
#include <QDeadlineTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QScreen>
#include <QGuiApplication>
#include <functional>
#include <memory>

#include "app/navigator.h"
#include "gui/common/openers.h"
#include "gui/common/ui_seams.h"
#include "core/common/web_pages.h"
#include "gui/browser/coordinate_search.h"
#include "browser/local_web_server.h"
#include "gui/entry/input_window.h"
#include "core/entry/input_validation.h"
#include "support/fake_seams.h"

namespace quillora::testing {
namespace {

// Scans this process's memory map for the web engine library. A map that cannot be opened counts
// as not mapped, so the checks that expect the engine to be loaded fail there.
bool EngineMapped() {
  QFile maps(QStringLiteral("/proc/self/maps"));
  return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6WebEngine");
}

// Read before any test runs: the program must not map the engine to start.
const bool kEngineMappedAtStart = EngineMapped();

constexpr int kEngineMs = 60000;  // the first start of the engine is slow
constexpr int kQuietMs = 700;     // time for a navigation that must not happen

// Polls done every 10 ms and spins the event loop through qWait in between, so page loads, signals
// and server replies keep being processed. done is tested before the deadline, so a condition that
// already holds returns true at once, even with a timeout of 0.
bool WaitUntil(const std::function<bool()>& done, int timeoutMs = kEngineMs) {
  QDeadlineTimer deadline(timeoutMs);
  while (!done()) {
    if (deadline.hasExpired()) return false;
    QTest::qWait(10);
  }
  return true;
}

// Each matching window adds its isVisible() as 0 or 1. A closed window that is still waiting for
// its deferred delete is hidden, so it does not count.
int OpenBrowserWindows() {
  int n = 0;
  for (QWidget* w : QApplication::topLevelWidgets())
    n += w->objectName() == QLatin1String("frmBrowser") && w->isVisible();
  return n;
}

class BrowserTest : public ::testing::Test {
 protected:
  // Runs once for the whole suite. The engine flags have to be in the environment before the
  // engine first starts, and per the first test that happens only when a browser window first
  // opens. Turning off quit-on-last-window-closed keeps the application from quitting when a test
  // closes its browser window.
  static void SetUpTestSuite() {
    QApplication::setQuitOnLastWindowClosed(false);
    // Offscreen there is no GPU to share; software drawing is enough here.
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
  }

  // Each test gets a new Navigator and input window. The three browser addresses are, in order,
  // the search, search home and home pages, all on the local server. Madrid fills the place boxes
  // so that pressing the button passes validation in tests that set no place of their own.
  void SetUp() override {
    ASSERT_TRUE(server.listening());
    SetBrowserAddresses({server.url(QStringLiteral("/search")), server.url(QStringLiteral("/searchhome")),
                         server.url(QStringLiteral("/home"))});
    nav = std::make_unique<Navigator>();
    input = nav->showInput();
    Place(QStringLiteral("Madrid"), QStringLiteral("Madrid"), QStringLiteral("Spain"));
  }

  // The browser is closed before the Navigator is destroyed. Deferred deletes are then flushed, so
  // no window from this test survives into the next one. Restoring the default addresses keeps the
  // global setting from reaching other suites.
  void TearDown() override {
    if (QWidget* b = nav->browserWindow()) b->close();
    nav.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    SetBrowserAddresses(DefaultBrowserAddresses());
  }

  void Place(const QString& city, const QString& state, const QString& country) {
    input->txtMCity->setText(city);
    input->txtMState->setText(state);
    input->txtMCountry->setText(country);
  }

  // The input window's "Click Here To Find Latitude && Longitude".
  QWidget* Press() {
    // The result is null when validation refused the place: no browser window is made (see
    // EmptyPlaceBoxIsReportedAndNoBrowserOpens).
    input->cmdBrowser->click();
    return nav->browserWindow();
  }

  // Opens the browser and waits for the search results page.
  QWidget* OpenToResults() {
    // EXPECT rather than ASSERT here, because gtest's ASSERT cannot return a value. Callers ASSERT
    // on the null that is returned when a step fails.
    QWidget* browser = Press();
    EXPECT_NE(browser, nullptr);
    if (!browser) return nullptr;
    const bool shown = WaitUntil([&] { return browser->windowTitle() == LocalWebServer::titleFor("/search"); });
    EXPECT_TRUE(shown) << "caption: " << browser->windowTitle().toStdString();
    return shown ? browser : nullptr;
  }

  static QComboBox* Addresses(QWidget* browser) { return browser->findChild<QComboBox*>(QStringLiteral("cboAddress")); }
  static QObject* View(QWidget* browser) { return browser->findChild<QObject*>(QStringLiteral("brwWebBrowser")); }
  // Reads the view's "url" through Qt's property system, so only a QObject pointer to the view is
  // needed.
  static QUrl Location(QWidget* browser) { return View(browser)->property("url").toUrl(); }

  static QStringList Entries(QWidget* browser) {
    QStringList out;
    for (int i = 0; i < Addresses(browser)->count(); ++i) out << Addresses(browser)->itemText(i);
    return out;
  }

  // Types into the address box and presses Enter.
  static void TypeAddress(QWidget* browser, const QString& text) {
    // Select-all and delete first, so the typed text replaces the shown address instead of being
    // added to it. Return then submits it.
    QLineEdit* edit = Addresses(browser)->lineEdit();
    edit->selectAll();
    edit->del();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
  }

  // Both have to match. The path can change before the page has loaded, and the caption shows the
  // server's title only after the load.
  bool WaitForPage(QWidget* browser, const QString& path) {
    return WaitUntil([&] {
      return Location(browser).path() == path && browser->windowTitle() == LocalWebServer::titleFor(path);
    });
  }

  // Records the messages shown and the addresses opened outside the program, and lets a test set
  // whether such an opening succeeds (urlOpens); the tests read these fields.
  FakeSeams seams;
  LocalWebServer server;
  std::unique_ptr<Navigator> nav;
  InputWindow* input = nullptr;
};

TEST_F(BrowserTest, EngineIsLoadedOnlyWhenTheBrowserFirstOpens) {
  // This value was read during static initialisation, before main, so false means nothing had
  // loaded the engine before the button was pressed.
  EXPECT_FALSE(kEngineMappedAtStart);
  ASSERT_NE(Press(), nullptr);
  EXPECT_TRUE(BrowserLibraryLoaded());
  EXPECT_TRUE(EngineMapped());
}

TEST_F(BrowserTest, EmptyPlaceBoxIsReportedAndNoBrowserOpens) {
  const struct {
    const char* name;
    QString city, state, country;
    std::string_view message;
    // A pointer-to-member names which box should end up with focus; it is applied to the window as
    // input->*c.box.
    QLineEdit* InputWindow::*box;
  } cases[] = {
      {"no city, the rest filled", "", "Madrid", "Spain", messages::kEnterCity, &InputWindow::txtMCity},
      {"city of spaces only", "   ", "Madrid", "Spain", messages::kEnterCity, &InputWindow::txtMCity},
      {"nothing typed: the city comes first", "", "", "", messages::kEnterCity, &InputWindow::txtMCity},
      {"no state", "Madrid", "", "Spain", messages::kEnterState, &InputWindow::txtMState},
      {"no state nor country: the state comes first", "Madrid", "", "", messages::kEnterState, &InputWindow::txtMState},
      {"no country", "Madrid", "Madrid", "", messages::kEnterCountry, &InputWindow::txtMCountry},
  };
  // The window is activated so that focusWidget() reports where focus went. Focus is parked on
  // txtName before each case, so finding it on the expected box shows that the validation moved it
  // there. The cases with several empty boxes fix the order of the checks: city, then state, then
  // country.
  input->activateWindow();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    seams.messages.clear();
    input->txtName->setFocus();
    Place(c.city, c.state, c.country);
    EXPECT_EQ(Press(), nullptr);
    ASSERT_EQ(seams.messages.size(), 1u);
    EXPECT_EQ(seams.messages[0].text, QString::fromUtf8(c.message));
    EXPECT_EQ(seams.messages[0].icon, ui::Icon::Information);
    EXPECT_EQ(input->focusWidget(), input->*c.box);
    EXPECT_EQ(nav->browserWindow(), nullptr);
    EXPECT_EQ(OpenBrowserWindows(), 0);
  }
  // Across all the cases, no request may reach the server.
  EXPECT_TRUE(server.requests.empty());
}

TEST_F(BrowserTest, CloseKeyClosesTheBrowser) {
  QWidget* browser = OpenToResults();
  ASSERT_NE(browser, nullptr);
  auto* close = browser->findChild<QAction*>(QStringLiteral("actClose"));
  ASSERT_NE(close, nullptr);
  // The platform's standard Close binding. The non-empty check matters, because an empty binding
  // list would compare equal to an action that has no shortcut at all.
  EXPECT_EQ(close->shortcuts(), QKeySequence::keyBindings(QKeySequence::Close));
  EXPECT_FALSE(close->shortcuts().isEmpty());
  close->trigger();
  // Either outcome counts as closed: the Navigator has let go of the window, or the window is
  // hidden.
  EXPECT_TRUE(WaitUntil([&] { return nav->browserWindow() == nullptr || !nav->browserWindow()->isVisible(); }));
}

// F1 with no program set up to show web pages: the built-in browser shows
// the guide, and no message is needed.
TEST_F(BrowserTest, HelpOpensInTheBuiltInBrowserWhenNothingElseDoes) {
  if (quillora::GuideFile().isEmpty()) GTEST_SKIP() << "a build without the guide";
  // The seam reports that no outside program opened the address, so the built-in browser has to
  // show the guide itself.
  seams.urlOpens = false;
  input->findChild<QAction*>(QStringLiteral("mnuOnline"))->trigger();
  EXPECT_TRUE(seams.messages.empty()) << seams.messageTexts().join('|').toStdString();
  ASSERT_EQ(seams.openedUrls.size(), 1u);
  QWidget* browser = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == QLatin1String("frmBrowser") && w->isVisible()) browser = w;
  ASSERT_NE(browser, nullptr);
  EXPECT_TRUE(WaitUntil([&] { return browser->windowTitle().contains(QStringLiteral("User Guide")); }))
      << browser->windowTitle().toStdString();
  // The page shown must be the same address that was first offered for opening outside the
  // program.
  EXPECT_EQ(Location(browser), seams.openedUrls[0]);
  browser->close();
}

TEST_F(BrowserTest, ComesBackWhereItWas) {
  QWidget* first = OpenToResults();
  ASSERT_NE(first, nullptr);
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  // Placed 30 and 40 pixels inside the available area at 640×480, so the window fits on the screen
  // and the window manager has no reason to move it.
  const QRect place(screen.topLeft() + QPoint(30, 40), QSize(640, 480));
  first->setGeometry(place);
  first->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // The second window is a new widget, because the first was deleted by the flush above. A
  // matching geometry therefore shows that the place was remembered between windows.
  QWidget* second = OpenToResults();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->geometry(), place);
}

TEST_F(BrowserTest, SearchSubmitsThePlaceOnceWithTheFormFields) {
  QWidget* browser = OpenToResults();
  ASSERT_NE(browser, nullptr);
  // The wait gives a second, unwanted submission time to arrive before the count is checked.
  QTest::qWait(kQuietMs);
  ASSERT_EQ(server.count("/search"), 1) << "exactly one submission";
  const LocalWebServer::Request& sent = server.requests.back();
  const std::pair<const char*, QString> expected[] = {
      {"q", QStringLiteral("Latitude Longitude Madrid Madrid Spain")},
      {"sa", QStringLiteral("Search")},
      {"client", QString::fromUtf8(web::kSearchClient)},
      {"forid", QStringLiteral("1")},
      {"ie", QStringLiteral("ISO-8859-1")},
      {"oe", QStringLiteral("ISO-8859-1")},
      {"cof", QString::fromUtf8(web::kSearchLayout)},
      {"hl", QStringLiteral("en")},
  };
  for (const auto& [field, value] : expected) {
    SCOPED_TRACE(field);
    // Comparing with a one-element list fails both when the field is missing and when it was sent
    // twice. The size check below also catches extra fields.
    EXPECT_EQ(sent.values(QString::fromLatin1(field)), QStringList{value}) << sent.rawQuery.toStdString();
  }
  EXPECT_EQ(sent.fields.size(), std::size(expected)) << sent.rawQuery.toStdString();
  EXPECT_TRUE(browser->property("SearchSubmitted").toBool());
  EXPECT_EQ(Location(browser), server.url("/search?" + sent.rawQuery));
  EXPECT_EQ(Entries(browser), QStringList{Location(browser).toString()});
  // After the search, the address list holds exactly one entry, the results address, and it is the
  // one shown.
  EXPECT_EQ(Addresses(browser)->currentText(), Location(browser).toString());
}

TEST_F(BrowserTest, PlaceTextsReachTheServiceExactlyAsTyped) {
  // Quotes, '&', '+' and letters beyond ASCII must survive the page and the form.
  Place(QStringLiteral("St. John's"), QStringLiteral("N+L \"East\""), QStringLiteral("Canada & Zürich <b>"));
  ASSERT_NE(OpenToResults(), nullptr);
  ASSERT_EQ(server.count("/search"), 1);
  EXPECT_EQ(server.requests.back().values("q"),
            QStringList{QStringLiteral("Latitude Longitude St. John's N+L \"East\" Canada & Zürich <b>")});
}

TEST_F(BrowserTest, OpeningAgainReplacesTheWindowAndSearchesTheCurrentPlace) {
  // QPointer turns null when the first window is deleted, which shows it was replaced rather than
  // kept hidden.
  QPointer<QWidget> first = OpenToResults();
  ASSERT_NE(first, nullptr);
  Place(QStringLiteral("Sevilla"), QStringLiteral("Andalucia"), QStringLiteral("Spain"));
  QWidget* second = OpenToResults();
  ASSERT_NE(second, nullptr);
  // Flushing deferred deletes first lets a deleteLater on the old window take effect before the
  // check.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(first.isNull());
  EXPECT_EQ(nav->browserWindow(), second);
  EXPECT_EQ(OpenBrowserWindows(), 1);
  ASSERT_EQ(server.count("/search"), 2);
  EXPECT_EQ(server.requests.back().values("q"), QStringList{QStringLiteral("Latitude Longitude Sevilla Andalucia Spain")});
}

TEST_F(BrowserTest, EnterOpensTheTypedAddressAndTheListKeepsEachAddressOnceNewestFirst) {
  QWidget* browser = OpenToResults();
  ASSERT_NE(browser, nullptr);
  const QString results = Location(browser).toString();
  const QString a = server.url("/a").toString(), ab = server.url("/ab").toString(), b = server.url("/b").toString();
  const struct {
    QString typed;
    const char* path;
    QStringList list;  // afterwards, top first
  } visits[] = {
      {server.hostAndPort() + "/ab", "/ab", {ab, results}},  // no scheme: a web host
      {b, "/b", {b, ab, results}},
      {a, "/a", {a, b, ab, results}},  // a prefix of a listed address stays as typed
      {b, "/b", {b, a, ab, results}},  // listed already: moves to the top
  };
  for (const auto& visit : visits) {
    SCOPED_TRACE(visit.typed.toStdString());
    TypeAddress(browser, visit.typed);
    ASSERT_TRUE(WaitForPage(browser, QString::fromLatin1(visit.path))) << Location(browser).toString().toStdString();
    EXPECT_EQ(Entries(browser), visit.list);
    EXPECT_EQ(Addresses(browser)->currentIndex(), 0);
  }
  EXPECT_EQ(server.count("/b"), 2);
  EXPECT_EQ(server.count("/ab"), 1);
}

TEST_F(BrowserTest, ChoosingAnEntryNavigatesExceptWhileTheWindowRewritesTheList) {
  QWidget* browser = OpenToResults();
  ASSERT_NE(browser, nullptr);
  TypeAddress(browser, server.url("/a").toString());
  ASSERT_TRUE(WaitForPage(browser, "/a"));
  QComboBox* list = Addresses(browser);

  // A choice that arrives while the window moves "/b" to the top of the list.
  int choicesDuringRewrite = 0;
  // Runs only while the window reports AddressListUpdating, and sends a choice of "/a" from inside
  // that rewrite. The window must ignore such a choice: "/a" keeps its single fetch and the page
  // stays on "/b".
  const QMetaObject::Connection hook = QObject::connect(list, &QComboBox::currentIndexChanged, list, [&] {
    if (!browser->property("AddressListUpdating").toBool()) return;
    ++choicesDuringRewrite;
    emit list->activated(list->findText(server.url("/a").toString()));
  });
  TypeAddress(browser, server.url("/b").toString());
  ASSERT_TRUE(WaitForPage(browser, "/b"));
  QObject::disconnect(hook);
  QTest::qWait(kQuietMs);
  EXPECT_GT(choicesDuringRewrite, 0);
  EXPECT_EQ(server.count("/a"), 1);
  EXPECT_EQ(Location(browser).path(), QStringLiteral("/b"));

  // The same choice made by the user loads the entry.
  emit list->activated(list->findText(server.url("/a").toString()));
  ASSERT_TRUE(WaitForPage(browser, "/a"));
  EXPECT_EQ(server.count("/a"), 2);
}

TEST_F(BrowserTest, CaptionStartsAsTheProgramsThenWorkingWhileLoadingThenThePageTitle) {
  QWidget* browser = Press();
  ASSERT_NE(browser, nullptr);
  // Before any page has loaded, the caption is the program's name and version.
  EXPECT_EQ(browser->windowTitle(), QStringLiteral("Quillora v1.10"));
  ASSERT_TRUE(WaitUntil([&] { return browser->windowTitle() == LocalWebServer::titleFor("/search"); }));
  TypeAddress(browser, server.url("/slow/page").toString());
  // /slow/ holds the reply, so the page stays loading. The 100 ms wait gives the caption time to
  // change before it is checked.
  ASSERT_TRUE(WaitUntil([&] { return server.count("/slow/page") == 1; }));
  QTest::qWait(100);
  EXPECT_EQ(browser->windowTitle(), QStringLiteral("Working..."));
  server.release();
  EXPECT_TRUE(WaitForPage(browser, "/slow/page")) << browser->windowTitle().toStdString();
}

TEST_F(BrowserTest, CaptionKeepsTheProgramsNameWhileTheWindowSendsItsOwnSearch) {
  SetBrowserAddresses({server.url(QStringLiteral("/slow/search")), server.url(QStringLiteral("/searchhome")),
                       server.url(QStringLiteral("/home"))});
  QWidget* browser = Press();
  ASSERT_NE(browser, nullptr);
  // Here the search itself is held. While the window submits its own search, the caption must not
  // turn to "Working...".
  ASSERT_TRUE(WaitUntil([&] { return server.count("/slow/search") == 1; }));
  QTest::qWait(100);
  EXPECT_EQ(browser->windowTitle().toStdString(), "Quillora v1.10");
  server.release();
  EXPECT_TRUE(WaitForPage(browser, "/slow/search")) << browser->windowTitle().toStdString();
}

TEST_F(BrowserTest, AddressesThatAreNotWebPagesAreRefused) {
  QWidget* browser = OpenToResults();
  ASSERT_NE(browser, nullptr);
  const QUrl results = Location(browser);
  const QStringList before = Entries(browser);
  // The spy is connected by signal name, on the view found by object name. Any load that starts,
  // even a failed one, is counted.
  QSignalSpy loads(View(browser), SIGNAL(loadStarted()));
  for (const char* address :
       {"file:///etc/passwd", "javascript:alert(1)", "data:text/html,<b>hello</b>", "ftp://127.0.0.1/", "about:config"}) {
    SCOPED_TRACE(address);
    TypeAddress(browser, QString::fromLatin1(address));
    EXPECT_FALSE(browser->findChild<QStatusBar*>()->currentMessage().isEmpty());
    QTest::qWait(kQuietMs / 2);
    EXPECT_EQ(loads.count(), 0);
    EXPECT_EQ(Location(browser), results);
  }
  EXPECT_EQ(Entries(browser), before);
  EXPECT_EQ(server.requests.size(), 1u);
}

TEST_F(BrowserTest, ToolbarButtonsAndTheLinkLabel) {
  QWidget* browser = OpenToResults();
  ASSERT_NE(browser, nullptr);
  TypeAddress(browser, server.url("/a").toString());
  ASSERT_TRUE(WaitForPage(browser, "/a"));
  TypeAddress(browser, server.url("/b").toString());
  ASSERT_TRUE(WaitForPage(browser, "/b"));
  const struct {
    const char* key;
    const char* path;  // where the button leads
  } steps[] = {{"Back", "/a"},    {"Back", "/search"},   {"Forward", "/a"},   {"Home", "/home"},
               {"Search", "/searchhome"}, {"Back", "/home"}, {"Refresh", "/home"}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.key);
    const int asked = static_cast<int>(server.requests.size());
    auto* button = browser->findChild<QAction*>(QString::fromLatin1(step.key));
    ASSERT_NE(button, nullptr);
    button->trigger();
    EXPECT_TRUE(WaitForPage(browser, QString::fromLatin1(step.path))) << Location(browser).toString().toStdString();
    if (std::string_view(step.key) == "Refresh") {
      // A refresh does not change the path or the title, so a new request reaching the server is
      // the only sign that it happened.
      EXPECT_TRUE(WaitUntil([&] { return static_cast<int>(server.requests.size()) > asked; }));
    }
  }

  TypeAddress(browser, server.url("/slow/stopped").toString());
  ASSERT_TRUE(WaitUntil([&] { return browser->windowTitle() == QLatin1String("Working..."); }));
  browser->findChild<QAction*>(QStringLiteral("Stop"))->trigger();
  // Checked at once with no wait: Stop must end the "Working..." caption as soon as it is
  // triggered. The held socket is released afterwards, so nothing is left waiting.
  EXPECT_NE(browser->windowTitle(), QStringLiteral("Working..."));
  server.release();

  auto* label = browser->findChild<QLabel*>(QStringLiteral("Label61"));
  ASSERT_NE(label, nullptr);
  // The label's "home" link must open the fixed home page outside the program, not the local
  // server's /home.
  emit label->linkActivated(QStringLiteral("home"));
  ASSERT_EQ(seams.openedUrls.size(), 1u);
  EXPECT_EQ(seams.openedUrls[0], QUrl(QString::fromUtf8(web::kHomePage)));
}

}  // namespace
}  // namespace quillora::testing
