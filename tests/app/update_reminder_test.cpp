// The update reminder against a settings file of its own, with the seams'
// date and answers.
#include <gtest/gtest.h>

#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "app/update_reminder.h"
#include "core/common/web_pages.h"
#include "support/fake_seams.h"

namespace quillora {
namespace {

using testing::FakeSeams;

// "Duration" shifted by 85 in code page 1252, as the characters those bytes are.
const QString kValueName = QString::fromUtf8("\u2122\u00CA\u00C7\u00B6\u00C9\u00BE\u00C4\u00C3");
// "2026-01-15" shifted the same way.
const QString kJanuary15 =
    QString::fromUtf8("\u2021\u2026\u2021\u2039\u201A\u2026\u2020\u201A\u2020\u0160");
const QString kQuestion =
    QStringLiteral("There maybe an update to this software available\rDo you want to check for an update?");

class UpdateReminder : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { QStandardPaths::setTestModeEnabled(true); }

  // One program start on `date`; returns what the start showed.
  std::vector<testing::ShownMessage> startOn(QDate date, ui::Answer answer = ui::Answer::No) {
    FakeSeams seams;
    seams.date = date;
    seams.answers = {answer};
    QSettings settings(path(), QSettings::IniFormat);
    RunUpdateReminder(settings);
    opened.insert(opened.end(), seams.openedUrls.begin(), seams.openedUrls.end());
    return seams.messages;
  }
  QString stored() {
    QSettings settings(path(), QSettings::IniFormat);
    return settings.value(QStringLiteral("Settings/") + kValueName).toString();
  }
  void store(const QVariant& value) {
    QSettings settings(path(), QSettings::IniFormat);
    settings.setValue(QStringLiteral("Settings/") + kValueName, value);
  }
  QString path() const { return dir.filePath(QStringLiteral("quillora.ini")); }

  QTemporaryDir dir;
  std::vector<QUrl> opened;
};

TEST_F(UpdateReminder, FirstStartStoresTheDayAndAsksNothing) {
  EXPECT_TRUE(startOn(QDate(2026, 1, 15)).empty());
  EXPECT_EQ(stored(), kJanuary15);
  EXPECT_TRUE(opened.empty());
}

TEST_F(UpdateReminder, AsksOnlyAfterFourteenDays) {
  startOn(QDate(2026, 1, 15));
  EXPECT_TRUE(startOn(QDate(2026, 1, 29)).empty()) << "day 14";
  EXPECT_EQ(stored(), kJanuary15) << "a quiet start keeps the date";
  EXPECT_TRUE(startOn(QDate(2026, 1, 1)).empty()) << "14 days before";

  const auto shown = startOn(QDate(2026, 1, 30));
  ASSERT_EQ(shown.size(), 1u) << "day 15";
  EXPECT_EQ(shown[0].text, kQuestion);
  EXPECT_EQ(shown[0].icon, ui::Icon::Information);
  EXPECT_EQ(shown[0].buttons, ui::Buttons::YesNo);
  EXPECT_TRUE(opened.empty()) << "No opens nothing";
  EXPECT_TRUE(startOn(QDate(2026, 1, 30)).empty()) << "second start on the same day";
}

TEST_F(UpdateReminder, YesOpensTheDownloadPageAndStoresTheDay) {
  startOn(QDate(2026, 1, 15));
  EXPECT_EQ(startOn(QDate(2026, 3, 1), ui::Answer::Yes).size(), 1u);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].toString().toStdString(), web::kDownloadPage);
  EXPECT_TRUE(startOn(QDate(2026, 3, 1), ui::Answer::Yes).empty());
  EXPECT_EQ(opened.size(), 1u);
}

TEST_F(UpdateReminder, UnreadableDateIsReplacedByTodayWithoutAQuestion) {
  const QVariant values[] = {QStringLiteral("garbage"), QString::fromUtf8("\u2020\u0160\u2020\u2026"),
                             QStringList{QStringLiteral("a"), QStringLiteral("b")}, 42};
  for (const QVariant& value : values) {
    SCOPED_TRACE(value.toString().toStdString());
    store(value);
    EXPECT_TRUE(startOn(QDate(2026, 1, 15)).empty());
    EXPECT_EQ(stored(), kJanuary15);
  }
}

// The program's own store: per user, named after the program, here under
// the test-mode folders.
TEST_F(UpdateReminder, UsesTheProgramsSettings) {
  QSettings real(QStringLiteral("quillora"), QStringLiteral("quillora"));
  ASSERT_TRUE(real.fileName().contains(QStringLiteral(".qttest"))) << real.fileName().toStdString();
  real.clear();
  real.sync();
  FakeSeams seams;
  seams.date = QDate(2026, 1, 15);
  RunUpdateReminder();
  real.sync();
  EXPECT_EQ(real.value(QStringLiteral("Settings/") + kValueName).toString(), kJanuary15);
  EXPECT_TRUE(seams.messages.empty());
  real.clear();
}

}  // namespace
}  // namespace quillora
