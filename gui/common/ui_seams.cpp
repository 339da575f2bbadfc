#include "gui/common/ui_seams.h"

#include <QAbstractPrintDialog>
#include <QDesktopServices>
#include <QFileDialog>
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
    if (buttons == Buttons::Ok) return Answer::Ok;
    return result == QMessageBox::Yes ? Answer::Yes : Answer::No;
  }

  QString openFile(QWidget* parent, const OpenDialogOptions& options) override {
    QFileDialog dialog(parent, options.title, options.folder, options.filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(options.defaultSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
  }

  QString saveFile(QWidget* parent, const SaveDialogOptions& options) override {
    QFileDialog dialog(parent, options.title, QString(), options.filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(options.defaultSuffix);
    if (!options.initialPath.isEmpty()) dialog.selectFile(options.initialPath);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
  }

  bool print(QWidget* parent, QPrinter& printer, bool hasSelection) override {
    QPrintDialog dialog(&printer, parent);
    SetUpPrintDialog(dialog, hasSelection);
    return dialog.exec() == QDialog::Accepted;
  }

  bool openUrl(const QUrl& url) override { return QDesktopServices::openUrl(url); }

  QDate today() override { return QDate::currentDate(); }
};

RealSeams& Real() {
  static RealSeams real;
  return real;
}

Seams* g_installed = nullptr;

}  // namespace

void SetUpPrintDialog(QPrintDialog& dialog, bool hasSelection) {
  QAbstractPrintDialog::PrintDialogOptions opts = dialog.options();
  opts.setFlag(QAbstractPrintDialog::PrintPageRange, false);
  opts.setFlag(QAbstractPrintDialog::PrintCurrentPage, false);
  opts.setFlag(QAbstractPrintDialog::PrintSelection, hasSelection);
  dialog.setOptions(opts);
  dialog.setPrintRange(hasSelection ? QAbstractPrintDialog::Selection : QAbstractPrintDialog::AllPages);
}

Seams& seams() { return g_installed ? *g_installed : Real(); }

Seams* installSeams(Seams* replacement) {
  Seams* previous = g_installed ? g_installed : &Real();
  g_installed = replacement;
  return previous == &Real() ? nullptr : previous;
}

Answer showMessage(QWidget* parent, std::string_view text, Icon icon, Buttons buttons) {
  return seams().message(parent, QString::fromUtf8(text), icon,
                         buttons);
}

}  // namespace quillora::ui
