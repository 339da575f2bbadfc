// Writing saved readings: the atomic replace, links, failures, long names,
// and the files beside a save that it must leave alone.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <chrono>
#include <filesystem>

#include "gui/report/saved_reading_file.h"

namespace quillora {
namespace {

namespace fs = std::filesystem;

// Every save is checked against these bytes byte for byte, so any change to line ends or encoding
// on the way to disk shows up as a mismatch.
const QByteArray kReading = "\x96\xC3\xC3\r\n\x88\r\n";

QByteArray FileBytes(const QString& path) {
  QFile file(path);
  // A file that can't be opened returns a marker rather than an empty array, so a failure message
  // tells a missing file from an empty one.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

void Write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  // ASSERT_TRUE in a void helper only leaves the helper, so the test goes on after a failed open
  // and fails at its later checks.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

QStringList Entries(const QTemporaryDir& dir) {
  // Hidden and System are included so that dot-named leftovers, links and special files are
  // counted too, and dot entries are dropped so a tidy folder lists only the expected names.
  return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

class SavedReadingFileTest : public ::testing::Test {
 protected:
  bool Save(const QString& path, const QByteArray& bytes) { return WriteSavedReadingFile(path, bytes); }
  // Each test gets a fresh folder, which QTemporaryDir removes with its contents when the test
  // ends.
  QTemporaryDir dir;
};

TEST_F(SavedReadingFileTest, ReplacesTheWholeFileAndKeepsItsPermissions) {
  const QString path = dir.filePath(QStringLiteral("ann.qlr"));
  // The old contents are longer than the new reading, so a write that didn't truncate would leave
  // a tail behind the new bytes.
  Write(path, "an older, longer file that must be replaced entirely .......................");
  // This mode is unlikely to be the default for a new file, so the check shows the replacement
  // carries the old file's permissions.
  const auto permissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup;
  ASSERT_TRUE(QFile::setPermissions(path, permissions));
  ASSERT_TRUE(Save(path, kReading));
  EXPECT_EQ(FileBytes(path), kReading);
  EXPECT_EQ(QFile::permissions(path), permissions);
  EXPECT_EQ(Entries(dir), QStringList{QStringLiteral("ann.qlr")}) << "no temporary file is left beside the saved one";
}

TEST_F(SavedReadingFileTest, SavesUnderANameOf250Bytes) {
  // The 246 characters plus ".qlr" make a 250-byte name, so the save must work when there is
  // little room left to add to the name.
  const QString path = dir.filePath(QString(246, QLatin1Char('b')) + QStringLiteral(".qlr"));
  // The first save creates the file and the second replaces an existing one, so both cases run at
  // this name length.
  ASSERT_TRUE(Save(path, "old"));
  ASSERT_TRUE(Save(path, kReading));
  EXPECT_EQ(FileBytes(path), kReading);
  EXPECT_EQ(Entries(dir).size(), 1);
}

// A full disk, simulated by a file size limit, which holds for root as well.
TEST_F(SavedReadingFileTest, FailedSaveKeepsTheOldFile) {
  const QString path = dir.filePath(QStringLiteral("ann.qlr"));
  const QByteArray old = "old bytes\r\n";
  Write(path, old);

  // The current limit is kept so it can be restored straight after the save, whatever the save
  // returns.
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Going over RLIMIT_FSIZE raises SIGXFSZ, whose default action ends the process. Ignoring it
  // makes the write fail with EFBIG instead, so Save can report the failure.
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit tiny = saved;
  // The limit is smaller than kReading, so writing the new contents must fail partway.
  tiny.rlim_cur = 4;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
  const bool ok = Save(path, kReading);
  // The limit and handler are restored before the checks, so the rest of the process can write
  // freely.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previousHandler);

  EXPECT_FALSE(ok);
  EXPECT_EQ(FileBytes(path), old);
  EXPECT_EQ(Entries(dir), QStringList{QStringLiteral("ann.qlr")});
}

TEST_F(SavedReadingFileTest, ReportsSavesThatCannotHappen) {
  Write(dir.filePath(QStringLiteral("plain")), "x");
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.qlr")));
  // The parent path here is a regular file, not a folder.
  EXPECT_FALSE(Save(dir.filePath(QStringLiteral("plain/x.qlr")), kReading));
  EXPECT_FALSE(Save(dir.filePath(QStringLiteral("no/such/x.qlr")), kReading));
  // The target is a folder. The save must fail and must not replace the folder with a file.
  EXPECT_FALSE(Save(dir.filePath(QStringLiteral("folder.qlr")), kReading));
  EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("folder.qlr"))).isDir());
  // Only "plain" and "folder.qlr" remain.
  EXPECT_EQ(Entries(dir).size(), 2) << "no temporary file is left behind";
}

TEST(SavedReadingFile, SavingThroughALinkUpdatesItsTarget) {
  QTemporaryDir dir;
  const QString target = dir.filePath(QStringLiteral("real.qlr"));
  Write(target, "old");
  const QString link = dir.filePath(QStringLiteral("link.qlr"));
  ASSERT_TRUE(QFile::link(target, link));
  ASSERT_TRUE(WriteSavedReadingFile(link, kReading));
  // The link must still be a link afterwards. Renaming a new file onto the link's own path would
  // have turned it into a regular file.
  EXPECT_TRUE(QFileInfo(link).isSymLink());
  EXPECT_EQ(FileBytes(target), kReading);

  // A relative link in another folder: the file it points at is replaced.
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub")));
  const QString relative = dir.filePath(QStringLiteral("sub/rel.qlr"));
  // The link text is relative to "sub", the link's own folder, so the target must be resolved from
  // there and not from the working directory.
  fs::create_symlink("../real.qlr", relative.toStdString());
  ASSERT_TRUE(WriteSavedReadingFile(relative, "again"));
  EXPECT_TRUE(QFileInfo(relative).isSymLink());
  EXPECT_EQ(FileBytes(target), "again");
  // The three entries are real.qlr, link.qlr and sub.
  EXPECT_EQ(Entries(dir).size(), 3);
}

// A link to anything but a file is refused, and what it points at kept.
TEST(SavedReadingFile, RefusesLinksToAnythingButAFile) {
  QTemporaryDir dir;
  ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("fifo"))).constData(), 0600), 0);
  ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("fifo")), dir.filePath(QStringLiteral("to-fifo.qlr"))));
  // "none" is never created, so this link dangles.
  ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("none")), dir.filePath(QStringLiteral("dangling.qlr"))));
  const QStringList before = Entries(dir);
  EXPECT_FALSE(WriteSavedReadingFile(dir.filePath(QStringLiteral("to-fifo.qlr")), kReading));
  EXPECT_FALSE(WriteSavedReadingFile(dir.filePath(QStringLiteral("dangling.qlr")), kReading));
  // Neither link was replaced and nothing new appeared.
  EXPECT_EQ(Entries(dir), before);
  struct stat fifo {};
  // lstat looks at the FIFO itself, confirming it was not replaced by a regular file.
  ASSERT_EQ(::lstat(QFile::encodeName(dir.filePath(QStringLiteral("fifo"))).constData(), &fifo), 0);
  EXPECT_TRUE(S_ISFIFO(fifo.st_mode));
}

