#include "app/single_instance.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace quillora {

QString DefaultLockPath() {
  QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (folder.isEmpty()) folder = QDir::tempPath();
  return QDir(folder).filePath(QStringLiteral("quillora.lock"));
}

SingleInstance::SingleInstance(const QString& lockPath) : lock_(lockPath) {
  // A running copy keeps its lock for days; only a dead owner (or a reused
  // process number now running another program) makes it stale, never its age.
  lock_.setStaleLockTime(0);
  QDir().mkpath(QFileInfo(lockPath).absolutePath());
  first_ = lock_.tryLock(0);
  // A lock that cannot be created at all (unwritable folder) must not keep
  // the user from working: run without the one-copy guard.
  if (!first_ && lock_.error() != QLockFile::LockFailedError) first_ = true;
}

}  // namespace quillora
