// main() for the GUI tests: one QApplication for the whole run, offscreen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <unistd.h>

#include "gui/browser/coordinate_search.h"
#include "gui/common/remembered.h"

namespace {

// Each test starts with nothing remembered (window places, folders, recent
// readings), in the test settings folder rather than the user's own.
class ForgetSettings : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    QStandardPaths::setTestModeEnabled(true);
    QFile::remove(quillora::ui::ProgramSettingsPath());
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The web engine refuses to start its sandbox as root, as CI runs.
  if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  // A home of this process's own: the tests' settings folder lies under it,
  // and test programs run side by side must not clear each other's settings.
  QTemporaryDir home;
  if (home.isValid()) qputenv("HOME", QFile::encodeName(home.path()));
  quillora::PrepareForBrowserModule();
  QApplication app(argc, argv);
  // A desktop set to a larger font hands it to the program as its default.
  if (const double points = qEnvironmentVariable("QUILLORA_TEST_FONT_POINTS").toDouble(); points > 0) {
    QFont font = QApplication::font();
    font.setPointSizeF(points);
    QApplication::setFont(font);
  }
  quillora::SetBrowserLibraryFolder(QStringLiteral(QUILLORA_BROWSER_MODULE_DIR));
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new ForgetSettings);
  return RUN_ALL_TESTS();
}
