#include "gui/common/remembered.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QWidget>
#include <memory>

namespace quillora::ui {
namespace {

const QString kFolderKey = QStringLiteral("Folders/LastReading");
const QString kRecentKey = QStringLiteral("Recent/Readings");

QString GeometryKey(const QWidget* window) { return QStringLiteral("Windows/") + window->objectName(); }

// A fresh store each time: a few reads a session, and always what the file holds.
std::unique_ptr<QSettings> Store() {
  return std::make_unique<QSettings>(ProgramSettingsPath(), QSettings::NativeFormat);
}

class GeometryKeeper : public QObject {
 public:
  explicit GeometryKeeper(QWidget* window) : QObject(window), window_(window) { window->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != window_) return false;
    if (event->type() == QEvent::Show && !restored_) {
      restored_ = true;
      const QRect rect = Store()->value(GeometryKey(window_)).toRect();
      if (rect.isValid() && FitsAScreen(rect)) window_->setGeometry(rect);
    } else if (event->type() == QEvent::Hide && restored_ && !window_->isMinimized()) {
      Store()->setValue(GeometryKey(window_), window_->normalGeometry().isValid() ? window_->normalGeometry()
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

void RememberGeometry(QWidget* window) { new GeometryKeeper(window); }

bool FitsAScreen(const QRect& rect) {
  for (const QScreen* screen : QGuiApplication::screens())
    if (screen->availableGeometry().contains(rect)) return true;
  return false;
}

QString LastFolder() {
  const QString folder = Store()->value(kFolderKey).toString();
  if (!folder.isEmpty() && QFileInfo(folder).isDir()) return folder;
  return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

void RememberFolder(const QString& filePath) {
  Store()->setValue(kFolderKey, QFileInfo(filePath).absolutePath());
}

QStringList RecentReadings() {
  QStringList list = Store()->value(kRecentKey).toStringList();
  list.removeAll(QString());
  return list.mid(0, kRecentReadings);
}

void AddRecentReading(const QString& path) {
  const QString absolute = QFileInfo(path).absoluteFilePath();
  QStringList list = RecentReadings();
  list.removeAll(absolute);
  list.prepend(absolute);
  Store()->setValue(kRecentKey, list.mid(0, kRecentReadings));
}

void RemoveRecentReading(const QString& path) {
  QStringList list = RecentReadings();
  list.removeAll(path);
  Store()->setValue(kRecentKey, list);
}

}  // namespace quillora::ui
