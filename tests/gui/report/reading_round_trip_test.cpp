// Saving from the report window and opening in the input window, through the
// real windows.
#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>

#include <QSettings>
#include <QTemporaryDir>

#include "support/window_fixture.h"
#include "gui/common/position_source_setting.h"
#include "gui/report/report_window.h"
#include "core/astro/time_base.h"
#include "core/report/saved_reading.h"

namespace quillora {
namespace {

// Drives the real windows through nav and the fake seams. SetUp clears the remembered save path so
// a save in an earlier test cannot change the folder the save dialog offers.
class ReadingRoundTrip : public testing::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    ReportWindow::forgetLastSavedPath();
  }

  // Presses "Major Life Theme Interpretation", saves to `path` (when given)
  // from the modal report window, closes it and returns the report's text.
  QString openReport(ReadingWindow* display, const QString& path) {
    QString shown;
    // The report window is modal, so cmdPrint->click() blocks in its event loop. This zero-delay
    // timer runs inside that loop: it reads the shown text, saves when a path is given, then
    // rejects the window so click() returns. If no ReportWindow is the active modal widget,
    // `shown` stays empty.
    QTimer::singleShot(0, [&] {
      auto* report = qobject_cast<ReportWindow*>(QApplication::activeModalWidget());
      if (!report) return;
      shown = report->RTB->toPlainText();
      if (!path.isEmpty()) {
        // The fake save dialog returns this queued path when cmdSave asks for one.
        seams.savePaths = {path};
        report->cmdSave->click();
      }
      report->reject();
    });
    display->cmdPrint->click();
    return shown;
  }

  QTemporaryDir dir;
};

TEST_F(ReadingRoundTrip, SavedReadingOpensTheSameReadingAgain) {
  InputWindow* input = nav->showInput();
  TypeExample(input);
  input->cmdRashi->click();
  SettleDeletes();
  ReadingWindow* display = nav->readingWindow();
  ASSERT_NE(display, nullptr);
  const Reading first = display->reading();

  const QString path = dir.filePath(QStringLiteral("ann.qlr"));
  const QString report = openReport(display, path);
  EXPECT_EQ(report, QString::fromStdString(RenderReportText(BuildReport(first))));
  // An empty path means nothing is saved; only the text of this second opening is compared with
  // the first.
  EXPECT_EQ(openReport(display, {}), report) << "the second opening is written afresh";
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // The file must hold exactly SavedReadingBytes of the reading shown, so saving from the window
  // adds nothing of its own.
  EXPECT_EQ(file.readAll().toStdString(), SavedReadingBytes(first));
  file.close();

  display->cmdBack->click();
  SettleDeletes();
  InputWindow* again = nav->inputWindow();
  ASSERT_NE(again, nullptr);
  // Opening the saved file from the input window must lead to a reading window again, checked
  // through nav below.
  seams.openPaths = {path};
  again->cmdOpen->click();
  SettleDeletes();
  display = nav->readingWindow();
  ASSERT_NE(display, nullptr);
  // Birth data, zone and chart are compared one by one rather than the whole Reading.
  EXPECT_EQ(display->reading().birth, first.birth);
  EXPECT_EQ(display->reading().zone, first.zone);
  EXPECT_EQ(display->reading().chart, first.chart);
  EXPECT_TRUE(seams.messages.empty());
}

// The positions setting is written by these tests; a settings folder of this
// process's own keeps tests running in parallel from reading each other's.
void UsePrivateSettings() {
  // Static, so the folder lives for the whole process. Every call points QSettings' user scope at
  // that same folder.
  static QTemporaryDir folder;
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
}

TEST_F(ReadingRoundTrip, ReopenedReadingFollowsTheCurrentPositionsSetting) {
  UsePrivateSettings();
  StorePositionSource(PositionSource::Sky);
  // The destructor stores Sky again even when an ASSERT ends the test early.
  struct Restore {
    ~Restore() { StorePositionSource(PositionSource::Sky); }
  } restore;
  InputWindow* input = nav->showInput();
  TypeExample(input);
  input->cmdRashi->click();
  SettleDeletes();
  ReadingWindow* display = nav->readingWindow();
  ASSERT_NE(display, nullptr);
  const Reading sky = display->reading();
  EXPECT_EQ(sky.source(), PositionSource::Sky);
  const QString path = dir.filePath(QStringLiteral("ann.qlr"));
  openReport(display, path);

  display->cmdBack->click();
  SettleDeletes();
  InputWindow* again = nav->inputWindow();
  ASSERT_NE(again, nullptr);
  // The setting is switched to classic after a sky reading was saved. Reopening must then follow
  // the current setting, not the one in force at the save.
  again->mnuPositionsClassic->trigger();
  seams.openPaths = {path};
  again->cmdOpen->click();
  SettleDeletes();
  display = nav->readingWindow();
  ASSERT_NE(display, nullptr);
  const Reading reopened = display->reading();
  EXPECT_EQ(reopened.birth, sky.birth);
  EXPECT_EQ(reopened.source(), PositionSource::Classic);
  // The reopened chart is the classic chart computed from the saved birth data and zone offset,
  // and it must differ from the sky chart.
  EXPECT_EQ(reopened.chart, ComputeClassicChart(EngineInput{sky.birth, sky.zone.offset()}));
  EXPECT_NE(reopened.chart, sky.chart);
}

TEST_F(ReadingRoundTrip, RefusedFileLeavesTheInputWindowAsItWas) {
  InputWindow* input = nav->showInput();
  TypeExample(input);
  const InputForm before = input->form();
  // The upper-case extension is refused by its name, so the input window must stay and no reading
  // window may appear.
  const QString path = dir.filePath(QStringLiteral("ann.QLR"));
  ASSERT_TRUE(QFile::copy(QStringLiteral(QUILLORA_FIXTURES_DIR "/saved/ann.qlr"), path));
  seams.openPaths = {path};
  input->cmdOpen->click();
  SettleDeletes();
  EXPECT_EQ(seams.messageTexts(), QStringList{QStringLiteral("Please Check The File.")});
  ASSERT_EQ(nav->inputWindow(), input);
  EXPECT_EQ(nav->readingWindow(), nullptr);
  const InputForm after = input->form();
  // The forms are compared through the birth data each one validates to, plus the zone position.
  EXPECT_EQ(CopyBirthData(after, ValidateInput(after).coordinates),
            CopyBirthData(before, ValidateInput(before).coordinates));
  EXPECT_EQ(after.zonePosition, before.zonePosition);
}

}  // namespace
}  // namespace quillora
