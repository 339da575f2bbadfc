// The report window driven offscreen: its content, links, printing and saving.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QTimer>
#include <QFile>
#include <QLabel>
#include <QPrintDialog>
#include <QProcess>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QRegularExpression>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <csignal>
#include <filesystem>

#include "core/common/web_pages.h"
#include "core/entry/zones.h"
#include "core/reading/reading_texts.h"
#include "gui/common/reading_heading.h"
#include "gui/common/remembered.h"
#include "gui/common/widgets.h"
#include "gui/report/report_window.h"
#include "core/report/saved_reading.h"
#include "support/example_input.h"
#include "support/fake_seams.h"

namespace quillora {
namespace {

using testing::FakeSeams;

// Runs the example form through RunReading. If no reading comes out, the EXPECT reports it and a
// default Reading is returned, so the test fails instead of crashing on an empty optional.
Reading FixedReading() {
  ReadingOutcome outcome = RunReading(testing::ExampleForm());
  EXPECT_TRUE(outcome.reading.has_value());
  return outcome.reading.value_or(Reading{});
}

QByteArray FileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

// Copies by size, so every byte of the string is kept, zero bytes included.
QByteArray Bytes(const std::string& text) { return QByteArray(text.data(), static_cast<qsizetype>(text.size())); }

// The PDF's text, or a null string when pdftotext is missing.
QString PdfText(const QString& pdf) {
  // A null QString tells callers the tool is absent, so checks are skipped. A failed run or one
  // longer than 30 seconds gives a non-null marker text, so comparisons against it fail instead of
  // being skipped.
  const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
  if (tool.isEmpty()) return {};
  QProcess process;
  // -layout keeps the printed layout and "-" sends the text to standard output. pdftotext
  // separates pages with form feeds, which SplitFooters splits on.
  process.start(tool, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  if (!process.waitForFinished(30000) || process.exitCode() != 0) return QStringLiteral("<pdftotext failed>");
  return QString::fromUtf8(process.readAllStandardOutput());
}

// The characters of a text without its spacing, for comparing what was
// printed with what was shown: line breaks in print fall elsewhere. The PDF's
// font joins "fi" and the like into ligatures; compatibility normalisation
// splits them again.
std::string Words(const QString& text) {
  // Compatibility normalisation turns a ligature such as "ﬁ" into "f" and "i". Removing every
  // whitespace character then leaves only the characters, in order.
  QString out = text.normalized(QString::NormalizationForm_KC);
  out.remove(QRegularExpression(QStringLiteral("\\s")));
  return out.toStdString();
}

// A printout's text split into what the pages hold and each page's footer
// (its last line).
struct Printout {
  QString body;
  QStringList footers;
};
Printout SplitFooters(const QString& text) {
  Printout out;
  // A form feed after the last page leaves a blank final piece, which is dropped so it does not
  // count as a page.
  QStringList pages = text.split(QLatin1Char('\f'));
  if (!pages.isEmpty() && pages.back().trimmed().isEmpty()) pages.removeLast();
  for (const QString& page : pages) {
    QStringList lines = page.split(QLatin1Char('\n'));
    while (!lines.isEmpty() && lines.back().trimmed().isEmpty()) lines.removeLast();
    // Trailing blank lines are removed first, so the footer is the last line with text.
    // simplified() collapses the layout spacing to single spaces, giving for example "Quillora 2
    // of 3 7 March 2026".
    out.footers << (lines.isEmpty() ? QString() : lines.takeLast().simplified());
    out.body += lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
  }
  return out;
}

// The heading lines, each ended with '\n'. A printout of the whole report starts with this text.
QString HeadingText(const Reading& reading) {
  QString text;
  for (const std::string& line : ReadingHeadingLines(reading)) text += QString::fromStdString(line) + '\n';
  return text;
}

// Clears the remembered save path before and after each test, so the folder one test saved in
// never shows up in another's save dialog.
class ReportWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { ReportWindow::forgetLastSavedPath(); }
  void TearDown() override { ReportWindow::forgetLastSavedPath(); }

  FakeSeams seams;
  QTemporaryDir dir;
};

// The window is built twice to check that each opening shows the same text and formats.
TEST_F(ReportWindowTest, ShowsExactlyTheRunsOfTheReportEveryTimeItOpens) {
  const Reading reading = FixedReading();
  const ReportDocument report = BuildReport(reading);
  ASSERT_FALSE(report.empty());
  QString expectedText = QString::fromStdString(RenderReportText(report));

  for (int opening = 1; opening <= 2; ++opening) {
    SCOPED_TRACE(opening);
    ReportWindow window(reading);
    EXPECT_EQ(window.windowTitle().toStdString(), "ANN - Report - Quillora v1.10");
    EXPECT_EQ(window.cmdSave->text(), QStringLiteral("&Save"));
    EXPECT_EQ(window.cmdPrint->text(), QStringLiteral("&Print"));
    EXPECT_EQ(window.RTB->toPlainText(), expectedText);

    // Walk the document's fragments alongside the runs' characters.
    QString runText;
    // `owner` holds, for each character position of the plain text, the run that character came
    // from. CR LF is first turned into one '\n', because the document holds one break there.
    std::vector<const ReportRun*> owner;
    for (const ReportRun& run : report) {
      const QString text = QString::fromStdString(run.text).replace(QLatin1String("\r\n"), QLatin1String("\n"));
      runText += text;
      owner.insert(owner.end(), static_cast<std::size_t>(text.size()), &run);
    }
    qsizetype position = 0;
    qsizetype checked = 0;
    for (QTextBlock block = window.RTB->document()->begin(); block.isValid(); block = block.next()) {
      for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        position = fragment.position();
        // A fragment's position indexes `owner`, because block separators take one position in the
        // document just as each '\n' takes one entry in `owner`.
        ASSERT_LT(position, static_cast<qsizetype>(owner.size()));
        const ReportRun& run = *owner[static_cast<std::size_t>(position)];
        const QTextCharFormat format = fragment.charFormat();
        const Rgb rgb = ColourValue(run.colour);
        EXPECT_EQ(format.foreground().color(), QColor(rgb.r, rgb.g, rgb.b)) << fragment.text().toStdString();
        EXPECT_EQ(format.fontWeight() >= QFont::Bold, run.bold) << fragment.text().toStdString();
        EXPECT_EQ(format.fontPointSize(), run.pointSize);
        EXPECT_EQ(format.fontFamilies().toStringList().value(0), QStringLiteral("Verdana"));
        checked += fragment.length();
      }
    }
    // Block separators have a position but belong to no fragment. So the characters checked are
    // the run characters minus the newlines. For example, runs "ab\r\n" and "c" give "ab\nc", 4
    // characters, and fragments cover 3.
    EXPECT_EQ(checked, runText.size() - runText.count(QLatin1Char('\n'))) << "every character was compared";
  }
}

TEST_F(ReportWindowTest, MakesOnlyWebAddressesIntoLinks) {
  QTextDocument document;
  WriteReportDocument(document, {{"See www.quillora.example/forum, or (https://a.example/x?y=1). "
                                  "Not mailto:me@a.example, file:///etc/passwd, javascript:x or awww.b.c\r\n",
                                  false, RunColour::Black, 11}});
  QStringList hrefs;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
    for (auto it = block.begin(); !it.atEnd(); ++it)
      if (it.fragment().charFormat().isAnchor()) hrefs << it.fragment().charFormat().anchorHref();
  EXPECT_EQ(hrefs, QStringList({"http://www.quillora.example/forum", "https://a.example/x?y=1"}));
}

TEST_F(ReportWindowTest, LinkClicksOpenOnlyWebAddresses) {
  ReportWindow window(FixedReading());
  WriteReportDocument(*window.RTB->document(), {{"Visit www.quillora.example now", false, RunColour::Blue, 11}});
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

  // A real click on the link's text.
  QTextCursor cursor(window.RTB->document());
  // "Visit " takes positions 0 to 5, so position 10 lies inside the address. The centre of the
  // cursor's rectangle there is a point on the link.
  cursor.setPosition(10);
  const QPoint onLink = window.RTB->cursorRect(cursor).center();
  QTest::mouseClick(window.RTB->viewport(), Qt::LeftButton, {}, onLink);
  ASSERT_EQ(seams.openedUrls.size(), 1u);
  EXPECT_EQ(seams.openedUrls[0], QUrl(QStringLiteral("http://www.quillora.example")));

  // Anything else that reaches the link handler is refused.
  for (const char* address : {"file:///etc/passwd", "javascript:alert(1)", "mailto:a@b.c", "quillora.example"}) {
    SCOPED_TRACE(address);
    // Emitting the signal directly reaches the link handler with addresses the document itself
    // would never make into links.
    emit window.RTB->anchorClicked(QUrl(QString::fromLatin1(address)));
  }
  EXPECT_EQ(seams.openedUrls.size(), 1u);
  EXPECT_TRUE(seams.messages.empty());
}

TEST_F(ReportWindowTest, LinkLabelOpensTheHomePage) {
  ReportWindow window(FixedReading());
  window.show();
  QTest::mouseClick(window.Label1, Qt::LeftButton);
  ASSERT_EQ(seams.openedUrls.size(), 1u);
  EXPECT_EQ(seams.openedUrls[0].toString().toStdString(), web::kHomePage);
}

TEST_F(ReportWindowTest, PrintsTheWholeReportOrOnlyTheSelection) {
  if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) GTEST_SKIP() << "pdftotext missing";
  const Reading reading = FixedReading();
  ReportWindow window(reading);
  const QString shown = window.RTB->toPlainText();
  // Fixes the day that the footers print.
  seams.date = QDate(2026, 3, 7);