// Backups kept beside saved readings, in every shape people give them, old
// and holding a saved reading's bytes: a save into their folder, directly or
// through a link to it, leaves every one of them as it was.
TEST(SavedReadingFile, SavingNeverRemovesFilesBesideIt) {
  QTemporaryDir dir;
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("elsewhere")));
  // These names look like the temporary or backup names a save might create or clean up, so a save
  // that removed matching files would delete them.
  const QStringList backups = {QStringLiteral("Ann.qlr.backup"), QStringLiteral("Ann.qlr.before"),
                               QStringLiteral("Bob.qlr.orig01"), QStringLiteral("Holiday.qlr.2024ab"),
                               QStringLiteral(".quillora-abc123"), QStringLiteral(".Ann.qlr.tmp12-3"),
                               QStringLiteral("elsewhere/Cat.qlr.backup")};
  // They are dated two days back, so a cleanup of stale leftovers chosen by age would also pick
  // them.
  const auto twoDaysAgo = fs::file_time_type::clock::now() - std::chrono::hours(48);
  for (const QString& name : backups) {
    Write(dir.filePath(name), kReading);
    fs::last_write_time(dir.filePath(name).toStdString(), twoDaysAgo);
  }
  Write(dir.filePath(QStringLiteral("elsewhere/real.qlr")), "old");
  // The second save goes through this link and lands in "elsewhere", next to Cat.qlr.backup.
  ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("elsewhere/real.qlr")), dir.filePath(QStringLiteral("link.qlr"))));

  ASSERT_TRUE(WriteSavedReadingFile(dir.filePath(QStringLiteral("Ann.qlr")), kReading));
  ASSERT_TRUE(WriteSavedReadingFile(dir.filePath(QStringLiteral("link.qlr")), kReading));
  for (const QString& name : backups) EXPECT_EQ(FileBytes(dir.filePath(name)), kReading) << name.toStdString();
}

}  // namespace
}  // namespace quillora
