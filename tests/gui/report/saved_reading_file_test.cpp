// Writing saved readings: the atomic replace, links, failures and long names.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <filesystem>

#include "gui/report/saved_reading_file.h"

namespace quillora {
namespace {

namespace fs = std::filesystem;

const QByteArray kReading = "\x96\xC3\xC3\r\n\x88\r\n";

QByteArray FileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

void Write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

QStringList Entries(const QTemporaryDir& dir) {
  return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

class SavedReadingFileTest : public ::testing::TestWithParam<bool> {
 protected:
  // The usual save, or the short temporary name used for long names.
  bool Save(const QString& path, const QByteArray& bytes) {
    return GetParam() ? WriteThroughShortTemporaryName(path, bytes) : WriteSavedReadingFile(path, bytes);
  }
  QTemporaryDir dir;
};

TEST_P(SavedReadingFileTest, ReplacesTheWholeFileAndKeepsItsPermissions) {
  const QString path = dir.filePath(QStringLiteral("ann.qlr"));
  Write(path, "an older, longer file that must be replaced entirely .......................");
  const auto permissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup;
  ASSERT_TRUE(QFile::setPermissions(path, permissions));
  ASSERT_TRUE(Save(path, kReading));
  EXPECT_EQ(FileBytes(path), kReading);
  EXPECT_EQ(QFile::permissions(path), permissions);
  EXPECT_EQ(Entries(dir), QStringList{QStringLiteral("ann.qlr")}) << "no temporary file is left beside the saved one";
}

TEST_P(SavedReadingFileTest, SavesUnderANameOf250Bytes) {
  const QString path = dir.filePath(QString(246, QLatin1Char('b')) + QStringLiteral(".qlr"));
  ASSERT_TRUE(Save(path, "old"));
  ASSERT_TRUE(Save(path, kReading));
  EXPECT_EQ(FileBytes(path), kReading);
  EXPECT_EQ(Entries(dir).size(), 1);
}

// A full disk, simulated by a file size limit, which holds for root as well.
TEST_P(SavedReadingFileTest, FailedSaveKeepsTheOldFile) {
  const QString path = dir.filePath(QStringLiteral("ann.qlr"));
  const QByteArray old = "old bytes\r\n";
  Write(path, old);

  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit tiny = saved;
  tiny.rlim_cur = 4;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
  const bool ok = Save(path, kReading);
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previousHandler);

  EXPECT_FALSE(ok);
  EXPECT_EQ(FileBytes(path), old);
  EXPECT_EQ(Entries(dir), QStringList{QStringLiteral("ann.qlr")});
}

TEST_P(SavedReadingFileTest, ReportsSavesThatCannotHappen) {
  Write(dir.filePath(QStringLiteral("plain")), "x");
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.qlr")));
  EXPECT_FALSE(Save(dir.filePath(QStringLiteral("plain/x.qlr")), kReading));
  EXPECT_FALSE(Save(dir.filePath(QStringLiteral("no/such/x.qlr")), kReading));
  EXPECT_FALSE(Save(dir.filePath(QStringLiteral("folder.qlr")), kReading));
  EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("folder.qlr"))).isDir());
  EXPECT_EQ(Entries(dir).size(), 2) << "no temporary file is left behind";
}

INSTANTIATE_TEST_SUITE_P(Writers, SavedReadingFileTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "ShortTemporaryName" : "SaveFile"; });

TEST(SavedReadingFile, SavingThroughALinkUpdatesItsTarget) {
  QTemporaryDir dir;
  const QString target = dir.filePath(QStringLiteral("real.qlr"));
  Write(target, "old");
  const QString link = dir.filePath(QStringLiteral("link.qlr"));
  ASSERT_TRUE(QFile::link(target, link));
  ASSERT_TRUE(WriteSavedReadingFile(link, kReading));
  EXPECT_TRUE(QFileInfo(link).isSymLink());
  EXPECT_EQ(FileBytes(target), kReading);

  // A relative link in another folder: the file it points at is replaced.
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub")));
  const QString relative = dir.filePath(QStringLiteral("sub/rel.qlr"));
  fs::create_symlink("../real.qlr", relative.toStdString());
  ASSERT_TRUE(WriteSavedReadingFile(relative, "again"));
  EXPECT_TRUE(QFileInfo(relative).isSymLink());
  EXPECT_EQ(FileBytes(target), "again");
  EXPECT_EQ(Entries(dir).size(), 3);
}

TEST(SavedReadingFile, ShortTemporaryNameRefusesLinksAndSpecialFiles) {
  QTemporaryDir dir;
  const QString target = dir.filePath(QStringLiteral("real.qlr"));
  Write(target, "old");
  const QString link = dir.filePath(QStringLiteral("link.qlr"));
  ASSERT_TRUE(QFile::link(target, link));
  EXPECT_FALSE(WriteThroughShortTemporaryName(link, kReading));
  EXPECT_TRUE(QFileInfo(link).isSymLink());
  EXPECT_EQ(FileBytes(target), "old");
}

}  // namespace
}  // namespace quillora
