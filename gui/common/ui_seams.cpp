/*
 * Routes message boxes, file dialogs, the print dialog, number prompts, opening URLs and today's
 * date through a Seams object: seams() hands out the one installSeams put in place, or else a
 * single RealSeams that shows Qt's dialogs. On the offscreen or minimal platform RealSeams answers
 * message boxes and number prompts itself, so runs without a screen do not wait. showMessage looks
 * fixed texts up in the "Messages" translation context before passing them to the current seams,
 * and SetUpPrintDialog prepares the page range the real print dialog offers.
 */
#include "gui/common/ui_seams.h"

#include <QCoreApplication>
#include <algorithm>
#include <string>

#include <QAbstractPrintDialog>
#include <QDesktopServices>
#include <QFileDialog>
#include <QInputDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

namespace quillora::ui {
namespace {

// A platform that draws to no screen (the offscreen one the tests start the
// program on) has nobody to answer a box.
bool NobodyToAnswer() {
  const QString platform = QGuiApplication::platformName();
  return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}

class RealSeams final : public Seams {
 public:
  Answer message(QWidget* parent, const QString& text, Icon icon, Buttons buttons) override {
    // The box's default answer, as if it had been shown and closed.
    if (NobodyToAnswer()) return buttons == Buttons::Ok ? Answer::Ok : Answer::No;
    QMessageBox box(icon == Icon::Error ? QMessageBox::Critical : QMessageBox::Information,
                    QString::fromLatin1(kAppTitle), text,
                    buttons == Buttons::YesNo ? (QMessageBox::Yes | QMessageBox::No) : QMessageBox::Ok,
                    parent);
    const int result = box.exec();
    // An Ok box reports Ok however it was closed; for Yes/No anything but Yes, closing by Escape
    // included, counts as No.
    if (buttons == Buttons::Ok) return Answer::Ok;
    return result == QMessageBox::Yes ? Answer::Yes : Answer::No;
  }

  QString openFile(QWidget* parent, const OpenDialogOptions& options) override {
    // ExistingFile mode accepts only a file that exists; cancelling or choosing nothing gives an
    // empty string.
    QFileDialog dialog(parent, options.title, options.folder, options.filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(options.defaultSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
  }

  QString saveFile(QWidget* parent, const SaveDialogOptions& options) override {
    // No start folder is given here; initialPath, when set, is preselected, and defaultSuffix is
    // added to a name typed without an extension.
    QFileDialog dialog(parent, options.title, QString(), options.filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(options.defaultSuffix);
    if (!options.initialPath.isEmpty()) dialog.selectFile(options.initialPath);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
  }

  bool print(QWidget* parent, QPrinter& printer, const PrintChoices& choices) override {
    QPrintDialog dialog(&printer, parent);
    SetUpPrintDialog(dialog, choices);
    // The dialog sets up `printer` itself; true only when the user accepts it.
    return dialog.exec() == QDialog::Accepted;
  }

  std::optional<int> chooseNumber(QWidget* parent, const NumberChoice& choice) override {
    // With nobody to answer, the starting value comes back as if accepted.
    if (NobodyToAnswer()) return choice.value;
    bool ok = false;
    // Steps of 1 between minimum and maximum; cancelling gives nullopt instead of a value.
    const int value = QInputDialog::getInt(parent, choice.title, choice.label, choice.value, choice.minimum,
                                           choice.maximum, 1, &ok);
    if (!ok) return std::nullopt;
    return value;
  }

  bool openUrl(const QUrl& url) override { return QDesktopServices::openUrl(url); }

  QDate today() override { return QDate::currentDate(); }
};

RealSeams& Real() {
  static RealSeams real;
  return real;
}

// Null while the real seams are in use.
Seams* g_installed = nullptr;

}  // namespace

void SetUpPrintDialog(QPrintDialog& dialog, const PrintChoices& choices) {
  QAbstractPrintDialog::PrintDialogOptions opts = dialog.options();
  opts.setFlag(QAbstractPrintDialog::PrintPageRange, true);
  opts.setFlag(QAbstractPrintDialog::PrintCurrentPage, false);
  opts.setFlag(QAbstractPrintDialog::PrintSelection, choices.hasSelection);
  dialog.setOptions(opts);
  // A count of zero or less still offers page 1: pageCount 0 gives the range 1 to 1, pageCount 12
  // gives 1 to 12, with the whole range preselected.
  const int pages = std::max(choices.pageCount, 1);
  dialog.setMinMax(1, pages);
  dialog.setFromTo(1, pages);
  // The selection, when there is one, is the preselected range; otherwise all pages.
  dialog.setPrintRange(choices.hasSelection ? QAbstractPrintDialog::Selection : QAbstractPrintDialog::AllPages);
}

Seams& seams() { return g_installed ? *g_installed : Real(); }

Seams* installSeams(Seams* replacement) {
  Seams* previous = g_installed ? g_installed : &Real();
  g_installed = replacement;
  // Null stands for the real seams, so handing this result back to installSeams restores whatever
  // was in place before.
  return previous == &Real() ? nullptr : previous;
}

// The fixed messages the core and the program show, listed for the
// translation catalogue; showMessage looks every message up among them.
[[maybe_unused]] constexpr const char* kMessageCatalogue[] = {
    QT_TRANSLATE_NOOP("Messages", "Please Enter Name"),
    QT_TRANSLATE_NOOP("Messages", "Please Enter Value Between 0 And 179 in the Degree of Longitude"),
    QT_TRANSLATE_NOOP("Messages", "Please Enter Value Between 0 And 59 in the  Minute of Longitude"),
    QT_TRANSLATE_NOOP("Messages", "Please Enter Value Between 0 And 89 in the Degree of Latitude"),
    QT_TRANSLATE_NOOP("Messages", "Please Enter Value Between 0 And 59 in the  Minute of Latitude"),
    QT_TRANSLATE_NOOP("Messages", "Please Enter Correct Date Or Month!"),
    QT_TRANSLATE_NOOP("Messages", "Please Enter Correct Date Or Month !"),
    QT_TRANSLATE_NOOP("Messages", "Only Numbers Are Accepted"),
    QT_TRANSLATE_NOOP("Messages", "Please Enter only Letters"),
    QT_TRANSLATE_NOOP("Messages", "Please Enter City"),
    QT_TRANSLATE_NOOP("Messages", "Please Enter State"),
    QT_TRANSLATE_NOOP("Messages", "Please Enter Country"),
    QT_TRANSLATE_NOOP("Messages", "Please Check The File."),
    QT_TRANSLATE_NOOP("Messages", "The reading could not be saved."),
    QT_TRANSLATE_NOOP("Messages", "Application is already running"),
    QT_TRANSLATE_NOOP("Messages", "There maybe an update to this software available\rDo you want to check for an update?"),
    QT_TRANSLATE_NOOP("Messages", "The built-in browser could not be started."),
};

Answer showMessage(QWidget* parent, std::string_view text, Icon icon, Buttons buttons) {
  // A message made with names in it (the leave-out question) has no entry
  // and is shown as it is.
  const std::string source(text);
  // translate returns the source text unchanged when no translation holds it, which is how
  // messages built at run time come through untouched.
  return seams().message(parent, QCoreApplication::translate("Messages", source.c_str()), icon, buttons);
}

}  // namespace quillora::ui