  // The whole report opens with whose reading it is; every page ends with
  // the program, the page of how many, and the day (the seams' today).
  seams.printToPdf = dir.filePath(QStringLiteral("whole.pdf"));
  window.cmdPrint->click();
  const Printout whole = SplitFooters(PdfText(seams.printToPdf));
  EXPECT_TRUE(shown.startsWith(QStringLiteral("Positions: the sky as it stood (Swiss Ephemeris)\n\n"))) << "the report names its positions first";
  EXPECT_EQ(Words(whole.body), Words(HeadingText(reading) + shown)) << "the heading, then every word printed, in order, nothing cut";
  ASSERT_GE(whole.footers.size(), 2);
  for (qsizetype page = 0; page < whole.footers.size(); ++page)
    EXPECT_EQ(whole.footers[page], QStringLiteral("Quillora %1 of %2 7 March 2026").arg(page + 1).arg(whole.footers.size()));
  EXPECT_EQ(window.RTB->toPlainText(), shown) << "the screen report is unchanged";

  // Select the heading "More About Houses" and the line after it.
  const int from = static_cast<int>(shown.indexOf(QStringLiteral("More About Houses")));
  ASSERT_GE(from, 0);
  // The first line end found from 20 characters past the heading's start, then the next line end
  // after that one, marks where the selection stops.
  const int to = static_cast<int>(shown.indexOf(QLatin1Char('\n'), shown.indexOf(QLatin1Char('\n'), from + 20) + 1));
  QTextCursor selection(window.RTB->document());
  selection.setPosition(from);
  selection.setPosition(to, QTextCursor::KeepAnchor);
  window.RTB->setTextCursor(selection);
  seams.printToPdf = dir.filePath(QStringLiteral("selection.pdf"));
  window.cmdPrint->click();
  const Printout part = SplitFooters(PdfText(seams.printToPdf));
  // selectedText() separates blocks with U+2029, so those are turned into newlines before
  // comparing.
  EXPECT_EQ(Words(part.body), Words(selection.selectedText().replace(QChar::ParagraphSeparator, '\n')));
  EXPECT_EQ(part.footers, QStringList{QStringLiteral("Quillora 1 of 1 7 March 2026")});

