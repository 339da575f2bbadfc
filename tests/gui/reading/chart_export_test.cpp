// The charts leaving the reading window: the wheel's tab, File -> "Export
// Chart..." for the chart on show, and the chart on the printout's first page.
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QStyleFactory>
#include <QSvgRenderer>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QPushButton>
#include <QTimer>

#include "core/entry/signs.h"
#include "core/reading/reading.h"
#include "core/wheel/wheel_layout.h"
#include "gui/reading/sign_chart_view.h"
#include "gui/report/report_output.h"
#include "gui/report/report_window.h"
#include "gui/wheel/wheel_view.h"
#include "support/sample_form.h"
#include "support/window_fixture.h"

namespace quillora::testing {
namespace {

// The fixture drives the windows through the seams inherited from WindowTest: queued save paths,
// numbers and print targets, plus the recorded messages and dialogs. Each test writes into its own
// temporary folder, which QTemporaryDir removes when the fixture is destroyed.
class ChartExportTest : public WindowTest {
 protected:
  ReadingWindow* ShowDelhi() {
    const ReadingOutcome outcome = RunReading(DelhiForm());
    EXPECT_TRUE(outcome.reading.has_value());
    return nav->showReading(*outcome.reading);
  }
  // Returns the index of the tab whose page contains the given widget, or -1 when no page does.
  static int TabOf(ReadingWindow* w, QWidget* page) {
    for (int i = 0; i < w->SSTab1->count(); ++i)
      if (w->SSTab1->widget(i)->isAncestorOf(page)) return i;
    return -1;
  }
  QTemporaryDir dir;
};

// How many pixels are coloured: the wheel's aspect lines are red and blue,
// the square chart is black on white.
int ColouredPixels(const QImage& image) {
  // The saturation is on Qt's 0 to 255 scale. Black, white and greys have a saturation of 0, so a
  // chart drawn only in those colours counts 0, while coloured lines count.
  int coloured = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) coloured += QColor(image.pixel(x, y)).hsvSaturation() > 100;
  return coloured;
}

TEST_F(ChartExportTest, TheWheelHasItsTabAndDrawsTheReading) {
  ReadingWindow* w = ShowDelhi();
  auto* wheel = w->findChild<ui::WheelView*>();
  ASSERT_NE(wheel, nullptr);
  EXPECT_GE(TabOf(w, wheel), 0);
  EXPECT_EQ(w->SSTab1->tabText(TabOf(w, wheel)), "Wheel");
  ASSERT_TRUE(wheel->layout().ok);
  EXPECT_DOUBLE_EQ(wheel->layout().ascendantDeg, w->reading().chart.longitudeDeg[kAscendantIndex]);
}

// The ending of the file name alone chooses SVG or PNG, and "square.PNG" shows that the ending is
// matched without regard to case. Whichever tab is current decides between the wheel and the
// square chart.
TEST_F(ChartExportTest, ExportsTheChartOnShowInTheFormatItsNameAsks) {
  ReadingWindow* w = ShowDelhi();
  auto* wheel = w->findChild<ui::WheelView*>();
  ASSERT_NE(wheel, nullptr);
  struct Case {
    const char* name;
    const char* file;
    bool wheelOnShow;
    std::optional<int> side;  // asked for a PNG only
  };
  const Case cases[] = {
      {"wheel as SVG", "wheel.svg", true, std::nullopt},
      {"wheel as PNG, 300 px chosen", "wheel.png", true, 300},
      {"square chart as PNG", "square.PNG", false, 400},
      {"square chart as SVG", "square.svg", false, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    w->SSTab1->setCurrentIndex(c.wheelOnShow ? TabOf(w, wheel) : TabOf(w, w->chart()));
    const QString path = dir.filePath(QString::fromLatin1(c.file));
    // Each queued path answers the next save dialog. A queued number answers the prompt for the
    // picture's side.
    seams.savePaths.push_back(path);
    if (c.side) seams.numbers.push_back(*c.side);
    // Comparing the count of number prompts before and after the export shows whether a side was
    // asked for.
    const std::size_t asked = seams.numberChoices.size();
    Action(w, "mnuExportChart")->trigger();
    EXPECT_TRUE(seams.messages.empty()) << seams.messageTexts().join('|').toStdString();
    EXPECT_EQ(seams.numberChoices.size(), asked + (c.side ? 1 : 0)) << "the size is asked for PNG pictures only";

    QImage drawn;
    if (c.side) {
      drawn.load(path, "PNG");
      ASSERT_EQ(drawn.size(), QSize(*c.side, *c.side));
      drawn = drawn.convertToFormat(QImage::Format_RGB32);
    } else {
      QSvgRenderer svg(path);
      ASSERT_TRUE(svg.isValid());
      // An SVG always declares 1024 by 1024 here. It is drawn into a 512 by 512 white image, so
      // both formats are judged the same way by ColouredPixels.
      EXPECT_EQ(svg.defaultSize(), QSize(1024, 1024));
      drawn = QImage(512, 512, QImage::Format_RGB32);
      drawn.fill(Qt::white);
      QPainter painter(&drawn);
      svg.render(&painter);
    }
    if (c.wheelOnShow)
      EXPECT_GT(ColouredPixels(drawn), 10) << "the aspect lines, thin and lighter for wide orbs";
    else
      EXPECT_EQ(ColouredPixels(drawn), 0) << "the square chart";
  }
}

TEST_F(ChartExportTest, CancelledRefusedOrFailedExportsWriteNothingAndSayWhy) {
  ReadingWindow* w = ShowDelhi();
  // Cancelled at the file dialog, and at the size.
  seams.savePaths.push_back(QString());
  Action(w, "mnuExportChart")->trigger();
  seams.savePaths.push_back(dir.filePath(QStringLiteral("a.png")));
  Action(w, "mnuExportChart")->trigger();
  EXPECT_TRUE(seams.messages.empty());
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("a.png"))));

  // A name whose ending is neither picture format.
  seams.savePaths.push_back(dir.filePath(QStringLiteral("chart.jpg")));
  Action(w, "mnuExportChart")->trigger();
  ASSERT_EQ(seams.messages.size(), 1u);
  EXPECT_TRUE(seams.messages.back().text.contains(QStringLiteral(".svg")));
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("chart.jpg"))));

  // A folder where the file should go: an error, and the folder stays.
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("taken.svg")));
  seams.savePaths.push_back(dir.filePath(QStringLiteral("taken.svg")));
  Action(w, "mnuExportChart")->trigger();
  ASSERT_EQ(seams.messages.size(), 2u);
  EXPECT_EQ(seams.messages.back().icon, ui::Icon::Error);
  EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("taken.svg"))).isDir());
}

