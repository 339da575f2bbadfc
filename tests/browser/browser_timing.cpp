// Not a test: times the input window's start-up with and without the browser
// ever opened, and the button press to the search results shown, against a
// local server; with --picture PREFIX it also saves the browser window
// showing the embedded search form and the results (PREFIX-form.png, PREFIX-results.png).
//
//   browser_timing [--runs N] [--picture PREFIX]
//
// Each start-up is a fresh process of this program, so the figures include
// loading the program's libraries.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

#include "app/navigator.h"
#include "gui/browser/coordinate_search.h"
#include "browser/local_web_server.h"
#include "gui/entry/input_window.h"

namespace {

using quillora::testing::LocalWebServer;

// Same check as in the tests: does this process's memory map name the web engine library?
bool EngineMapped() {
  QFile maps(QStringLiteral("/proc/self/maps"));
  return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6WebEngine");
}

// Milliseconds since this process was started by the kernel.
double MsSinceProcessStart() {
  // Field 22 of /proc/self/stat is the start time in clock ticks since boot. The first number in
  // /proc/uptime is the seconds since boot. The split starts after the last ')', because the
  // command name can itself hold spaces or parentheses; the text there begins at field 3, so index
  // 19 is field 22. Example: 1000 ticks at 100 ticks a second is 10 s; with an uptime of 12.5 s
  // the result is 2500 ms. If either file cannot be opened, the result is -1.
  QFile stat(QStringLiteral("/proc/self/stat"));
  QFile uptime(QStringLiteral("/proc/uptime"));
  if (!stat.open(QIODevice::ReadOnly) || !uptime.open(QIODevice::ReadOnly)) return -1;
  const QByteArray line = stat.readAll();
  const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
  const double startTicks = fields.value(19).toDouble();  // field 22 of the whole line
  const double nowSeconds = uptime.readAll().split(' ').value(0).toDouble();
  return (nowSeconds - startTicks / static_cast<double>(sysconf(_SC_CLK_TCK))) * 1000.0;
}

bool WaitForTitle(QWidget* window, const QString& title, int timeoutMs) {
  QElapsedTimer clock;
  clock.start();
  // Polls every millisecond, for finer timing than the tests' 10 ms.
  while (window->windowTitle() != title) {
    if (clock.elapsed() > timeoutMs) return false;
    QTest::qWait(1);
  }
  return true;
}

// One child run: start-up, then optionally the browser; prints one line of figures.
int ChildRun(bool openBrowser, const QString& picture) {
  // The clock starts before QApplication is built, so startup_ms includes building it. Exit codes:
  // 2 if the input window is never shown, 3 if no browser window or results title appears within
  // 60 s. The parent stops on any non-zero code.
  QElapsedTimer sinceMain;
  sinceMain.start();
  int argc = 1;
  char name[] = "browser_timing";
  char* argv[] = {name, nullptr};
  QApplication app(argc, argv);
  quillora::SetBrowserLibraryFolder(QStringLiteral(QUILLORA_BROWSER_MODULE_DIR));
  QApplication::setQuitOnLastWindowClosed(false);
  quillora::Navigator navigator;
  quillora::InputWindow* input = navigator.showInput();
  if (!QTest::qWaitForWindowExposed(input)) return 2;
  QApplication::processEvents();
  const double startupMs = sinceMain.nsecsElapsed() / 1e6;
  const double startupFromExecMs = MsSinceProcessStart();
  const bool mappedAtStart = EngineMapped();
  std::printf("startup_ms=%.1f startup_from_exec_ms=%.0f engine_mapped_at_start=%d", startupMs, startupFromExecMs,
              mappedAtStart);
  if (openBrowser) {
    LocalWebServer server;
    quillora::SetBrowserAddresses({server.url(QStringLiteral("/search")), server.url(QStringLiteral("/searchhome")),
                                   server.url(QStringLiteral("/home"))});
    input->txtMCity->setText(QStringLiteral("Madrid"));
    input->txtMState->setText(QStringLiteral("Madrid"));
    input->txtMCountry->setText(QStringLiteral("Spain"));
    const QString results = LocalWebServer::titleFor(QStringLiteral("/search"));
    // Two presses in one process. The first includes loading the engine; the second replaces the
    // window with the engine already loaded.
    for (const char* which : {"first", "second"}) {
      QElapsedTimer clock;
      clock.start();
      input->cmdBrowser->click();
      QWidget* browser = navigator.browserWindow();
      if (!browser || !WaitForTitle(browser, results, 60000)) return 3;
      std::printf(" %s_search_ms=%.1f", which, clock.nsecsElapsed() / 1e6);
    }
    std::printf(" engine_mapped_after=%d", EngineMapped());
    // The results are captured first. The search address is then switched to a held /slow/ path,
    // so the window still shows the form it submits. The grab happens 500 ms after the request
    // arrives, or after 60 s if it never does, and release() then answers the held socket.
    if (!picture.isEmpty()) {
      QTest::qWait(500);  // let the page's first frame reach the window
      navigator.browserWindow()->grab().save(picture + QStringLiteral("-results.png"));
      // The embedded form, held on screen by a server that does not answer yet.
      quillora::SetBrowserAddresses({server.url(QStringLiteral("/slow/search")), server.url(QStringLiteral("/searchhome")),
                                     server.url(QStringLiteral("/home"))});
      input->cmdBrowser->click();
      QElapsedTimer clock;
      clock.start();
      while (server.count(QStringLiteral("/slow/search")) == 0 && clock.elapsed() < 60000) QTest::qWait(5);
      QTest::qWait(500);
      navigator.browserWindow()->grab().save(picture + QStringLiteral("-form.png"));
      server.release();
    }
  }
  std::printf("\n");
  std::fflush(stdout);
  // Pages go before the engine does.
  if (QWidget* browser = navigator.browserWindow()) browser->close();
  // Flushes the close's deferred delete while the Navigator and QApplication still exist, before
  // both are destroyed on return.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return 0;
}

// Takes a copy, so sorting does not reorder the caller's figures. An even count gives the upper
// middle value: with four values, index 2. Empty gives 0.
double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// The match is on key followed by '=', so looking up "startup_ms" cannot match
// "startup_from_exec_ms=…". A missing key gives -1.
double Figure(const QString& line, const QString& key) {
  for (const QString& part : line.split(QLatin1Char(' ')))
    if (part.startsWith(key + QLatin1Char('='))) return part.mid(key.size() + 1).toDouble();
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  QStringList args;
  for (int i = 1; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
  // In child mode the arguments are: "--child", then "browser" or anything else, then an optional
  // picture prefix.
  if (args.value(0) == QLatin1String("--child")) return ChildRun(args.value(1) == QLatin1String("browser"), args.value(2));

  int runs = 5;
  QString picture;
  for (int i = 0; i < args.size(); ++i) {
    // A flag with no value after it leaves runs at 0, or the picture prefix empty.
    if (args[i] == QLatin1String("--runs")) runs = args.value(++i).toInt();
    if (args[i] == QLatin1String("--picture")) picture = args.value(++i);
  }
  std::vector<double> without, with, withExec, withoutExec, firstSearch, secondSearch;
  for (int r = 0; r < runs; ++r) {
    // Each run starts a fresh copy of this program, first without the browser and then with it.
    // Only the last run is given the picture prefix.
    for (const bool browser : {false, true}) {
      QProcess child;
      child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
      child.start(QString::fromLocal8Bit(argv[0]),
                  {QStringLiteral("--child"), QLatin1String(browser ? "browser" : "none"),
                   r == runs - 1 ? picture : QString()});
      // Each child gets up to 120 s. Its stderr goes straight to this console, while stdout is
      // captured to read its one line of figures. A child that fails ends the whole program with
      // 1.
      child.waitForFinished(120000);
      const QString line = QString::fromLocal8Bit(child.readAllStandardOutput()).trimmed();
      std::printf("%s run %d: %s\n", browser ? "with browser   " : "without browser", r + 1, qPrintable(line));
      if (child.exitCode() != 0) return 1;
      (browser ? with : without).push_back(Figure(line, QStringLiteral("startup_ms")));
      (browser ? withExec : withoutExec).push_back(Figure(line, QStringLiteral("startup_from_exec_ms")));
      if (browser) {
        firstSearch.push_back(Figure(line, QStringLiteral("first_search_ms")));
        secondSearch.push_back(Figure(line, QStringLiteral("second_search_ms")));
      }
    }
  }
  std::printf("median start-up, input window shown: without browser %.1f ms (%.0f ms from exec), "
              "with browser later opened %.1f ms (%.0f ms from exec)\n",
              Median(without), Median(withoutExec), Median(with), Median(withExec));
  std::printf("median button press to search results: first opening %.1f ms, second opening %.1f ms\n",
              Median(firstSearch), Median(secondSearch));
  return 0;
}
