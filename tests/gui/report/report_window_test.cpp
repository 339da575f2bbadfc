// The report window driven offscreen: its content, links, printing and saving.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QFile>
#include <QLabel>
#include <QProcess>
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

#include "core/common/web_pages.h"
#include "core/entry/zones.h"
#include "gui/report/report_window.h"
#include "core/report/saved_reading.h"
#include "support/example_input.h"
#include "support/fake_seams.h"

namespace quillora {
namespace {

using testing::FakeSeams;

Reading FixedReading() {
  ReadingOutcome outcome = Reading_Driver(testing::ExampleForm());
  EXPECT_TRUE(outcome.reading.has_value());
  return outcome.reading.value_or(Reading{});
}

QByteArray FileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

QByteArray Bytes(const std::string& text) { return QByteArray(text.data(), static_cast<qsizetype>(text.size())); }

// The PDF's text, or a null string when pdftotext is missing.
QString PdfText(const QString& pdf) {
  const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
  if (tool.isEmpty()) return {};
  QProcess process;
  process.start(tool, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  if (!process.waitForFinished(30000) || process.exitCode() != 0) return QStringLiteral("<pdftotext failed>");
  return QString::fromUtf8(process.readAllStandardOutput());
}

// The characters of a text without its spacing, for comparing what was
// printed with what was shown: line breaks in print fall elsewhere. The PDF's
// font joins "fi" and the like into ligatures; compatibility normalisation
// splits them again.
std::string Words(const QString& text) {
  QString out = text.normalized(QString::NormalizationForm_KC);
  out.remove(QRegularExpression(QStringLiteral("\\s")));
  return out.toStdString();
}

class ReportWindow : public ::testing::Test {
 protected:
  void SetUp() override { frmSave::forgetLastSavedPath(); }
  void TearDown() override { frmSave::forgetLastSavedPath(); }

  FakeSeams seams;
  QTemporaryDir dir;
};

TEST_F(ReportWindow, ShowsExactlyTheRunsOfTheReportEveryTimeItOpens) {
  const Reading reading = FixedReading();
  const ReportDocument report = BuildReport(reading);
  ASSERT_FALSE(report.empty());
  QString expectedText = QString::fromStdString(RenderReportText(report));

  for (int opening = 1; opening <= 2; ++opening) {
    SCOPED_TRACE(opening);
    frmSave window(reading);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Quillora v1.10"));
    EXPECT_EQ(window.cmdSave->text(), QStringLiteral("&Save"));
    EXPECT_EQ(window.cmdPrint->text(), QStringLiteral("&Print"));
    EXPECT_EQ(window.RTB->toPlainText(), expectedText);

    // Walk the document's fragments alongside the runs' characters.
    QString runText;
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
    EXPECT_EQ(checked, runText.size() - runText.count(QLatin1Char('\n'))) << "every character was compared";
  }
}

TEST_F(ReportWindow, MakesOnlyWebAddressesIntoLinks) {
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

TEST_F(ReportWindow, LinkClicksOpenOnlyWebAddresses) {
  frmSave window(FixedReading());
  WriteReportDocument(*window.RTB->document(), {{"Visit www.quillora.example now", false, RunColour::Blue, 11}});
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

  // A real click on the link's text.
  QTextCursor cursor(window.RTB->document());
  cursor.setPosition(10);
  const QPoint onLink = window.RTB->cursorRect(cursor).center();
  QTest::mouseClick(window.RTB->viewport(), Qt::LeftButton, {}, onLink);
  ASSERT_EQ(seams.openedUrls.size(), 1u);
  EXPECT_EQ(seams.openedUrls[0], QUrl(QStringLiteral("http://www.quillora.example")));

  // Anything else that reaches the link handler is refused.
  for (const char* address : {"file:///etc/passwd", "javascript:alert(1)", "mailto:a@b.c", "quillora.example"}) {
    SCOPED_TRACE(address);
    emit window.RTB->anchorClicked(QUrl(QString::fromLatin1(address)));
  }
  EXPECT_EQ(seams.openedUrls.size(), 1u);
  EXPECT_TRUE(seams.messages.empty());
}

TEST_F(ReportWindow, LinkLabelsOpenTheHomePage) {
  frmSave window(FixedReading());
  for (QLabel* label : {window.Label1, window.Label14}) {
    seams.openedUrls.clear();
    emit label->linkActivated(QStringLiteral("home"));
    ASSERT_EQ(seams.openedUrls.size(), 1u);
    EXPECT_EQ(seams.openedUrls[0].toString().toStdString(), web::kHomePage);
  }
}

TEST_F(ReportWindow, PrintsTheWholeReportOrOnlyTheSelection) {
  if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) GTEST_SKIP() << "pdftotext missing";
  frmSave window(FixedReading());
  const QString shown = window.RTB->toPlainText();

  seams.printToPdf = dir.filePath(QStringLiteral("whole.pdf"));
  window.cmdPrint->click();
  const std::string whole = Words(PdfText(seams.printToPdf));
  EXPECT_EQ(whole, Words(QStringLiteral("Planet positions: J2000 (classic)\n\n") + shown))
      << "the frame line, then every word printed, in order, nothing cut";

  // Select the heading "More About Houses" and the line after it.
  const int from = static_cast<int>(shown.indexOf(QStringLiteral("More About Houses")));
  ASSERT_GE(from, 0);
  const int to = static_cast<int>(shown.indexOf(QLatin1Char('\n'), shown.indexOf(QLatin1Char('\n'), from + 20) + 1));
  QTextCursor selection(window.RTB->document());
  selection.setPosition(from);
  selection.setPosition(to, QTextCursor::KeepAnchor);
  window.RTB->setTextCursor(selection);
  seams.printToPdf = dir.filePath(QStringLiteral("selection.pdf"));
  window.cmdPrint->click();
  EXPECT_EQ(Words(PdfText(seams.printToPdf)), Words(selection.selectedText().replace(QChar::ParagraphSeparator, '\n')));

  EXPECT_EQ(seams.printDialogsWithSelection, std::vector<bool>({false, true}));
  EXPECT_TRUE(seams.messages.empty());
}

TEST_F(ReportWindow, PrintoutNamesTheFrameOfTheDate) {
  if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) GTEST_SKIP() << "pdftotext missing";
  Reading reading = FixedReading();
  reading.frame = PositionFrame::OfDate;
  frmSave window(reading);
  seams.printToPdf = dir.filePath(QStringLiteral("of-date.pdf"));
  window.cmdPrint->click();
  EXPECT_EQ(Words(PdfText(seams.printToPdf)),
            Words(QStringLiteral("Planet positions: equinox of the date\n\n") + window.RTB->toPlainText()));
}

TEST_F(ReportWindow, CancelledPrintPrintsNothingAndSaysNothing) {
  frmSave window(FixedReading());
  seams.printAccepted = false;
  seams.printToPdf = dir.filePath(QStringLiteral("never.pdf"));
  window.cmdPrint->click();
  EXPECT_EQ(seams.printDialogsWithSelection.size(), 1u);
  EXPECT_FALSE(QFile::exists(seams.printToPdf));
  EXPECT_TRUE(seams.messages.empty());
}

TEST_F(ReportWindow, EnterInTheReportNeitherSavesNorPrints) {
  frmSave window(FixedReading());
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  window.RTB->setFocus();
  QTest::keyClick(window.RTB, Qt::Key_Return);
  QTest::keyClick(&window, Qt::Key_Enter);
  EXPECT_TRUE(seams.saveDialogs.empty());
  EXPECT_TRUE(seams.printDialogsWithSelection.empty());
  EXPECT_TRUE(window.isVisible());
}

TEST_F(ReportWindow, SavesTheReadingAndOffersThePathNextTime) {
  const Reading reading = FixedReading();
  frmSave window(reading);
  const QString path = dir.filePath(QStringLiteral("ann.qlr"));
  seams.savePaths = {path};
  window.cmdSave->click();
  ASSERT_EQ(seams.saveDialogs.size(), 1u);
  EXPECT_EQ(seams.saveDialogs[0].title, QStringLiteral("Quillora"));
  EXPECT_EQ(seams.saveDialogs[0].filter, QStringLiteral("Quillora (*.qlr)"));
  EXPECT_EQ(seams.saveDialogs[0].defaultSuffix, QStringLiteral("qlr"));
  EXPECT_EQ(seams.saveDialogs[0].initialPath, QString());
  EXPECT_EQ(FileBytes(path), Bytes(SavedReadingBytes(reading)));
  EXPECT_EQ(frmSave::lastSavedPath(), path);
  EXPECT_TRUE(seams.messages.empty());

  // A later window of the same run offers the path; cancelling writes nothing.
  frmSave again(reading);
  QFile::remove(path);
  again.cmdSave->click();
  ASSERT_EQ(seams.saveDialogs.size(), 2u);
  EXPECT_EQ(seams.saveDialogs[1].initialPath, path);
  EXPECT_FALSE(QFile::exists(path));
  EXPECT_EQ(frmSave::lastSavedPath(), path);
}

TEST_F(ReportWindow, FailedSaveSaysSoAndKeepsTheOldFileAndPath) {
  const Reading reading = FixedReading();
  frmSave window(reading);
  const QString good = dir.filePath(QStringLiteral("good.qlr"));
  seams.savePaths = {good};
  window.cmdSave->click();
  ASSERT_EQ(frmSave::lastSavedPath(), good);
  const QByteArray oldBytes = FileBytes(good);

  QFile plain(dir.filePath(QStringLiteral("plain")));
  ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
  plain.close();
  QDir().mkdir(dir.filePath(QStringLiteral("folder.qlr")));
  const QString cases[] = {dir.filePath(QStringLiteral("plain/x.qlr")), dir.filePath(QStringLiteral("folder.qlr"))};
  for (const QString& path : cases) {
    SCOPED_TRACE(path.toStdString());
    seams.messages.clear();
    seams.savePaths = {path};
    window.cmdSave->click();
    ASSERT_EQ(seams.messages.size(), 1u);
    EXPECT_EQ(seams.messages[0].text, QStringLiteral("The reading could not be saved."));
    EXPECT_EQ(seams.messages[0].icon, ui::Icon::Error);
    EXPECT_EQ(frmSave::lastSavedPath(), good);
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
  EXPECT_EQ(seams.messages[0].text, QStringLiteral("The reading could not be saved."));
  EXPECT_EQ(FileBytes(good), oldBytes);
}

TEST_F(ReportWindow, AsksBeforeLeavingOutCharacters) {
  Reading reading = FixedReading();
  reading.birth.City = "Z\u00FCrich";
  const QString path = dir.filePath(QStringLiteral("zurich.qlr"));
  const QString question = QStringLiteral(
      "Some characters of the place names cannot be stored in a saved reading and will be left out. Save anyway?");

  frmSave window(reading);
  seams.answers = {ui::Answer::No};
  seams.savePaths = {path};
  window.cmdSave->click();
  ASSERT_EQ(seams.messages.size(), 1u);
  EXPECT_EQ(seams.messages[0].text, question);
  EXPECT_EQ(seams.messages[0].icon, ui::Icon::Information);
  EXPECT_EQ(seams.messages[0].buttons, ui::Buttons::YesNo);
  EXPECT_FALSE(QFile::exists(path));
  EXPECT_EQ(frmSave::lastSavedPath(), QString());

  seams.answers = {ui::Answer::Yes};
  window.cmdSave->click();
  const SavedFileContents contents = ReadSavedReadingFile(path.toStdString());
  ASSERT_EQ(contents.status, SavedFileStatus::Ok);
  EXPECT_EQ(contents.lines[14], "Zrich");

  // A reading the file can hold entirely is saved without a question.
  seams.messages.clear();
  frmSave plain(FixedReading());
  seams.savePaths = {path};
  plain.cmdSave->click();
  EXPECT_TRUE(seams.messages.empty());
}

}  // namespace
}  // namespace quillora