// How many pages a PDF file holds.
int PdfPages(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return -1;
  // "/Type /Page" objects are counted, and the [^s] keeps "/Type /Pages", the page tree, out of
  // the count. The pattern is built once and reused on every call.
  static const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
  return static_cast<int>(QString::fromLatin1(file.readAll()).count(page));
}

// PrintReport alone gives the report's page count. The reading window's print, its PDF export and
// the report window opened from it must each give exactly one page more, and the chart page is
// page 1.
TEST_F(ChartExportTest, ThePrintoutOpensWithThePageOfTheChartOnShow) {
  ReadingWindow* w = ShowDelhi();
  const QString plain = dir.filePath(QStringLiteral("plain.pdf"));
  seams.printToPdf = plain;
  PrintReport(w, w->reading());
  const int reportPages = PdfPages(plain);
  ASSERT_GT(reportPages, 0);

  const QString printed = dir.filePath(QStringLiteral("printed.pdf"));
  seams.printToPdf = printed;
  Action(w, "mnuPrint")->trigger();
  EXPECT_EQ(seams.printDialogs.back().pageCount, reportPages + 1);
  EXPECT_EQ(PdfPages(printed), reportPages + 1);

  // Only the chart's page, by its number in the print dialog.
  const QString first = dir.filePath(QStringLiteral("first.pdf"));
  seams.printToPdf = first;
  // Asking for pages 1 to 1 must yield just the chart page. The range is reset afterwards so the
  // later prints cover every page.
  seams.printPages = std::make_pair(1, 1);
  Action(w, "mnuPrint")->trigger();
  EXPECT_EQ(PdfPages(first), 1);
  seams.printPages.reset();

  const QString exported = dir.filePath(QStringLiteral("exported.pdf"));
  seams.savePaths.push_back(exported);
  Action(w, "mnuExportPdf")->trigger();
  EXPECT_EQ(PdfPages(exported), reportPages + 1);

  // The report window opened from this reading prints and exports the same.
  const QString fromReport = dir.filePath(QStringLiteral("from-report.pdf"));
  const QString exportedFromReport = dir.filePath(QStringLiteral("exported-from-report.pdf"));
  bool reportShown = false;
  // Clicking cmdPrint opens the report window modally and blocks until it closes. This zero-delay
  // timer runs inside that modal loop, prints and exports from the report window, then rejects it
  // so that the click returns.
  QTimer::singleShot(0, [&] {
    auto* report = qobject_cast<ReportWindow*>(QApplication::activeModalWidget());
    if (!report) return;
    reportShown = true;
    seams.printToPdf = fromReport;
    report->cmdPrint->click();
    seams.savePaths.push_back(exportedFromReport);
    report->cmdExportPdf->click();
    report->reject();
  });
  w->cmdPrint->click();
  ASSERT_TRUE(reportShown);
  EXPECT_EQ(PdfPages(fromReport), reportPages + 1);
  EXPECT_EQ(PdfPages(exportedFromReport), reportPages + 1);
  EXPECT_TRUE(seams.messages.empty()) << seams.messageTexts().join('|').toStdString();
}

