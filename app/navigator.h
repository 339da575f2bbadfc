#pragma once
// Owns the program's windows and the moves between them: input, reading,
// report, back, a saved reading, the place finder, the coordinate search, the
// about box and the end of the program. The windows only say what the user
// asked for; none of them knows another.
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <optional>

#include "core/entry/birth_data.h"
#include "core/reading/reading.h"
#include "gui/entry/input_window.h"
#include "gui/reading/reading_window.h"

namespace quillora {

namespace ui {
class ReadingDrops;
}

class Navigator : public QObject {
  Q_OBJECT
 public:
  explicit Navigator(QObject* parent = nullptr);
  // Deletes the windows still open.
  ~Navigator() override;
  Navigator(const Navigator&) = delete;
  Navigator& operator=(const Navigator&) = delete;

  // Shows the input window: the open one, or a new one in its start-up state.
  InputWindow* showInput();
  // Shows `reading` in the reading window, the open one or a new one.
  ReadingWindow* showReading(const Reading& reading);

  // The input form of the reading on show, as "Edit Birth Data" puts it
  // back: what was typed, or the reading's own birth data.
  std::optional<InputForm> readingForm() const { return readingForm_; }
  // A form holding `reading`'s birth data as the boxes show it.
  static InputForm FormOfReading(const Reading& reading);

  // What a later start asks of this copy: raises the user's working window (a
  // modal dialog when one is open) and, when `file` is not empty, opens it as
  // "Open Previously Saved Reading" does, once no dialog is open.
  void activate(const QString& file);

  // The windows open now, or nullptr.
  InputWindow* inputWindow() const { return input_.data(); }
  ReadingWindow* readingWindow() const { return reading_.data(); }
  QWidget* browserWindow() const { return browser_.data(); }

 private:
  InputWindow* newInputWindow();
  ReadingWindow* newReadingWindow();
  ReadingWindow* presentReading(const Reading& reading);
  void readingReady(const Reading& reading);
  void openSavedReading();
  void openSavedReadingFile(const QString& path);
  // A recent reading: opened when it is still there, else taken off the list.
  void openRecentReading(const QString& path);
  void findPlace();
  void searchCoordinates();
  void openReport();
  void goBack();
  void editBirthData();
  void openDroppedReading(const QString& path);
  static void openAbout(QWidget* over);

  QPointer<InputWindow> input_;
  QPointer<ReadingWindow> reading_;
  QPointer<QWidget> browser_;
  // The zone of the last reading: a form with no zone chosen keeps it.
  BirthZone lastZone_;
  std::optional<InputForm> readingForm_;
  ui::ReadingDrops* drops_ = nullptr;
};

}  // namespace quillora
