#include "app/navigator.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <QWidget>

#include "core/reading/reading.h"
#include "gui/about/about_box.h"
#include "gui/browser/coordinate_search.h"
#include "gui/common/program.h"
#include "gui/common/remembered.h"
#include "gui/common/ui_seams.h"
#include "gui/entry/input_window.h"
#include "gui/places/find_place_dialog.h"
#include "gui/reading/reading_window.h"
#include "gui/report/open_saved_reading.h"
#include "gui/report/report_window.h"

namespace quillora {

Navigator::Navigator(QObject* parent) : QObject(parent) {}

Navigator::~Navigator() {
  delete browser_.data();
  delete reading_.data();
  delete input_.data();
}

InputWindow* Navigator::showInput() {
  if (!input_) input_ = newInputWindow();
  input_->present();
  return input_;
}

ReadingWindow* Navigator::showReading(const Reading& reading) {
  if (!reading_) reading_ = newReadingWindow();
  reading_->showReading(reading);
  return reading_;
}

InputWindow* Navigator::newInputWindow() {
  auto* window = new InputWindow;
  window->setPreviousZone(lastZone_);
  connect(window, &InputWindow::readingReady, this, &Navigator::readingReady);
  connect(window, &InputWindow::openSavedReadingRequested, this, &Navigator::openSavedReading);
  connect(window, &InputWindow::savedReadingFileRequested, this, &Navigator::openRecentReading);
  connect(window, &InputWindow::findPlaceRequested, this, &Navigator::findPlace);
  connect(window, &InputWindow::coordinateSearchRequested, this, &Navigator::searchCoordinates);
  connect(window, &InputWindow::aboutRequested, this, [window] { openAbout(window); });
  connect(window, &InputWindow::closedByUser, this, [] { CloseAllAndEnd(); });
  return window;
}

ReadingWindow* Navigator::newReadingWindow() {
  auto* window = new ReadingWindow;
  connect(window, &ReadingWindow::reportRequested, this, &Navigator::openReport);
  connect(window, &ReadingWindow::backRequested, this, &Navigator::goBack);
  connect(window, &ReadingWindow::aboutRequested, this, [window] { openAbout(window); });
  connect(window, &ReadingWindow::closedByUser, this, [] { CloseAllAndEnd(); });
  return window;
}

void Navigator::readingReady(const Reading& reading) {
  lastZone_ = reading.zone;
  showReading(reading);
  // The input window goes; the program does not end with it.
  if (input_) input_->closeByProgram();
}

void Navigator::openSavedReading() {
  if (!input_) return;
  InputForm form = input_->form();
  if (!LoadSavedReading(input_, form)) return;
  input_->setForm(form);
  // The filled window is checked like a typed one, with the same messages.
  input_->runReading();
}

void Navigator::openSavedReadingFile(const QString& path) {
  showInput();
  InputForm form = input_->form();
  if (!LoadSavedReadingFile(input_, path, form)) return;
  input_->setForm(form);
  input_->runReading();
}

void Navigator::openRecentReading(const QString& path) {
  if (!QFileInfo(path).isFile() && ui::RecentReadings().contains(path)) {
    ui::RemoveRecentReading(path);
    ui::seams().message(input_, tr("The reading %1 is no longer there; it is taken off the recent list.")
                                    .arg(QDir::toNativeSeparators(path)),
                        ui::Icon::Information, ui::Buttons::Ok);
    return;
  }
  openSavedReadingFile(path);
}

namespace {

void Raise(QWidget* window) {
  if (window->isMinimized()) window->showNormal();
  window->show();
  window->raise();
  window->activateWindow();
}

}  // namespace

void Navigator::activate(const QString& file) {
  QWidget* working = QApplication::activeModalWidget();
  if (!working && input_ && input_->isVisible()) working = input_;
  if (!working) working = reading_;
  if (working) Raise(working);
  if (file.isEmpty()) return;
  if (QWidget* dialog = QApplication::activeModalWidget()) {
    // The file waits until the dialog is answered.
    Raise(dialog);
    constexpr int kWaitForDialogMs = 300;
    QTimer::singleShot(kWaitForDialogMs, this, [this, file] { activate(file); });
    return;
  }
  openSavedReadingFile(file);
}

void Navigator::findPlace() {
  if (!input_) return;
  auto* dialog = new places::FindPlaceDialog(input_->form(), input_);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  QPointer<InputWindow> window = input_;
  connect(dialog, &QDialog::accepted, this, [window, dialog] {
    if (window && dialog->placeChosen()) window->setForm(dialog->form());
  });
  dialog->open();
}

void Navigator::searchCoordinates() {
  if (!input_) return;
  QWidget* opened =
      OpenCoordinateSearch(input_->txtMCity, input_->txtMState, input_->txtMCountry, input_, browser_.data());
  // A refused place leaves the open browser as it is; a new one replaces it.
  if (opened) browser_ = opened;
}

void Navigator::openReport() {
  if (!reading_) return;
  ReportWindow report(reading_->reading(), reading_);
  report.exec();
}

void Navigator::goBack() {
  showInput();
  if (reading_) reading_->closeByProgram();
}

void Navigator::openAbout(QWidget* over) {
  AboutBox about(over);
  about.exec();
}

}  // namespace quillora