// Pictures for a person to look at: run with --gtest_also_run_disabled_tests
// and QUILLORA_SCREENSHOTS set to a folder; QUILLORA_SHOT_PREFIX names the run.
TEST_F(ChartExportTest, DISABLED_Screenshots) {
  const QString folder = qEnvironmentVariable("QUILLORA_SCREENSHOTS", QStringLiteral("."));
  const QString prefix = qEnvironmentVariable("QUILLORA_SHOT_PREFIX", QStringLiteral("wheel"));
  // The chart with the most aspect lines among births at noon over two years.
  InputForm many = testing::ExampleForm();
  int most = -1;
  // This checks every third day from 1 January 1984 for 730 days, about 244 readings. The strict >
  // keeps the earliest form among those with the most aspect lines.
  for (int d = 0; d < 730; d += 3) {
    InputForm f = testing::ExampleForm();
    const QDate day = QDate(1984, 1, 1).addDays(d);
    f.year = static_cast<std::int16_t>(day.year());
    f.month = static_cast<std::int16_t>(day.month());
    f.day = static_cast<std::int16_t>(day.day());
    const ReadingOutcome o = RunReading(f);
    if (!o.reading) continue;
    const int lines = LayoutWheel(o.reading->chart).aspectLineCount;
    if (lines > most) most = lines, many = f;
  }
  const std::pair<const char*, InputForm> forms[] = {{"delhi", DelhiForm()}, {"many-aspects", many}};
  for (const auto& [name, form] : forms) {
    const ReadingOutcome outcome = RunReading(form);
    ASSERT_TRUE(outcome.reading);
    ReadingWindow* w = nav->showReading(*outcome.reading);
    w->SSTab1->setCurrentIndex(TabOf(w, w->wheel()));
    // The whole of a common laptop screen.
    w->resize(1366, 768);
    QCoreApplication::processEvents();
    EXPECT_TRUE(w->grab().save(QStringLiteral("%1/%2-%3.png").arg(folder, prefix, QString::fromLatin1(name))));
    seams.savePaths.push_back(QStringLiteral("%1/%2-%3.svg").arg(folder, prefix, QString::fromLatin1(name)));
    Action(w, "mnuExportChart")->trigger();
    seams.printToPdf = QStringLiteral("%1/%2-%3.pdf").arg(folder, prefix, QString::fromLatin1(name));
    Action(w, "mnuPrint")->trigger();
    // The style and palette are set for the whole application. They are restored right after the
    // dark grab so later windows and tests are drawn as before.
    if (std::string(name) == "many-aspects") {
      // A dark desktop: the Fusion style with a dark palette, as the whole
      // program would get it.
      const QPalette before = QApplication::palette();
      const QString style = QApplication::style()->name();
      QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
      QPalette dark = QApplication::style()->standardPalette();
      dark.setColor(QPalette::Window, QColor(0x2b, 0x2b, 0x2b));
      dark.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
      dark.setColor(QPalette::AlternateBase, QColor(0x33, 0x33, 0x33));
      for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        dark.setColor(role, QColor(0xe8, 0xe8, 0xe8));
      dark.setColor(QPalette::Button, QColor(0x3a, 0x3a, 0x3a));
      dark.setColor(QPalette::Highlight, QColor(0x35, 0x84, 0xe4));
      dark.setColor(QPalette::Link, QColor(0x8a, 0xb4, 0xf8));
      QApplication::setPalette(dark);
      QCoreApplication::processEvents();
      EXPECT_TRUE(w->grab().save(QStringLiteral("%1/%2-%3-dark.png").arg(folder, prefix, QString::fromLatin1(name))));
      QApplication::setStyle(style);
      QApplication::setPalette(before);
      // The square chart is exported last, as an 800 px PNG, since a PNG asks for its side.
      w->SSTab1->setCurrentIndex(TabOf(w, w->chart()));
      seams.savePaths.push_back(QStringLiteral("%1/%2-square.png").arg(folder, prefix));
      seams.numbers.push_back(800);
      Action(w, "mnuExportChart")->trigger();
    }
  }
  EXPECT_TRUE(seams.messages.empty()) << seams.messageTexts().join('|').toStdString();
}

}  // namespace
}  // namespace quillora::testing
