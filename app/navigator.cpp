/*
 * Carries each request of the input and reading windows to the next step. The windows only emit
 * signals; Navigator connects to them when it makes them and decides what shows and what closes.
 * Windows are held by QPointer, so a deleted window reads as null and is made again when next
 * needed. readingForm_ keeps the form behind the reading on show for "Edit Birth Data", and
 * lastZone_ carries the last zone into each new input window. Saved files from the input window,
 * the recent list, drops and later starts all end in openSavedReadingFile.
 */
#include "app/navigator.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <QWidget>
#include <string>

#include "core/reading/reading.h"
#include "gui/about/about_box.h"
#include "gui/browser/coordinate_search.h"
#include "gui/common/file_names.h"
#include "gui/common/program.h"
#include "gui/common/reading_drops.h"
#include "gui/common/remembered.h"
#include "gui/common/ui_seams.h"
#include "gui/entry/input_window.h"
#include "gui/places/find_place_dialog.h"
#include "gui/reading/reading_window.h"
#include "gui/report/open_saved_reading.h"
#include "gui/report/report_window.h"
#include "platform/place_table.h"

namespace quillora {

Navigator::Navigator(QObject* parent) : QObject(parent), drops_(new ui::ReadingDrops(this)) {
  connect(drops_, &ui::ReadingDrops::readingDropped, this, &Navigator::openDroppedReading);
}

// data() is null for a window already gone, and deleting nullptr does nothing, so only windows
// still alive are deleted.
Navigator::~Navigator() {
  delete browser_.data();
  delete reading_.data();
  delete input_.data();
}

InputWindow* Navigator::showInput() {
  // A new window is made only at first need or after the old one was deleted.
  if (!input_) input_ = newInputWindow();
  input_->present();
  return input_;
}

ReadingWindow* Navigator::showReading(const Reading& reading) {
  // No typed form exists here, so the form is rebuilt from the reading's birth data.
  readingForm_ = FormOfReading(reading);
  return presentReading(reading);
}

ReadingWindow* Navigator::presentReading(const Reading& reading) {
  if (!reading_) reading_ = newReadingWindow();
  reading_->showReading(reading);
  return reading_;
}

InputWindow* Navigator::newInputWindow() {
  auto* window = new InputWindow;
  // A form with no zone chosen keeps the previous reading's zone.
  window->setPreviousZone(lastZone_);
  connect(window, &InputWindow::readingReady, this, &Navigator::readingReady);
  connect(window, &InputWindow::openSavedReadingRequested, this, &Navigator::openSavedReading);
  connect(window, &InputWindow::savedReadingFileRequested, this, &Navigator::openRecentReading);
  connect(window, &InputWindow::findPlaceRequested, this, &Navigator::findPlace);
  connect(window, &InputWindow::coordinateSearchRequested, this, &Navigator::searchCoordinates);
  connect(window, &InputWindow::aboutRequested, this, [window] { openAbout(window); });
  // Closing either window ends the whole program, since quitting on the last window closed is
  // turned off.
  connect(window, &InputWindow::closedByUser, this, [] { CloseAllAndEnd(); });
  return window;
}

ReadingWindow* Navigator::newReadingWindow() {
  auto* window = new ReadingWindow;
  connect(window, &ReadingWindow::reportRequested, this, &Navigator::openReport);
  connect(window, &ReadingWindow::backRequested, this, &Navigator::goBack);
  connect(window, &ReadingWindow::editRequested, this, &Navigator::editBirthData);
  connect(window, &ReadingWindow::aboutRequested, this, [window] { openAbout(window); });
  connect(window, &ReadingWindow::closedByUser, this, [] { CloseAllAndEnd(); });
  return window;
}

void Navigator::readingReady(const Reading& reading) {
  lastZone_ = reading.zone;
  // Everything typed, the seconds too, for "Edit Birth Data".
  readingForm_ = input_ ? input_->form() : FormOfReading(reading);
  // presentReading, not showReading, so the typed form just stored is not replaced by
  // FormOfReading.
  presentReading(reading);
  // The input window goes; the program does not end with it.
  if (input_) input_->closeByProgram();
}

void Navigator::openSavedReading() {
  if (!input_) return;
  InputForm form = input_->form();
  // False when the user cancels or the file fails; the window then stays as it was.
  if (!LoadSavedReading(input_, form)) return;
  input_->setForm(form);
  // The filled window is checked like a typed one, with the same messages.
  input_->runReading();
}

void Navigator::openSavedReadingFile(const QString& path) {
  // The file is read first, its message shown over the window in use: a
  // file that cannot be opened changes nothing.
  QWidget* over = input_ && input_->isVisible() ? static_cast<QWidget*>(input_) : reading_.data();
  InputForm form = input_ ? input_->form() : InputForm{};
  if (!LoadSavedReadingFile(over, path, form)) return;
  // Taken before runReading, which may itself show the reading window.
  const bool readingShown = reading_ && reading_->isVisible();
  if (!input_) input_ = newInputWindow();
  input_->setForm(form);
  // Over a reading, the form only shows when it needs mending.
  if (!readingShown || !ValidateInput(form).ok) input_->present();
  input_->runReading();
  // A refused form leaves the input window as the one to work in.
  if (input_ && input_->isVisible() && reading_) reading_->closeByProgram();
}

void Navigator::openDroppedReading(const QString& path) {
  // A dialog in front (the report) gives way to the reading dropped on it;
  // the file opens once the dialog has closed.
  if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
    dialog->reject();
    // The zero delay lets the rejected dialog's exec return before the file opens.
    QTimer::singleShot(0, this, [this, path] { activate(path); });
    return;
  }
  activate(path);
}

