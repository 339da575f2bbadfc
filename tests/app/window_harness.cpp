// Times the input window's start and one reading, and saves a picture of
// each window and the report printed to a PDF file.
// Usage: window_harness [folder-for-pictures]
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/navigator.h"
#include "gui/about/about_box.h"
#include "gui/common/program.h"
#include "gui/common/widgets.h"
#include "gui/entry/input_window.h"
#include "gui/reading/reading_window.h"
#include "gui/report/report_window.h"
#include "core/entry/zones.h"
#include "core/reading/reading.h"
#include "support/example_input.h"
#include "support/fake_seams.h"

using namespace quillora;

namespace {

// Waits until the window has been painted once.
void WaitShown(QWidget* w) {
  (void)QTest::qWaitForWindowExposed(w, 5000);
  // Lets queued layout and paint events run after exposure; the wait's result is ignored, so a
  // window not exposed within 5000 ms is still grabbed.
  QCoreApplication::processEvents();
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  // Middle element after sorting: for main's seven timings, v[3], the fourth smallest; for an even
  // count the upper of the two middle values.
  return v[v.size() / 2];
}

void Save(QWidget* w, const QString& folder, const char* name) {
  const QString path = QDir(folder).filePath(QString::fromLatin1(name));
  // grab renders the widget as it now stands; a failed save is only printed, never returned, so
  // the harness carries on.
  std::printf("%s %s (%dx%d)\n", w->grab().save(path) ? "saved" : "FAILED", qPrintable(path), w->width(),
              w->height());
}

// The reading window on both tabs and the report of one reading, saved as
// PREFIX-chart.png, PREFIX-theme.png and PREFIX-report.png.
void SaveReading(Navigator& navigator, const InputForm& form, const QString& folder, const char* prefix) {
  const ReadingOutcome outcome = RunReading(form);
  // The reading is computed without a window first, so an invalid form prints its validation
  // message and saves no pictures for this prefix.
  if (!outcome.reading) {
    std::printf("FAILED %s: %s\n", prefix, std::string(outcome.validation.message).c_str());
    return;
  }
  ReadingWindow* display = navigator.showReading(*outcome.reading);
  WaitShown(display);
  const QByteArray name = QByteArray(prefix);
  Save(display, folder, (name + "-chart.png").constData());
  // Each tab change is followed by processEvents so the chosen tab is laid out and painted before
  // the grab.
  display->SSTab1->setCurrentIndex(1);
  QCoreApplication::processEvents();
  Save(display, folder, (name + "-theme.png").constData());
  // The whole of what the window scrolls through, for screens too small to show it at once.
  if (auto* area = display->findChild<QScrollArea*>(); area && area->widget())
    Save(area->widget(), folder, (name + "-theme-content.png").constData());
  display->SSTab1->setCurrentIndex(2);
  QCoreApplication::processEvents();
  Save(display, folder, (name + "-aspects.png").constData());
  // Taken from count() - 1, so the wheel picture follows whichever tab is last.
  display->SSTab1->setCurrentIndex(display->SSTab1->count() - 1);
  QCoreApplication::processEvents();
  Save(display, folder, (name + "-wheel.png").constData());
  display->SSTab1->setCurrentIndex(0);
  // A local window parented to the display; it is destroyed when this function returns.
  ReportWindow report(display->reading(), display);
  report.show();
  WaitShown(&report);
  Save(&report, folder, (name + "-report.png").constData());
  // The report's aspects section, scrolled into view.
  if (report.RTB->find(QStringLiteral("Aspects"), QTextDocument::FindCaseSensitively)) {
    QScrollBar* bar = report.RTB->verticalScrollBar();
    // find selects the first case-sensitive match; its cursor rectangle's top is its offset in the
    // viewport, so adding it to the scroll value brings the heading to the top.
    bar->setValue(bar->value() + report.RTB->cursorRect().top());
    QTextCursor plain = report.RTB->textCursor();
    // The selection is cleared so the match is not highlighted in the picture.
    plain.clearSelection();
    report.RTB->setTextCursor(plain);
    QCoreApplication::processEvents();
    Save(&report, folder, (name + "-report-aspects.png").constData());
  }
  quillora::testing::FakeSeams printer;
  // The path printed afterwards is the one handed to the FakeSeams; whether the PDF was written is
  // not checked here.
  printer.printToPdf = QDir(folder).filePath(QString::fromLatin1(name + "-printout.pdf"));
  report.cmdPrint->click();
  std::printf("printed %s\n", qPrintable(printer.printToPdf));
}

// The reading window on its first two tabs, saved as NAME-chart.png and NAME-theme.png.
void SaveFirstTabs(ReadingWindow* display, const QString& folder, const QByteArray& name) {
  WaitShown(display);
  // Set to the first tab explicitly, since the window may have been left on another.
  display->SSTab1->setCurrentIndex(0);
  QCoreApplication::processEvents();
  Save(display, folder, (name + "-chart.png").constData());
  display->SSTab1->setCurrentIndex(1);
  QCoreApplication::processEvents();
  Save(display, folder, (name + "-theme.png").constData());
}

// The example birth under another name; set whole, since a form kept from
// the last reading would take typed text after its own.
InputForm ExampleNamed(const char* name) {
  InputForm f = quillora::testing::ExampleForm();
  f.name = name;
  return f;
}

// The first noon from 1 January 1980 on whose fullest house holds exactly four planets.
InputForm FourInOneHouseForm() {
  InputForm f = quillora::testing::ExampleForm();
  // Up to 3650 days from 1 January 1980, about ten years; days whose reading fails are skipped,
  // and a day with five or more in one house does not match. If none matches, f keeps the last day
  // tried and that date is printed.
  for (int day = 0; day < 3650; ++day) {
    const QDate date = QDate(1980, 1, 1).addDays(day);
    f.year = date.year();
    f.month = date.month();
    f.day = date.day();
    f.hour = 12;
    const ReadingOutcome outcome = RunReading(f);
    if (!outcome.reading) continue;
    const auto& counts = outcome.reading->houses.HouseCount;
    if (*std::max_element(counts.begin(), counts.end()) == 4) break;
  }
  std::printf("four planets in one house: %d-%02d-%02d 12:00\n", f.year, f.month, f.day);
  return f;
}

}  // namespace

