#pragma once
// Saved readings dropped on any of the program's windows. Only a single
// local file named like a saved reading is taken: the drop cursor shows for
// nothing else, and text boxes keep taking the texts dropped on them.
#include <QObject>
#include <QString>

class QMimeData;
class QWidget;

namespace quillora::ui {

// The saved reading a drag carries, or empty when it carries anything else.
QString DroppedReading(const QMimeData* data);

class ReadingDrops : public QObject {
  Q_OBJECT
 public:
  // Watches every window of the application; `windows` must accept drops
  // (TakeReadingDrops) for the drag to reach them.
  explicit ReadingDrops(QObject* parent = nullptr);
  ~ReadingDrops() override;

 signals:
  // Sent once the drop is over, so that what opening the file shows does not
  // hold the drag's source waiting.
  void readingDropped(const QString& path);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

// Lets drags reach `window` and everything on it.
void TakeReadingDrops(QWidget* window);

}  // namespace quillora::ui