  // One entry per print dialog, saying whether it offered printing the selection: no for the whole
  // report, yes once text was selected.
  EXPECT_EQ(seams.printDialogsWithSelection, std::vector<bool>({false, true}));
  EXPECT_TRUE(seams.messages.empty());
}

// How many pages a PDF file holds.
int PdfPages(const QString& pdf) {
  // Counts page objects. The character after "Page" must not be 's', so "/Type /Pages" tree nodes
  // are not counted.
  static const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
  return static_cast<int>(QString::fromLatin1(FileBytes(pdf)).count(page));
}

// A page range chosen in the dialog prints those pages of the whole report,
// numbered as in the whole.
TEST_F(ReportWindowTest, PrintsThePagesChosen) {
  const Reading reading = FixedReading();
  ReportWindow window(reading);
  seams.printToPdf = dir.filePath(QStringLiteral("whole.pdf"));
  window.cmdPrint->click();
  const int pages = PdfPages(seams.printToPdf);
  ASSERT_GE(pages, 3) << "a report long enough to choose from";
  ASSERT_EQ(seams.printDialogs.size(), 1u);
  EXPECT_EQ(seams.printDialogs[0].pageCount, pages) << "the dialog offers the report's own pages";

  struct Case {
    int from, to;
    int printed;
  };
  // Ranges are a middle range, the first page, the last page, and one running past the end, which
  // is cut to the last page. For example, from 2 to pages+5 prints pages-1 pages.
  const Case cases[] = {{2, 3, 2}, {1, 1, 1}, {pages, pages, 1}, {2, pages + 5, pages - 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + "-" + std::to_string(c.to));
    seams.printToPdf = dir.filePath(QStringLiteral("range-%1-%2.pdf").arg(c.from).arg(c.to));
    seams.printPages = std::pair{c.from, c.to};
    window.cmdPrint->click();
    EXPECT_EQ(PdfPages(seams.printToPdf), c.printed);
    const QString text = PdfText(seams.printToPdf);
    if (!text.isNull()) {
      const Printout printout = SplitFooters(text);
      ASSERT_EQ(printout.footers.size(), c.printed);
      // The first footer keeps the numbering of the whole report. For example, the range 2 to 3 of
      // a five-page report starts with " 2 of 5 ".
      EXPECT_TRUE(printout.footers.front().contains(QStringLiteral(" %1 of %2 ").arg(c.from).arg(pages)))
          << printout.footers.front().toStdString();
    }
  }
  // A range that lies beyond the report prints nothing and says why.
  seams.printToPdf = dir.filePath(QStringLiteral("beyond.pdf"));
  // A range that starts after the last page.
  seams.printPages = std::pair{pages + 1, pages + 2};
  window.cmdPrint->click();
  EXPECT_FALSE(QFile::exists(seams.printToPdf));
  ASSERT_EQ(seams.messages.size(), 1u);
  // The message names the first page asked for, which the report does not have.
  EXPECT_TRUE(seams.messages[0].text.contains(QString::number(pages + 1))) << seams.messages[0].text.toStdString();
}