int main(int argc, char** argv) {
  // Started before QApplication is built, so the start time includes its construction.
  QElapsedTimer sinceStart;
  sinceStart.start();
  QApplication app(argc, argv);
  // Keeps closing windows between runs from asking the application to quit.
  QApplication::setQuitOnLastWindowClosed(false);
  QApplication::setFont(ui::ProgramFont());
  // Ends requested by the windows do nothing, so the harness keeps running.
  SetEndHandler([] {});

  Navigator navigator;
  InputWindow* input = navigator.showInput();
  WaitShown(input);
  // nsecsElapsed divided by 1e6 gives milliseconds with fractions.
  const double startMs = static_cast<double>(sinceStart.nsecsElapsed()) / 1e6;
  std::printf("start to input window shown: %.1f ms (%dx%d)\n", startMs, input->width(), input->height());

  {
    // Find Place's first use maps and indexes the place table.
    (void)quillora::testing::TypeExampleInput(input, "ann example");
    QElapsedTimer t;
    t.start();
    input->cmdFindPlace->click();
    // The dialog is looked up by object name among the input window's children; if it is not
    // there, no time is printed.
    if (auto* find = input->findChild<QDialog*>(QStringLiteral("frmFindPlace"))) {
      WaitShown(find);
      std::printf("first Find Place to dialog shown with its matches: %.1f ms\n",
                  static_cast<double>(t.nsecsElapsed()) / 1e6);
      find->reject();
      // Destroys the rejected dialog now rather than at some later event pass.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }

  std::vector<double> readings;
  for (int run = 0; run < 7; ++run) {
    input = navigator.showInput();
    WaitShown(input);
    // The form is set whole each run, so typed text cannot pile onto the previous run's.
    input->setForm(ExampleNamed("ANN EXAMPLE"));
    QElapsedTimer t;
    t.start();
    input->cmdRashi->click();
    WaitShown(navigator.readingWindow());
    readings.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
    if (run == 0) std::printf("first button press to display shown: %.1f ms\n", readings.back());
    // Back is clicked only in the first six runs, so the seventh reading window stays open for the
    // pictures below.
    if (run < 6) navigator.readingWindow()->cmdBack->click();
    // Windows closed by Back are destroyed before the next run is timed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  std::printf("button press to display shown, median of %zu: %.1f ms\n", readings.size(), Median(readings));

  // Pictures are saved only when a folder is given; mkpath also makes any missing parent folders.
  if (argc > 1) {
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    // The reading window left open by the seventh timing run.
    ReadingWindow* display = navigator.readingWindow();
    Save(display, folder, "frmDisplay-chart.png");
    display->SSTab1->setCurrentIndex(1);
    QCoreApplication::processEvents();
    Save(display, folder, "frmDisplay-theme.png");
    {
      ReportWindow report(display->reading(), display);
      report.show();
      WaitShown(&report);
      Save(&report, folder, "frmSave.png");
      quillora::testing::FakeSeams printer;
      printer.printToPdf = QDir(folder).filePath(QStringLiteral("report.pdf"));
      report.cmdPrint->click();
      std::printf("printed %s\n", qPrintable(printer.printToPdf));
    }
    SaveReading(navigator, DelhiForm(), folder, "delhi1962");
    SaveReading(navigator, FourInOneHouseForm(), folder, "fourhouse");
    // Fetched again after the two SaveReading calls rather than reusing the earlier pointer.
    display = navigator.readingWindow();
    // A reading with a sign-edge mark and the Sun-sign note: 20 March 1950,
    // 12:00 GMT, 0 W 51 30 N, whose classic Sun stands at 00 Ari 00.
    display->cmdBack->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    bool wasClassic = false;
    {
      InputForm edge = quillora::testing::ExampleForm();
      edge.month = 3, edge.day = 20, edge.year = 1950, edge.hour = 12, edge.minute = 0, edge.zonePosition = 29;
      edge.lonDeg = "0", edge.latDeg = "51", edge.latMin = "30";
      edge.city = "London", edge.state = "England", edge.country = "United Kingdom";
      input = navigator.inputWindow();
      input->setForm(edge);
      input->cmdRashi->click();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      display = navigator.readingWindow();
      WaitShown(display);
      // The edge picture is taken on the second tab, then SaveFirstTabs saves both first tabs
      // under the edge1950-sky prefix.
      display->SSTab1->setCurrentIndex(1);
      QCoreApplication::processEvents();
      Save(display, folder, "frmDisplay-edge.png");
      SaveFirstTabs(display, folder, "edge1950-sky");
      // The same birth through the classic formulas, then the choice put back.
      display->cmdBack->click();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      input = navigator.inputWindow();
      // Read before the trigger so the earlier choice can be restored once the classic pictures
      // are saved.
      wasClassic = input->mnuPositionsClassic->isChecked();
      input->mnuPositionsClassic->trigger();
      // The same form is set again, since the form is replaced whole.
      input->setForm(edge);
      input->cmdRashi->click();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      display = navigator.readingWindow();
      SaveFirstTabs(display, folder, "edge1950-classic");
    }
    display->cmdBack->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    input = navigator.inputWindow();
    // The Sky choice is put back only when classic was not already chosen before.
    if (!wasClassic) input->mnuPositionsSky->trigger();
    input->setForm(ExampleNamed("ANN EXAMPLE"));
    WaitShown(input);
    Save(input, folder, "frmMain.png");
    AboutBox about(input);
    about.show();
    WaitShown(&about);
    Save(&about, folder, "frmAbout.png");
    about.cmdLicense->click();
    if (auto* license = about.findChild<QWidget*>(QStringLiteral("frmLicense"))) {
      WaitShown(license);
      Save(license, folder, "frmLicense.png");
    }
  }
  // Returns 0 even when a save printed FAILED; failures show only in the output.
  return 0;
}
