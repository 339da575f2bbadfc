/*
 * Handles file paths at the operating-system level for the windows: it recovers the exact bytes of
 * names that did not decode cleanly, proposes a file name from a person's name, and explains in
 * translated words why a path cannot be read or written. NativePath is the core step: it keeps the
 * plain encoding unless the path holds replacement characters and does not exist. In that case it
 * walks the path part by part, matching each undecodable part against the folder's entries.
 * IsRegularFile and FileProblem pass paths through it so that such names still reach stat and
 * access.
 */
#include "gui/common/file_names.h"

#include <dirent.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace quillora::ui {
namespace {

// The context the catalogue files tr() under in this namespace, so that its
// translations apply.
QString tr(const char* text) { return QCoreApplication::translate("quillora::ui", text); }

bool Exists(const QByteArray& native) {
  struct stat st {};
  // lstat does not follow links, so a link whose target is missing still counts as existing.
  return ::lstat(native.constData(), &st) == 0;
}

// The one entry of `folder` whose name reads as `name`; empty when there is
// none or more than one.
QByteArray EntryReadingAs(const QByteArray& folder, const QString& name) {
  // An empty folder means the path is relative, so the current directory is read.
  DIR* dir = ::opendir(folder.isEmpty() ? "." : folder.constData());
  if (!dir) return {};
  QByteArray found;
  int matches = 0;
  while (const dirent* entry = ::readdir(dir)) {
    const QByteArray bytes(entry->d_name);
    if (QFile::decodeName(bytes) == name) {
      found = bytes;
      ++matches;
    }
  }
  ::closedir(dir);
  // Several entries with different bytes can decode to the same text; with none or more than one
  // match, the name is not guessed.
  return matches == 1 ? found : QByteArray();
}

QString Shown(const QString& path) { return QDir::toNativeSeparators(path); }

}  // namespace

QByteArray NativePath(const QString& path) {
  const QByteArray plain = QFile::encodeName(path);
  // Bytes a name could not be read with come in as the replacement character.
  if (!path.contains(QChar::ReplacementCharacter) || Exists(plain)) return plain;
  const bool absolute = path.startsWith(QLatin1Char('/'));
  QByteArray resolved = absolute ? QByteArray("/") : QByteArray();
  const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
  for (qsizetype i = 0; i < parts.size(); ++i) {
    const QString& part = parts[i];
    // The folder is saved before the slash is added, so the search reads it as built so far: empty
    // (current directory) or "/" for the first part.
    const QByteArray folder = resolved;
    if (!resolved.isEmpty() && !resolved.endsWith('/')) resolved += '/';
    QByteArray name = QFile::encodeName(part);
    if (part.contains(QChar::ReplacementCharacter) && !Exists(resolved + name)) {
      name = EntryReadingAs(folder, part);
      // One part that cannot be matched abandons the walk, and the plain encoding lets the caller
      // meet a missing file.
      if (name.isEmpty()) return plain;
    }
    resolved += name;
  }
  return resolved;
}

bool IsRegularFile(const QString& path) {
  struct stat st {};
  // Unlike Exists, stat follows links, so a link to a regular file counts.
  return ::stat(NativePath(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

QString ProposedFileName(const QString& name, const QString& suffix) {
  QString base;
  for (const QChar c : name.trimmed()) {
    if (c == QLatin1Char('/') || c == QLatin1Char('\\'))
      base += QLatin1Char('_');
    else if (c.category() != QChar::Other_Control)
      base += c;
  }
  if (base.isEmpty()) return {};
  // File systems take 255 bytes a name; a character is cut whole.
  constexpr qsizetype kNameMaxBytes = 255;
  // Room for the base is 255 bytes minus the dot and the suffix: 251 bytes for "qlr".
  const qsizetype room = kNameMaxBytes - 1 - QFile::encodeName(suffix).size();
  while (QFile::encodeName(base).size() > room) {
    base.chop(1);
    // Chopping a low surrogate leaves its high half; dropping that too keeps the character whole.
    if (!base.isEmpty() && base.back().isHighSurrogate()) base.chop(1);
  }
  // Trimmed again because a cut can end in a space.
  return base.trimmed() + QLatin1Char('.') + suffix;
}

QString PathInFolder(const QString& folder, const QString& fileName) {
  return fileName.isEmpty() ? folder : QDir(folder).filePath(fileName);
}

QString FileProblem(const QString& path, FileUse use) {
  const QFileInfo file(path);
  const QString folder = file.absolutePath();
  const QFileInfo folderInfo(folder);
  // The folder is checked first, so a missing folder is reported instead of a missing file.
  if (!folderInfo.exists()) return tr("The folder %1 does not exist.").arg(Shown(folder));
  if (!folderInfo.isDir()) return tr("%1 is not a folder.").arg(Shown(folder));
  const QByteArray native = NativePath(file.absoluteFilePath());
  if (use == FileUse::Read) {
    // QFileInfo can miss a name that did not decode; lstat on the native bytes still finds it.
    if (!file.exists() && !Exists(native)) return tr("The file %1 does not exist.").arg(Shown(path));
    if (file.isDir()) return tr("%1 is a folder, not a file.").arg(Shown(path));
    if (::access(native.constData(), R_OK) != 0)
      return tr("You do not have permission to read %1.").arg(Shown(path));
    return {};
  }
  if (file.isDir()) return tr("%1 is a folder, not a file.").arg(Shown(path));
  // A dangling link is not reported by exists(), so isSymLink catches it here.
  if ((file.exists() || file.isSymLink()) && !file.isFile())
    return tr("%1 is not a regular file.").arg(Shown(path));
  const QByteArray nativeFolder = QFile::encodeName(folder);
  struct statvfs disk {};
  // If statvfs fails, the drive checks are skipped and the permission checks still run.
  if (::statvfs(nativeFolder.constData(), &disk) == 0) {
    if (disk.f_flag & ST_RDONLY) return tr("The drive holding %1 is read-only.").arg(Shown(folder));
    if (disk.f_bavail == 0) return tr("The drive holding %1 is full.").arg(Shown(folder));
  }
  // Creating a file needs both write and search permission on the folder.
  if (::access(nativeFolder.constData(), W_OK | X_OK) != 0)
    return tr("You do not have permission to write in the folder %1.").arg(Shown(folder));
  if (file.exists() && ::access(native.constData(), W_OK) != 0)
    return tr("You do not have permission to change %1.").arg(Shown(path));
  return {};
}

}  // namespace quillora::ui