// The real print dialog, as a person uses it: "Options >>" opened, "Pages
// from 2 to 3", printed to a file. Pictures of the dialog go to the folder
// named by QUILLORA_SCREENSHOTS when it is set.
TEST(PrintDialog, PrintsThePageRangeChosenWithTheOptionsOpen) {
  // Qt's test mode redirects the standard locations to test folders, so the folders this test uses
  // are not the user's.
  QStandardPaths::setTestModeEnabled(true);
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("two pages.pdf"));
  const QString shots = qEnvironmentVariable("QUILLORA_SCREENSHOTS");
  ReportWindow window(FixedReading());
  // The path print to file should offer: the reading's name with .pdf, in the last folder used.
  const QString proposed = QDir(ui::LastFolder()).filePath("ANN.pdf");
  bool driven = false;
  QString offered;
  // The real dialog is modal, so this timer fires inside its event loop. It opens the options,
  // then finds the range button, spin boxes and file name by their object names. If any is absent,
  // hidden or disabled, it rejects the dialog and leaves `driven` false, so the ASSERT below fails
  // with its message.
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    for (QPushButton* button : dialog->findChildren<QPushButton*>())
      if (button->text().contains(QStringLiteral("Options"))) button->click();
    auto* range = dialog->findChild<QRadioButton*>(QStringLiteral("printRange"));
    auto* from = dialog->findChild<QSpinBox*>(QStringLiteral("from"));
    auto* to = dialog->findChild<QSpinBox*>(QStringLiteral("to"));
    auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
    if (!range || !from || !to || !file || !range->isVisible() || !range->isEnabled()) {
      dialog->reject();
      return;
    }
    offered = file->text();
    range->click();
    from->setValue(2);
    to->setValue(3);
    file->setText(pdf);
    // Lets the dialog take in the new values before the picture is grabbed and the dialog is
    // accepted.
    QCoreApplication::processEvents();
    if (!shots.isEmpty()) dialog->grab().save(shots + QStringLiteral("/print-dialog-range.png"));
    driven = true;
    dialog->accept();
  });
  window.print();
  ASSERT_TRUE(driven) << "the dialog showed an enabled page range with its options open";
  EXPECT_EQ(offered.toStdString(), proposed.toStdString())
      << "print to file offers the reading's name";
  EXPECT_EQ(PdfPages(pdf), 2);
  if (!shots.isEmpty() && !QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
    QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("50"),
                                                   pdf, shots + QStringLiteral("/printed-range")});
}

