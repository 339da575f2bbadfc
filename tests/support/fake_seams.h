#pragma once
// Test seams: answers queued in advance, everything shown recorded. Installed
// for the lifetime of the object.
#include <QPrinter>
#include <QStringList>
#include <deque>
#include <optional>
#include <utility>
#include <vector>

#include "gui/common/ui_seams.h"

namespace quillora::testing {

struct ShownMessage {
  QString text;
  ui::Icon icon;
  ui::Buttons buttons;
};

class FakeSeams final : public ui::Seams {
 public:
  FakeSeams() { previous_ = ui::installSeams(this); }
  ~FakeSeams() override { ui::installSeams(previous_); }
  FakeSeams(const FakeSeams&) = delete;
  FakeSeams& operator=(const FakeSeams&) = delete;

  // Queued answers; an empty queue answers Ok / No / cancel.
  std::deque<ui::Answer> answers;
  std::deque<QString> openPaths;
  std::deque<QString> savePaths;
  // The print dialog: accepted or cancelled, and a PDF file to print into.
  bool printAccepted = true;
  QString printToPdf;
  // A page range to choose in the dialog, first and last page; none: the
  // selection when there is one, else all pages.
  std::optional<std::pair<int, int>> printPages;
  // Numbers to choose, in turn; an empty queue cancels.
  std::deque<int> numbers;
  QDate date = QDate(2026, 1, 15);
  bool urlOpens = true;

  std::vector<ShownMessage> messages;
  std::vector<ui::OpenDialogOptions> openDialogs;
  std::vector<ui::SaveDialogOptions> saveDialogs;
  std::vector<bool> printDialogsWithSelection;
  std::vector<ui::PrintChoices> printDialogs;
  // The file "Print to File" offered in each print dialog.
  std::vector<QString> printFilesOffered;
  std::vector<QUrl> openedUrls;
  std::vector<ui::NumberChoice> numberChoices;

  ui::Answer message(QWidget*, const QString& text, ui::Icon icon, ui::Buttons buttons) override {
    messages.push_back({text, icon, buttons});
    if (!answers.empty()) {
      const ui::Answer a = answers.front();
      answers.pop_front();
      return a;
    }
    return buttons == ui::Buttons::Ok ? ui::Answer::Ok : ui::Answer::No;
  }
  QString openFile(QWidget*, const ui::OpenDialogOptions& options) override {
    openDialogs.push_back(options);
    if (openPaths.empty()) return {};
    QString p = openPaths.front();
    openPaths.pop_front();
    return p;
  }
  QString saveFile(QWidget*, const ui::SaveDialogOptions& options) override {
    saveDialogs.push_back(options);
    if (savePaths.empty()) return {};
    QString p = savePaths.front();
    savePaths.pop_front();
    return p;
  }
  bool print(QWidget*, QPrinter& printer, const ui::PrintChoices& choices) override {
    printDialogsWithSelection.push_back(choices.hasSelection);
    printDialogs.push_back(choices);
    printFilesOffered.push_back(printer.outputFileName());
    if (!printAccepted) return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(printToPdf);
    if (printPages) {
      printer.setPrintRange(QPrinter::PageRange);
      printer.setFromTo(printPages->first, printPages->second);
    } else {
      printer.setPrintRange(choices.hasSelection ? QPrinter::Selection : QPrinter::AllPages);
    }
    return true;
  }
  std::optional<int> chooseNumber(QWidget*, const ui::NumberChoice& choice) override {
    numberChoices.push_back(choice);
    if (numbers.empty()) return std::nullopt;
    const int n = numbers.front();
    numbers.pop_front();
    return n;
  }
  bool openUrl(const QUrl& url) override {
    openedUrls.push_back(url);
    return urlOpens;
  }
  QDate today() override { return date; }

  QStringList messageTexts() const {
    QStringList out;
    for (const auto& m : messages) out << m.text;
    return out;
  }

 private:
  ui::Seams* previous_ = nullptr;
};

}  // namespace quillora::testing
