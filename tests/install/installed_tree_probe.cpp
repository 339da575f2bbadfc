// Installed into the test's copy of the install tree, beside the program and
// built from the same libraries: opens a saved reading the way the program
// opens its command-line file, then opens the browser, and reports the
// module file it loaded. Exit status 0 when the reading was shown and the
// module came from the installed tree.
// With --find-place-without-table, run where the place table was taken
// away: Find Place must say so, naming the file, and open no dialog.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <cstdio>
#include <cstring>

#include "app/navigator.h"
#include "gui/browser/coordinate_search.h"
#include "gui/entry/input_window.h"
#include "gui/reading/reading_window.h"
#include "support/fake_seams.h"

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  if (argc != 2) {
    std::fprintf(stderr, "usage: installed_tree_probe FILE.qlr | --find-place-without-table\n");
    return 2;
  }
  // Any message box would be a failure; recorded instead of shown.
  quillora::testing::FakeSeams seams;
  quillora::Navigator navigator;
  if (std::strcmp(argv[1], "--find-place-without-table") == 0) {
    navigator.showInput()->cmdFindPlace->click();
    const QStringList shown = seams.messageTexts();
    std::printf("Find Place: %s\n", qPrintable(shown.join(" | ")));
    const bool said = shown.size() == 1 && seams.messages[0].icon == quillora::ui::Icon::Error &&
                      shown[0].startsWith(QStringLiteral("The place table ")) &&
                      shown[0].contains(QStringLiteral("/share/quillora/places.txt cannot be read"));
    bool noDialog = true;
    for (const QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == QLatin1String("frmFindPlace")) noDialog = false;
    std::fflush(stdout);
    std::_Exit(said && noDialog ? 0 : 1);
  }
  navigator.showInput();
  navigator.activate(QString::fromLocal8Bit(argv[1]));
  int failures = 0;
  if (!seams.messages.empty()) {
    std::fprintf(stderr, "probe: message shown: %s\n", qPrintable(seams.messageTexts().join(" | ")));
    ++failures;
  }
  quillora::ReadingWindow* display = navigator.readingWindow();
  if (!display || !display->isVisible()) {
    std::fprintf(stderr, "probe: the reading was not shown\n");
    ++failures;
  } else {
    std::printf("reading shown: %s\n", qPrintable(display->windowTitle()));
  }

  // The browser, kept off the network.
  const QUrl blank(QStringLiteral("about:blank"));
  quillora::SetBrowserAddresses({blank, blank, blank});
  quillora::InputWindow* input = navigator.showInput();
  input->txtMCity->setText(QStringLiteral("New York"));
  input->txtMState->setText(QStringLiteral("NY"));
  input->txtMCountry->setText(QStringLiteral("USA"));
  QWidget* browser =
      quillora::OpenCoordinateSearch(input->txtMCity, input->txtMState, input->txtMCountry, input, nullptr);
  const QString module = QFileInfo(quillora::BrowserLibraryFile()).canonicalFilePath();
  const QString tree = QFileInfo(QCoreApplication::applicationDirPath() + QStringLiteral("/..")).canonicalFilePath();
  std::printf("browser module: %s\n", qPrintable(module));
  if (!browser || module.isEmpty() || !module.startsWith(tree + QLatin1Char('/'))) {
    std::fprintf(stderr, "probe: the browser module was not loaded from %s\n", qPrintable(tree));
    ++failures;
  }
  // The web engine is not shut down: the probe leaves at once.
  std::fflush(stdout);
  std::_Exit(failures == 0 ? 0 : 1);
}
