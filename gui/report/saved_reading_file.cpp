#include "gui/report/saved_reading_file.h"

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryFile>
#include <cstdio>

#include "core/report/saved_reading.h"

namespace quillora {
namespace {

// Longest file name the usual file systems take, in bytes.
constexpr qsizetype kNameMax = 255;
// What QSaveFile's temporary name adds to the target's name: ".XXXXXX".
constexpr qsizetype kTemporarySuffix = 7;

// Temporary names of killed saves: QSaveFile's "<name>.qlr.XXXXXX", this
// file's short ".quillora-XXXXXX", and earlier versions' ".<name>.tmp<pid>-<n>".
const QRegularExpression& LeftoverName() {
  static const QRegularExpression pattern(QStringLiteral(
      "^(?:.+\\.qlr\\.[A-Za-z0-9]{6}|\\.quillora-[A-Za-z0-9]{6}|\\..+\\.tmp[0-9]+-[0-9]+)$"));
  return pattern;
}

bool IsLeftover(const QFileInfo& entry, const QDateTime& olderThan) {
  if (entry.isSymLink() || !entry.isFile() || !LeftoverName().match(entry.fileName()).hasMatch()) return false;
  if (entry.lastModified() >= olderThan || entry.size() > static_cast<qint64>(kSavedFileMaxBytes)) return false;
  QFile file(entry.filePath());
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QByteArray bytes = file.read(static_cast<qint64>(kSavedFileMaxBytes) + 1);
  return HoldsOnlySavedReadingBytes(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

}  // namespace

void RemoveSaveLeftovers(const QString& folder, const QDateTime& olderThan) {
  const QFileInfoList entries =
      QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks | QDir::NoDotAndDotDot);
  for (const QFileInfo& entry : entries)
    if (IsLeftover(entry, olderThan)) QFile::remove(entry.filePath());
}

bool WriteThroughShortTemporaryName(const QString& path, const QByteArray& bytes) {
  const QFileInfo target(path);
  if (target.isSymLink() || (target.exists() && (!target.isFile() || !target.isWritable()))) return false;
  QTemporaryFile temporary(target.absolutePath() + QStringLiteral("/.quillora-XXXXXX"));
  if (!temporary.open()) return false;
  temporary.setPermissions(target.exists() ? target.permissions()
                                           : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser |
                                                 QFile::WriteUser | QFile::ReadGroup | QFile::ReadOther);
  if (temporary.write(bytes) != bytes.size() || !temporary.flush() || ::fsync(temporary.handle()) != 0) return false;
  temporary.close();
  // A plain rename replaces the target in one step; QFile::rename would not
  // replace an existing file.
  if (std::rename(QFile::encodeName(temporary.fileName()).constData(),
                  QFile::encodeName(target.absoluteFilePath()).constData()) != 0)
    return false;
  temporary.setAutoRemove(false);
  return true;
}

bool WriteSavedReadingFile(const QString& path, const QByteArray& bytes) {
  const QFileInfo target(path);
  // Replacing a device or a pipe (or what a link to one points at) with a
  // plain file would break it: such a target is refused.
  if ((target.exists() || target.isSymLink()) && !target.isFile()) return false;

  // The file that is replaced: the link's target when saving through a link.
  const QFileInfo replaced(target.exists() ? target.canonicalFilePath() : target.absoluteFilePath());
  RemoveSaveLeftovers(replaced.absolutePath(), QDateTime::currentDateTime().addSecs(-60));

  QSaveFile file(path);
  // QSaveFile::commit overlooks a failure of its last flush (a full disk
  // then gives a cut file): the flush is checked here first.
  if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush() &&
      file.error() == QFileDevice::NoError && file.commit())
    return true;
  file.cancelWriting();
  // QSaveFile names its temporary file after the target, which a name near
  // the limit cannot take.
  if (QFile::encodeName(replaced.fileName()).size() + kTemporarySuffix > kNameMax)
    return WriteThroughShortTemporaryName(replaced.absoluteFilePath(), bytes);
  return false;
}

}  // namespace quillora