TEST_F(ReportWindowTest, TextViewerKeysMoveThroughTheReport) {
  ReportWindow window(FixedReading());
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  window.RTB->setFocus();
  QScrollBar* bar = window.RTB->verticalScrollBar();
  // Without room to scroll, no key could move the bar and the checks below would mean nothing.
  ASSERT_GT(bar->maximum(), bar->minimum()) << "the report is longer than its box";
  enum Where { Top, Bottom };
  struct Case {
    const char* what;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    Where from;
    const char* goes;  // "top", "bottom", "down", "up"
  };
  const Case cases[] = {
      {"Ctrl+End", Qt::Key_End, Qt::ControlModifier, Top, "bottom"},
      {"Ctrl+Home", Qt::Key_Home, Qt::ControlModifier, Bottom, "top"},
      {"End", Qt::Key_End, Qt::NoModifier, Top, "bottom"},
      {"Home", Qt::Key_Home, Qt::NoModifier, Bottom, "top"},
      {"Page Down", Qt::Key_PageDown, Qt::NoModifier, Top, "down"},
      {"Page Up", Qt::Key_PageUp, Qt::NoModifier, Bottom, "up"},
      {"Down", Qt::Key_Down, Qt::NoModifier, Top, "down"},
      {"Up", Qt::Key_Up, Qt::NoModifier, Bottom, "up"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Keys that move down start at the top and keys that move up start at the bottom, so every key
    // has room to move.
    bar->setValue(c.from == Top ? bar->minimum() : bar->maximum());
    const int before = bar->value();
    QTest::keyClick(window.RTB, c.key, c.modifiers);
    const std::string goes = c.goes;
    if (goes == "top") {
      EXPECT_EQ(bar->value(), bar->minimum());
    }
    if (goes == "bottom") {
      EXPECT_EQ(bar->value(), bar->maximum());
    }
    if (goes == "down") {
      EXPECT_GT(bar->value(), before);
    }
    if (goes == "up") {
      EXPECT_LT(bar->value(), before);
    }
  }
}

TEST_F(ReportWindowTest, HeadingSaysWhoseReadingItIs) {
  const Reading reading = FixedReading();
  ReportWindow window(reading);
  window.show();
  const std::vector<std::string> lines = ReadingHeadingLines(reading);
  // Exactly four heading lines, each shown in its own visible label.
  ASSERT_EQ(lines.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(window.heading->lines[i]->text().toStdString(), lines[i]);
    EXPECT_TRUE(window.heading->lines[i]->isVisible());
  }
  EXPECT_LT(window.heading->geometry().bottom(), window.RTB->geometry().top()) << "above the report";
  EXPECT_EQ(lines[0], "ANN");
}

TEST_F(ReportWindowTest, ClassicReportAndPrintoutNameTheClassicFormulas) {
  if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) GTEST_SKIP() << "pdftotext missing";
  // A classic reading: the shown report and the printout must both begin by naming the classic
  // formulas.
  const Reading reading = *RunReading(testing::ExampleForm(), {}, PositionSource::Classic).reading;
  ReportWindow window(reading);
  EXPECT_TRUE(window.RTB->toPlainText().startsWith(
      QStringLiteral("Positions: classic formulas (Sun and planets for the year 2000)\n\n")));
  seams.printToPdf = dir.filePath(QStringLiteral("classic.pdf"));
  window.cmdPrint->click();
  const Printout printout = SplitFooters(PdfText(seams.printToPdf));
  EXPECT_EQ(Words(printout.body), Words(HeadingText(reading) + window.RTB->toPlainText()));
}

TEST_F(ReportWindowTest, CancelledPrintPrintsNothingAndSaysNothing) {
  ReportWindow window(FixedReading());
  // The print dialog reports cancel.
  seams.printAccepted = false;
  seams.printToPdf = dir.filePath(QStringLiteral("never.pdf"));
  window.cmdPrint->click();
  // The dialog is still shown once, but no PDF appears and no message follows.
  EXPECT_EQ(seams.printDialogsWithSelection.size(), 1u);
  EXPECT_FALSE(QFile::exists(seams.printToPdf));
  EXPECT_TRUE(seams.messages.empty());
}

