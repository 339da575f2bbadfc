// Every write of what the program remembers goes through the checked store:
// a pipe planted at the settings' lock file must not block it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <future>

#include "gui/common/remembered.h"
#include "support/hang_guard.h"

namespace quillora::ui {
namespace {

// Puts a named pipe at the settings lock path before each of two remembered writes. Each write
// runs on its own thread, so a write that blocks fails the test instead of hanging it. The test
// then checks the value was kept and deletes any "*.unreadable-*" files left next to the lock.
TEST(SettingsStore, WritesDoNotBlockOnAPipeAtTheLock) {
  QTemporaryDir dir;
  const QString reading = dir.filePath(QStringLiteral("ann.qlr"));
  const QString lock = ProgramSettingsPath() + QStringLiteral(".lock");
  const struct {
    const char* name;
    std::function<void()> write;
    std::function<bool()> kept;
  } writes[] = {
      {"recent reading", [&] { AddRecentReading(reading); },
       [&] { return RecentReadings() == QStringList{reading}; }},
      {"last folder", [&] { RememberFolder(reading); }, [&] { return LastFolder() == dir.path(); }},
  };
  for (const auto& w : writes) {
    SCOPED_TRACE(w.name);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(lock).absolutePath()));
    QFile::remove(ProgramSettingsPath());
    // mkfifo fails if anything already sits at the lock path, so the second pass also checks that
    // the first write left that path free.
    ASSERT_EQ(mkfifo(QFile::encodeName(lock).constData(), 0600), 0);
    auto run = std::async(std::launch::async, w.write);
    testing::EndIfStillRunning(run, "the write blocked on the lock");
    EXPECT_TRUE(w.kept());
    for (const QString& aside : QDir(QFileInfo(lock).absolutePath())
                                    .entryList({QStringLiteral("*.unreadable-*")}, QDir::System | QDir::Files))
      QFile::remove(QFileInfo(lock).absolutePath() + QLatin1Char('/') + aside);
  }
}

}  // namespace
}  // namespace quillora::ui
