#include "gui/common/remembered.h"

#include <sys/stat.h>

#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QWidget>
#include <cstdio>

namespace quillora::ui {
namespace {

const QString kFolderKey = QStringLiteral("Folders/LastReading");
const QString kRecentKey = QStringLiteral("Recent/Readings");

QString GeometryKey(const QWidget* window) { return QStringLiteral("Windows/") + window->objectName(); }

// Whether what sits at `path` can be opened without blocking or failing for
// good: nothing, or a regular file (through links too). The store must also
// be readable; a lock file QLockFile can read or remove by itself.
bool UsableAsSettingsFile(const QString& path, bool mustRead) {
  const QByteArray native = QFile::encodeName(path);
  struct stat st {};
  if (::lstat(native.constData(), &st) != 0) return true;
  if (::stat(native.constData(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  return !mustRead || QFile(path).open(QIODevice::ReadOnly);
}

// Renames what is in the way aside, with a note; false when it stays.
bool SetAside(const QString& path) {
  const QString stem =
      path + QStringLiteral(".unreadable-") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
  QString aside = stem;
  for (int n = 2; QFileInfo(aside).exists() || QFileInfo(aside).isSymLink(); ++n)
    aside = stem + QLatin1Char('-') + QString::number(n);
  const QByteArray from = QFile::encodeName(path);
  // A plain rename: QFile::rename would copy, and so read, what it cannot rename.
  if (std::rename(from.constData(), QFile::encodeName(aside).constData()) != 0) {
    std::fprintf(stderr, "quillora: %s is not a readable regular file and cannot be renamed; settings are not used\n",
                 from.constData());
    return false;
  }
  std::fprintf(stderr, "quillora: %s is not a readable regular file; it was renamed to %s\n", from.constData(),
               QFile::encodeName(aside).constData());
  return true;
}

bool ClearedForUse(const QString& path, bool mustRead) {
  return UsableAsSettingsFile(path, mustRead) || SetAside(path);
}

class GeometryKeeper : public QObject {
 public:
  explicit GeometryKeeper(QWidget* window) : QObject(window), window_(window) { window->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != window_) return false;
    if (event->type() == QEvent::Show && !restored_) {
      restored_ = true;
      const auto store = ProgramSettings();
      QRect rect = store ? store->value(GeometryKey(window_)).toRect() : QRect();
      // A place kept from a smaller content or font is taken without its
      // size: the content as it is now must show whole.
      const QSize needed = window_->property(kNeededSizeProperty).toSize();
      if (rect.isValid() && needed.isValid() && (rect.width() < needed.width() || rect.height() < needed.height()))
        rect.setSize(rect.size().expandedTo(needed));
      if (rect.isValid() && FitsAScreen(rect)) window_->setGeometry(rect);
    } else if (event->type() == QEvent::Hide && restored_ && !window_->isMinimized()) {
      if (const auto store = ProgramSettings())
        store->setValue(GeometryKey(window_), window_->normalGeometry().isValid() ? window_->normalGeometry()
                                                                                  : window_->geometry());
    }
    return false;
  }

 private:
  QWidget* window_;
  bool restored_ = false;
};

}  // namespace

QString ProgramSettingsPath() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         QStringLiteral("/quillora/quillora.conf");
}

std::unique_ptr<QSettings> CheckedSettings(const QString& path) {
  if (!ClearedForUse(path, true) || !ClearedForUse(path + QStringLiteral(".lock"), false)) return nullptr;
  return std::make_unique<QSettings>(path, QSettings::NativeFormat);
}

// A fresh store each time: a few reads a session, and always what the file holds.
std::unique_ptr<QSettings> ProgramSettings() { return CheckedSettings(ProgramSettingsPath()); }

void RememberGeometry(QWidget* window) { new GeometryKeeper(window); }

bool FitsAScreen(const QRect& rect) {
  for (const QScreen* screen : QGuiApplication::screens())
    if (screen->availableGeometry().contains(rect)) return true;
  return false;
}

QString LastFolder() {
  const auto store = ProgramSettings();
  const QString folder = store ? store->value(kFolderKey).toString() : QString();
  if (QFileInfo(folder).isAbsolute() && QFileInfo(folder).isDir()) return folder;
  // A dialog given a folder that is not there starts wherever the program was
  // started, and a save there fails: home stands in for a missing Documents.
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (QFileInfo(documents).isAbsolute() && QFileInfo(documents).isDir()) return documents;
  return QDir::homePath();
}

void RememberFolder(const QString& filePath) {
  if (const auto store = ProgramSettings()) store->setValue(kFolderKey, QFileInfo(filePath).absolutePath());
}

QStringList RecentReadings() {
  const auto store = ProgramSettings();
  if (!store) return {};
  QStringList list = store->value(kRecentKey).toStringList();
  list.removeAll(QString());
  return list.mid(0, kRecentReadings);
}

void AddRecentReading(const QString& path) {
  const QString absolute = QFileInfo(path).absoluteFilePath();
  QStringList list = RecentReadings();
  list.removeAll(absolute);
  list.prepend(absolute);
  if (const auto store = ProgramSettings()) store->setValue(kRecentKey, list.mid(0, kRecentReadings));
}

void ClearRecentReadings() {
  if (const auto store = ProgramSettings()) store->remove(kRecentKey);
}

void RemoveRecentReading(const QString& path) {
  QStringList list = RecentReadings();
  list.removeAll(path);
  if (const auto store = ProgramSettings()) store->setValue(kRecentKey, list);
}

}  // namespace quillora::ui
