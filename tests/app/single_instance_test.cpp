// One copy per user: the lock in-process, and the real program started twice.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QThread>

#include "app/single_instance.h"

namespace quillora {
namespace {

// A process number that belonged to a program which has ended.
qint64 DeadPid() {
  QProcess p;
  p.start(QStringLiteral("/bin/true"));
  p.waitForFinished();
  return p.processId() ? p.processId() : 999999;
}

qint64 LockOwner(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return 0;
  return f.readLine().trimmed().toLongLong();
}

TEST(SingleInstance, SecondHolderIsRefusedUntilTheFirstEnds) {
  QTemporaryDir dir;
  const QString path = dir.filePath("quillora.lock");
  {
    SingleInstance first(path);
    EXPECT_TRUE(first.isFirst());
    SingleInstance second(path);
    EXPECT_FALSE(second.isFirst());
  }
  SingleInstance after(path);
  EXPECT_TRUE(after.isFirst());
}

TEST(SingleInstance, LockOfACrashedCopyIsTakenOver) {
  QTemporaryDir dir;
  const QString path = dir.filePath("quillora.lock");
  {
    QFile stale(path);
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write(QByteArray::number(DeadPid()) + "\nquillora\n" + QSysInfo::machineHostName().toUtf8() + "\n");
  }
  SingleInstance instance(path);
  EXPECT_TRUE(instance.isFirst());
  EXPECT_EQ(LockOwner(path), QCoreApplication::applicationPid());
}

TEST(SingleInstance, OldLockOfALiveCopyStillHolds) {
  QTemporaryDir dir;
  const QString path = dir.filePath("quillora.lock");
  SingleInstance first(path);
  ASSERT_TRUE(first.isFirst());
  // A copy that has run for days keeps its lock.
  QFile lock(path);
  ASSERT_TRUE(lock.open(QIODevice::ReadWrite));
  ASSERT_TRUE(lock.setFileTime(QDateTime::currentDateTime().addDays(-3), QFileDevice::FileModificationTime));
  lock.close();
  SingleInstance second(path);
  EXPECT_FALSE(second.isFirst());
}

class ProgramProcess : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(home.isValid());
    // The runtime folder must belong to the user alone, or Qt will not use it.
    runtime = home.filePath("runtime");
    ASSERT_TRUE(QDir().mkpath(runtime));
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }
  void TearDown() override {
    for (QProcess* p : started) {
      if (p->state() != QProcess::NotRunning) {
        p->kill();
        p->waitForFinished(5000);
      }
      delete p;
    }
  }

  QProcess* Start() {
    auto* p = new QProcess;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_RUNTIME_DIR", runtime);
    env.insert("HOME", home.path());
    env.insert("XDG_CONFIG_HOME", home.filePath("config"));
    env.insert("XDG_CACHE_HOME", home.filePath("cache"));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p->setProcessEnvironment(env);
    p->start(QStringLiteral(QUILLORA_PROGRAM), {});
    started.push_back(p);
    EXPECT_TRUE(p->waitForStarted(10000));
    return p;
  }

  QString LockPath() const { return QDir(runtime).filePath("quillora.lock"); }

  // Waits until `p` holds the lock, or gives up after ten seconds.
  bool HoldsLock(QProcess* p) {
    for (int i = 0; i < 100; ++i) {
      if (LockOwner(LockPath()) == p->processId()) return true;
      if (p->state() == QProcess::NotRunning) return false;
      QThread::msleep(100);
    }
    return false;
  }

  static void ExpectEndsAsSecondCopy(QProcess* p) {
    ASSERT_TRUE(p->waitForFinished(20000)) << "a second copy must end by itself";
    EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p->exitCode(), 0);
    EXPECT_TRUE(p->readAllStandardError().contains("Quillora: Application is already running"));
  }

  QTemporaryDir home;
  QString runtime;
  std::vector<QProcess*> started;
};

TEST_F(ProgramProcess, SecondCopyEndsWhileTheFirstRunsOn) {
  QProcess* first = Start();
  ASSERT_TRUE(HoldsLock(first));
  QProcess* second = Start();
  ExpectEndsAsSecondCopy(second);
  EXPECT_EQ(first->state(), QProcess::Running);
  EXPECT_EQ(LockOwner(LockPath()), first->processId()) << "the first copy keeps its lock";
}

TEST_F(ProgramProcess, SecondCopyEndsWhenTheLockIsHeldHere) {
  SingleInstance holder(LockPath());
  ASSERT_TRUE(holder.isFirst());
  ExpectEndsAsSecondCopy(Start());
}

TEST_F(ProgramProcess, CrashedCopyDoesNotBlockTheNextStart) {
  QProcess* crashed = Start();
  ASSERT_TRUE(HoldsLock(crashed));
  crashed->kill();  // SIGKILL: the lock file stays behind
  ASSERT_TRUE(crashed->waitForFinished(5000));
  ASSERT_TRUE(QFileInfo::exists(LockPath()));

  QProcess* next = Start();
  EXPECT_TRUE(HoldsLock(next));
  EXPECT_FALSE(next->waitForFinished(1500)) << "the next copy must keep running";
}

}  // namespace
}  // namespace quillora
