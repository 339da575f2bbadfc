// The update reminder against a settings file of its own, with the seams'
// date and answers.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <chrono>
#include <future>

#include "app/update_reminder.h"
#include "core/common/build_options.h"
#include "core/common/web_pages.h"
#include "gui/common/remembered.h"
#include "support/fake_seams.h"
#include "support/hang_guard.h"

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
// the test-mode folders. A build without the update check never asks and
// stores nothing.
TEST_F(UpdateReminder, UsesTheProgramsSettings) {
  QSettings real(QStringLiteral("quillora"), QStringLiteral("quillora"));
  ASSERT_TRUE(real.fileName().contains(QStringLiteral(".qttest"))) << real.fileName().toStdString();
  real.clear();
  real.sync();
  FakeSeams seams;
  seams.date = QDate(2026, 1, 15);
  RunUpdateReminder();
  real.sync();
  EXPECT_EQ(real.value(QStringLiteral("Settings/") + kValueName).toString(),
            build::kUpdateCheck ? kJanuary15 : QString());
  EXPECT_TRUE(seams.messages.empty());
  seams.date = QDate(2026, 3, 1);
  RunUpdateReminder();
  EXPECT_EQ(seams.messages.size(), build::kUpdateCheck ? 1u : 0u) << "after fourteen days";
  real.clear();
}

// Makes a file or folder unwritable, for root too (the immutable flag), and
// writable again when it goes.
class ReadOnly {
 public:
  explicit ReadOnly(const QString& path) : path_(QFile::encodeName(path)) {
    if (geteuid() != 0) {
      ok_ = chmod(path_.constData(), QFileInfo(path).isDir() ? 0555 : 0444) == 0;
      return;
    }
    ok_ = SetImmutable(true);
  }
  ~ReadOnly() {
    if (geteuid() != 0)
      chmod(path_.constData(), 0755);
    else
      SetImmutable(false);
  }
  bool ok() const { return ok_; }

 private:
  bool SetImmutable(bool on) {
    const int fd = open(path_.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    int flags = 0;
    bool done = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    done = done && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    close(fd);
    return done;
  }
  QByteArray path_;
  bool ok_ = false;
};

// An answer that cannot be stored must not bring the question back at every
// start: the reminder waits until the store takes its date again.
TEST_F(UpdateReminder, ReadOnlyStoreAsksNothingUntilItIsWritable) {
  // Qt keeps unsaved values of a file for the rest of the process: each start
  // reads the store through a link of its own, as a new process would.
  const QString folder = dir.filePath(QStringLiteral("store"));
  ASSERT_TRUE(QDir().mkpath(folder));
  int starts = 0;
  const auto storePath = [&] {
    const QString via = dir.filePath(QStringLiteral("start%1").arg(++starts));
    EXPECT_TRUE(QFile::link(folder, via));
    return via + QStringLiteral("/quillora.ini");
  };
  const auto start = [&](QDate date) {
    FakeSeams seams;
    seams.date = date;
    QSettings settings(storePath(), QSettings::IniFormat);
    RunUpdateReminder(settings);
    return seams.messages.size();
  };
  const auto storedDate = [&] {
    return QSettings(storePath(), QSettings::IniFormat).value(QStringLiteral("Settings/") + kValueName).toString();
  };

  start(QDate(2026, 1, 15));
  ASSERT_EQ(storedDate(), kJanuary15);
  {
    ReadOnly file(folder + QStringLiteral("/quillora.ini"));
    ReadOnly store(folder);
    if (!file.ok() || !store.ok()) GTEST_SKIP() << "cannot make the store read-only here";
    EXPECT_EQ(start(QDate(2026, 3, 1)), 0u) << "first start past the 14 days";
    EXPECT_EQ(start(QDate(2026, 3, 2)), 0u) << "next start";
    EXPECT_EQ(storedDate(), kJanuary15);
  }
  EXPECT_EQ(start(QDate(2026, 3, 3)), 1u) << "the store takes the answer again";
  EXPECT_EQ(start(QDate(2026, 3, 3)), 0u);
}

// The program's own store, or its lock file, when it is no regular file:
// opening it must not block the start (a pipe) or wait for ever on a lock
// that cannot be removed (a folder); it is renamed aside and the start goes
// on.
TEST_F(UpdateReminder, SettingsThatAreNoRegularFileAreSetAside) {
  const QString store =
      QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/quillora/quillora.conf");
  ASSERT_TRUE(store.contains(QStringLiteral(".qttest"))) << store.toStdString();
  const QString folder = QFileInfo(store).absolutePath();
  const QString lock = store + QStringLiteral(".lock");
  const QString pipe = folder + QStringLiteral("/pipe");

  enum Kind { Fifo, Folder, LinkToFifo, DanglingLink };
  const struct {
    const char* name;
    QString path;
    Kind kind;
  } cases[] = {
      {"pipe as store", store, Fifo},          {"folder as store", store, Folder},
      {"link to a pipe as store", store, LinkToFifo}, {"pipe as lock", lock, Fifo},
      {"folder as lock", lock, Folder},        {"link to a pipe as lock", lock, LinkToFifo},
      {"dangling link as lock", lock, DanglingLink},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QDir(folder).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString fifo = c.kind == Fifo ? c.path : pipe;
    switch (c.kind) {
      case Folder: ASSERT_TRUE(QDir().mkpath(c.path)); break;
      case DanglingLink: ASSERT_TRUE(QFile::link(folder + QStringLiteral("/nothing"), c.path)); break;
      case LinkToFifo: ASSERT_TRUE(QFile::link(pipe, c.path)); [[fallthrough]];
      case Fifo: ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0); break;
    }

    // The first start writes its date, so the lock is taken too.
    FakeSeams seams;
    seams.date = QDate(2026, 1, 15);
    // The start's own path to the store, in builds with and without the
    // update check.
    auto run = std::async(std::launch::async, [] {
      if (const auto settings = ui::ProgramSettings()) RunUpdateReminder(*settings);
    });
    testing::EndIfStillRunning(run, "the start blocked on the settings file");
    EXPECT_TRUE(seams.messages.empty());
    QSettings settings(store, QSettings::NativeFormat);
    EXPECT_TRUE(QFileInfo(store).isFile() && !QFileInfo(store).isSymLink());
    EXPECT_EQ(settings.value(QStringLiteral("Settings/") + kValueName).toString(), kJanuary15);
    EXPECT_FALSE(QFileInfo::exists(lock) || QFileInfo(lock).isSymLink()) << "the lock is let go";
    const QStringList aside =
        QDir(folder).entryList({QFileInfo(c.path).fileName() + QStringLiteral(".unreadable-*")},
                               QDir::AllEntries | QDir::System);
    EXPECT_EQ(aside.size(), 1) << aside.join(u' ').toStdString();
  }
  QDir(folder).removeRecursively();
}

}  // namespace
}  // namespace quillora
