/*
 * One application-wide event filter looks at drag events on every widget and claims only those
 * carrying a saved reading; the drop itself is sent on later as readingDropped.
 */
#include "gui/common/reading_drops.h"

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include "core/report/saved_reading.h"

namespace quillora::ui {

QString DroppedReading(const QMimeData* data) {
  if (!data || !data->hasUrls()) return {};
  const QList<QUrl> urls = data->urls();
  // Several files or a URL that is no local file give an empty result.
  if (urls.size() != 1 || !urls.front().isLocalFile()) return {};
  const QString path = urls.front().toLocalFile();
  return HasSavedReadingExtension(path.toStdString()) ? path : QString();
}

ReadingDrops::ReadingDrops(QObject* parent) : QObject(parent) {
  QCoreApplication::instance()->installEventFilter(this);
}

ReadingDrops::~ReadingDrops() {
  if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

bool ReadingDrops::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if ((type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) || !watched->isWidgetType())
    return false;
  // DragEnter and DragMove events derive from QDropEvent in Qt, so one cast serves all three.
  auto* drop = static_cast<QDropEvent*>(event);
  const QString path = DroppedReading(drop->mimeData());
  if (path.isEmpty()) return false;
  // Returning true consumes the event, so the widget below never handles this drag; returning
  // false above leaves other drops to it.
  drop->acceptProposedAction();
  if (type == QEvent::Drop)
    QMetaObject::invokeMethod(this, [this, path] { emit readingDropped(path); }, Qt::QueuedConnection);
  return true;
}

void TakeReadingDrops(QWidget* window) { window->setAcceptDrops(true); }

}  // namespace quillora::ui