TEST_F(ReportWindowTest, EnterInTheReportNeitherSavesNorPrints) {
  ReportWindow window(FixedReading());
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  window.RTB->setFocus();
  // Return goes to the text box and Enter goes to the window. Neither may start a save or a print,
  // nor close the window.
  QTest::keyClick(window.RTB, Qt::Key_Return);
  QTest::keyClick(&window, Qt::Key_Enter);
  EXPECT_TRUE(seams.saveDialogs.empty());
  EXPECT_TRUE(seams.printDialogsWithSelection.empty());
  EXPECT_TRUE(window.isVisible());
}

TEST_F(ReportWindowTest, SavesTheReadingAndOffersThePathNextTime) {
  const Reading reading = FixedReading();
  ReportWindow window(reading);
  const QString path = dir.filePath(QStringLiteral("ann.qlr"));
  seams.savePaths = {path};
  window.cmdSave->click();
  ASSERT_EQ(seams.saveDialogs.size(), 1u);
  EXPECT_EQ(seams.saveDialogs[0].title, QStringLiteral("Quillora"));
  EXPECT_EQ(seams.saveDialogs[0].filter, QStringLiteral("Quillora (*.qlr)"));
  EXPECT_EQ(seams.saveDialogs[0].defaultSuffix, QStringLiteral("qlr"));
  // The reading's name, first in the documents folder (home when there is none).
  QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (!QFileInfo(documents).isDir()) documents = QDir::homePath();
  EXPECT_EQ(seams.saveDialogs[0].initialPath, QDir(documents).filePath("ANN.qlr"));
  EXPECT_EQ(FileBytes(path), Bytes(SavedReadingBytes(reading)));
  EXPECT_EQ(ReportWindow::lastSavedPath(), path);
  EXPECT_TRUE(seams.messages.empty());

  // A later window offers the name in the folder last saved in; cancelling writes nothing.
  ReportWindow again(reading);
  // The test expects this second dialog to cancel. Removing the file first shows that nothing is
  // written, while the remembered path stays.
  QFile::remove(path);
  again.cmdSave->click();
  ASSERT_EQ(seams.saveDialogs.size(), 2u);
  EXPECT_EQ(seams.saveDialogs[1].initialPath, dir.filePath(QStringLiteral("ANN.qlr")));
  EXPECT_FALSE(QFile::exists(path));
  EXPECT_EQ(ReportWindow::lastSavedPath(), path);
}

TEST_F(ReportWindowTest, FailedSaveSaysSoAndKeepsTheOldFileAndPath) {
  const Reading reading = FixedReading();
  ReportWindow window(reading);
  const QString good = dir.filePath(QStringLiteral("good.qlr"));
  seams.savePaths = {good};
  window.cmdSave->click();
  ASSERT_EQ(ReportWindow::lastSavedPath(), good);
  const QByteArray oldBytes = FileBytes(good);

  // An empty regular file that the first case uses as if it were a folder.
  QFile plain(dir.filePath(QStringLiteral("plain")));
  ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
  plain.close();
  QDir().mkdir(dir.filePath(QStringLiteral("folder.qlr")));
  // Each failure says why on a second line.
  const struct {
    QString path;
    QString reason;
  } cases[] = {
      {dir.filePath(QStringLiteral("plain/x.qlr")), dir.filePath(QStringLiteral("plain")) + " is not a folder."},
      {dir.filePath(QStringLiteral("folder.qlr")), dir.filePath(QStringLiteral("folder.qlr")) + " is a folder, not a file."},
      {dir.filePath(QStringLiteral("gone/x.qlr")), "The folder " + dir.filePath(QStringLiteral("gone")) + " does not exist."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    seams.messages.clear();
    seams.savePaths = {c.path};
    window.cmdSave->click();
    ASSERT_EQ(seams.messages.size(), 1u);
    EXPECT_EQ(seams.messages[0].text.toStdString(), "The reading could not be saved.\n" + c.reason.toStdString());
    EXPECT_EQ(seams.messages[0].icon, ui::Icon::Error);
    // A failed save leaves the remembered path at the last good save.
    EXPECT_EQ(ReportWindow::lastSavedPath(), good);
  }

  // The disk fills up while the good file is being replaced.
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit tiny = saved;
  tiny.rlim_cur = 8;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
  seams.messages.clear();
  seams.savePaths = {good};
  window.cmdSave->click();
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previousHandler);
  ASSERT_EQ(seams.messages.size(), 1u);
  EXPECT_TRUE(seams.messages[0].text.startsWith(QStringLiteral("The reading could not be saved.")));
  // After the failed replacement, the good file still holds its earlier bytes.
  EXPECT_EQ(FileBytes(good), oldBytes);
}