void Navigator::openRecentReading(const QString& path) {
  // Only a path that is both on the recent list and no longer a regular file is removed; any other
  // path goes on, and opening it reports its own problem.
  if (!ui::IsRegularFile(path) && ui::RecentReadings().contains(path)) {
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
  // show() alone leaves a minimized window minimized, so it is restored first.
  if (window->isMinimized()) window->showNormal();
  window->show();
  window->raise();
  window->activateWindow();
}

}  // namespace

void Navigator::activate(const QString& file) {
  // The working window is the modal dialog, else the visible input window, else the reading window
  // (possibly null).
  QWidget* working = QApplication::activeModalWidget();
  if (!working && input_ && input_->isVisible()) working = input_;
  if (!working) working = reading_;
  if (working) Raise(working);
  if (file.isEmpty()) return;
  if (QWidget* dialog = QApplication::activeModalWidget()) {
    // The file waits until the dialog is answered.
    Raise(dialog);
    constexpr int kWaitForDialogMs = 300;
    // Retries every 300 ms until no modal dialog is open; each retry raises the working window
    // again.
    QTimer::singleShot(kWaitForDialogMs, this, [this, file] { activate(file); });
    return;
  }
  openSavedReadingFile(file);
}

void Navigator::findPlace() {
  if (!input_) return;
  // A non-empty problem text means the place table cannot be used, so the dialog is not opened.
  if (const std::string& problem = platform::PlaceTableProblem(); !problem.empty()) {
    ui::seams().message(input_,
                        QString::fromStdString(problem) +
                            QStringLiteral(" Find Place needs it; the coordinates and the time zone can still be "
                                           "typed in."),
                        ui::Icon::Error, ui::Buttons::Ok);
    return;
  }
  auto* dialog = new places::FindPlaceDialog(input_->form(), input_);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  // Guards the accepted handler against an input window deleted while the dialog was open.
  QPointer<InputWindow> window = input_;
  connect(dialog, &QDialog::accepted, this, [window, dialog] {
    // Without a chosen place the form is left untouched.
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
  // A modal report made on the stack over the reading window; exec blocks until it closes.
  ReportWindow report(reading_->reading(), reading_);
  report.setChart(reading_->chartOnShow());
  report.exec();
}

void Navigator::goBack() {
  showInput();
  // The input window is shown before the reading closes, so a window is always on screen.
  if (reading_) reading_->closeByProgram();
}

void Navigator::editBirthData() {
  InputWindow* input = showInput();
  // readingForm_ is empty only if no reading has been shown yet.
  if (readingForm_) input->setForm(*readingForm_);
  if (reading_) reading_->closeByProgram();
}

InputForm Navigator::FormOfReading(const Reading& reading) {
  const BirthData& b = reading.birth;
  // Coordinates are ints in BirthData but text in the form, e.g. LonDeg 73 becomes "73".
  const auto text = [](int number) { return std::to_string(number); };
  InputForm form;
  form.name = b.Name;
  form.month = b.Month;
  form.day = b.Day;
  form.year = b.Year;
  form.hour = b.Hour;
  form.minute = b.Minute;
  form.city = b.City;
  form.state = b.State;
  form.country = b.Country;
  form.lonDeg = text(b.LonDeg);
  form.lonMin = text(b.LonMin);
  form.east = b.East;
  form.latDeg = text(b.LatDeg);
  form.latMin = text(b.LatMin);
  form.south = b.South;
  form.zonePosition = reading.zone.position;
  form.exactZone = reading.zone.exact;
  form.dst = b.DST;
  return form;
}

void Navigator::openAbout(QWidget* over) {
  AboutBox about(over);
  about.exec();
}

}  // namespace quillora