// A save target that is a pipe or a device, or a link to one, would be
// replaced by a plain file: the save is refused and the target stays.
TEST_F(ReportWindowTest, SaveRefusesTargetsThatAreNoRegularFiles) {
  namespace fs = std::filesystem;
  ReportWindow window(FixedReading());
  const fs::path folder = dir.path().toStdString();
  // A named pipe, made with mode 0600.
  ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0600), 0);
  fs::create_symlink(folder / "pipe", folder / "to_pipe.qlr");
  std::vector<std::string> names = {"pipe", "to_pipe.qlr"};
  // A device node of our own (the null device's numbers): only root may make one.
  if (mknod((folder / "device").c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0) {
    fs::create_symlink(folder / "device", folder / "to_device.qlr");
    names.insert(names.end(), {"device", "to_device.qlr"});
  }
  // A link to a name that does not exist.
  fs::create_symlink(folder / "gone.qlr", folder / "dangling.qlr");
  names.push_back("dangling.qlr");

  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    seams.messages.clear();
    seams.savePaths = {QString::fromStdString((folder / name).string())};
    window.cmdSave->click();
    ASSERT_EQ(seams.messages.size(), 1u);
    EXPECT_EQ(seams.messages[0].text.toStdString(), "The reading could not be saved.\n" + (folder / name).string() +
                                                         " is not a regular file.");
    // No save succeeds in this test, so no path is remembered.
    EXPECT_EQ(ReportWindow::lastSavedPath(), QString());
  }
  EXPECT_TRUE(fs::is_fifo(folder / "pipe"));
  EXPECT_TRUE(fs::is_symlink(folder / "to_pipe.qlr"));
  if (fs::exists(folder / "device")) {
    EXPECT_TRUE(fs::is_character_file(folder / "device"));
  }
  // gone.qlr still does not exist, so no file was made through the dangling link.
  EXPECT_FALSE(fs::exists(fs::symlink_status(folder / "gone.qlr")));
}

// The temporary name must not make a long but valid file name unsavable.
TEST_F(ReportWindowTest, SavesUnderAFileNameOf250Bytes) {
  const Reading reading = FixedReading();
  ReportWindow window(reading);
  // 246 letters plus ".qlr" make 250 bytes, five short of the 255-byte name limit of common Linux
  // file systems.
  const QString name = QString(246, QLatin1Char('a')) + QStringLiteral(".qlr");
  ASSERT_EQ(QFile::encodeName(name).size(), 250);
  const QString path = dir.filePath(name);
  for (int round = 0; round < 2; ++round) {  // a new file, then replacing it
    SCOPED_TRACE(round);
    seams.savePaths = {path};
    window.cmdSave->click();
    EXPECT_TRUE(seams.messages.empty()) << seams.messageTexts().join(u'|').toStdString();
    EXPECT_EQ(FileBytes(path), Bytes(SavedReadingBytes(reading)));
    // After each round the folder holds only the saved file, so no temporary file is left beside
    // it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{name});
  }
}

// Leftovers of saves killed midway are cleared at the next save into the
// folder: only this program's own temporary files, by their name, and only
// once an hour old; anything else beside a save may be the user's.
TEST_F(ReportWindowTest, SaveRemovesOldLeftoversOfKilledSaves) {
  const Reading reading = FixedReading();
  const QByteArray partial = Bytes(SavedReadingBytes(reading)).left(20);
  // Two hours old, past the one hour after which leftovers are removed.
  const QDateTime old = QDateTime::currentDateTime().addSecs(-7200);
  struct Planted {
    const char* name;
    QByteArray bytes;
    bool old;
    bool removed;
  };
  // Only the first entry carries the program's temporary prefix and is more than an hour old. Each
  // other entry differs from it in name or age.
  const Planted planted[] = {
      {".quillora-save-Xy12Zq", partial, true, true},
      {".quillora-save-Xy12Zr", partial, false, false},      // a save running now
      {".ann.qlr.tmp4242-0", partial, true, false},          // not this program's name
      {"ann.qlr.AbCdEf", partial, true, false},              // a backup, for all anyone can tell
      {".quillora-Xy12Zq", QByteArray(), true, false},
      {"notes.qlr.backup", "my own notes\n", true, false},
      {"other.qlr", partial, true, false},                   // a file of the user's
  };
  for (const Planted& p : planted) {
    QFile file(dir.filePath(QLatin1String(p.name)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(p.bytes);
    ASSERT_TRUE(file.flush());
    // The data is flushed before the time is set, so writing buffered bytes on close cannot move
    // the modification time forward again.
    if (p.old) {
      ASSERT_TRUE(file.setFileTime(old, QFileDevice::FileModificationTime));
    }
  }
  ReportWindow window(reading);
  seams.savePaths = {dir.filePath(QStringLiteral("new.qlr"))};
  window.cmdSave->click();
  ASSERT_TRUE(seams.messages.empty());
  for (const Planted& p : planted) {
    SCOPED_TRACE(p.name);
    EXPECT_EQ(QFile::exists(dir.filePath(QLatin1String(p.name))), !p.removed);
  }
}

TEST_F(ReportWindowTest, AsksBeforeLeavingOutCharacters) {
  Reading reading = FixedReading();
  // A city with "ü", which the test expects a saved file to drop.
  reading.birth.City = "Z\u00FCrich";
  const QString path = dir.filePath(QStringLiteral("zurich.qlr"));
  const QString question = QStringLiteral(
      "Some characters of the city cannot be stored in a saved reading and will be left out. Save anyway?");

  ReportWindow window(reading);
  // Answering No must leave no file and no remembered path.
  seams.answers = {ui::Answer::No};
  seams.savePaths = {path};
  window.cmdSave->click();
  ASSERT_EQ(seams.messages.size(), 1u);
  EXPECT_EQ(seams.messages[0].text, question);
  EXPECT_EQ(seams.messages[0].icon, ui::Icon::Information);
  EXPECT_EQ(seams.messages[0].buttons, ui::Buttons::YesNo);
  EXPECT_FALSE(QFile::exists(path));
  EXPECT_EQ(ReportWindow::lastSavedPath(), QString());

  seams.answers = {ui::Answer::Yes};
  window.cmdSave->click();
  const SavedFileContents contents = ReadSavedReadingFile(path.toStdString());
  ASSERT_EQ(contents.status, SavedFileStatus::Ok);
  EXPECT_EQ(contents.lines[14], "Zrich");

  // A reading the file can hold entirely is saved without a question.
  seams.messages.clear();
  ReportWindow plain(FixedReading());
  seams.savePaths = {path};
  plain.cmdSave->click();
  EXPECT_TRUE(seams.messages.empty());
}

// The question names the boxes whose texts lose characters, and only those.
TEST_F(ReportWindowTest, LeaveOutQuestionNamesTheFieldsThatLoseCharacters) {
  const char* const kGreek = "\u03A9";  // outside code page 1252
  struct Case {
    std::string name, city, state, country;
    const char* fields;
  };
  // The expected wording lists the texts that lose characters in the order name, city, state,
  // country, joined with commas and a final "and".
  const Case cases[] = {
      {std::string("ANN ") + kGreek, "Paris", "Ile-de-France", "France", "the name"},
      {"ANN", std::string("Par") + kGreek + "is", "Ile-de-France", "France", "the city"},
      {std::string("ANN") + kGreek, std::string(kGreek) + "Paris", "Ile-de-France", "France", "the name and the city"},
      {"ANN", "Paris", "\u00CEle", "Fr\u00E2nce", "the state and the country"},
      {kGreek, kGreek, kGreek, kGreek, "the name, the city, the state and the country"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields);
    Reading reading = FixedReading();
    reading.birth.Name = c.name;
    reading.birth.City = c.city;
    reading.birth.State = c.state;
    reading.birth.Country = c.country;
    ReportWindow window(reading);
    seams.messages.clear();
    // No is answered every time, so each case shows only the question.
    seams.answers = {ui::Answer::No};
    window.cmdSave->click();
    ASSERT_EQ(seams.messages.size(), 1u);
    EXPECT_EQ(seams.messages[0].text, QStringLiteral("Some characters of %1 cannot be stored in a saved reading and will "
                                                     "be left out. Save anyway?")
                                          .arg(QLatin1String(c.fields)));
  }
}

}  // namespace
}  // namespace quillora
