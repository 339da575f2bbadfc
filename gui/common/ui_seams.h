#pragma once
// Every modal thing the windows use (message boxes, file and print dialogs,
// opening a web address, today's date) goes through one Seams object, so the
// GUI tests can answer in advance and see exactly what was shown.
#include <QDate>
#include <QString>
#include <QUrl>
#include <optional>
#include <string_view>

#include "core/common/version.h"

class QWidget;
class QPrinter;
class QPrintDialog;

namespace quillora::ui {

inline constexpr char kAppTitle[] = "Quillora";           // message box titles
inline constexpr auto& kWindowCaption = quillora::kProgramCaption;  // window captions

enum class Icon { Information, Error };
enum class Buttons { Ok, YesNo };
enum class Answer { Ok, Yes, No };

struct OpenDialogOptions {
  QString title;
  QString filter;         // Qt filter text, e.g. "Quillora (*.qlr)"
  QString defaultSuffix;  // "qlr"
  QString folder;         // where the dialog starts; empty for the working folder
};

// What the print dialog offers: the selection when there is one, and a
// range among the report's pages.
struct PrintChoices {
  bool hasSelection = false;
  int pageCount = 1;
};

struct SaveDialogOptions {
  QString title;
  QString filter;
  QString defaultSuffix;
  QString initialPath;  // offered file name, in the folder to start in; empty for none
};

// A whole number to ask for, with the value offered and the range allowed.
struct NumberChoice {
  QString title;
  QString label;
  int value = 0;
  int minimum = 0;
  int maximum = 0;
};

class Seams {
 public:
  virtual ~Seams() = default;
  // A modal message box titled kAppTitle. With no screen to show it on, the
  // real seams take the box's default answer (Ok, or No) at once.
  virtual Answer message(QWidget* parent, const QString& text, Icon icon, Buttons buttons) = 0;
  // The chosen path, or empty when cancelled.
  virtual QString openFile(QWidget* parent, const OpenDialogOptions& options) = 0;
  // The chosen path, or empty when cancelled. The dialog asks before overwriting.
  virtual QString saveFile(QWidget* parent, const SaveDialogOptions& options) = 0;
  // Shows the print dialog for `printer` (SetUpPrintDialog's choices); the
  // printer then holds what was chosen. False when cancelled.
  virtual bool print(QWidget* parent, QPrinter& printer, const PrintChoices& choices) = 0;
  // The number chosen, within the range; none when cancelled.
  virtual std::optional<int> chooseNumber(QWidget* parent, const NumberChoice& choice) = 0;
  // Hands an address to the system's browser. False when that failed.
  virtual bool openUrl(const QUrl& url) = 0;
  virtual QDate today() = 0;
};

// The seams in use: the real dialogs unless a test installed others.
Seams& seams();
// Installs `replacement` (nullptr: the real dialogs again); returns the previous one.
Seams* installSeams(Seams* replacement);

// The print dialog's choices: all pages, a range of the report's pages, and
// the selection when there is one (chosen then).
void SetUpPrintDialog(QPrintDialog& dialog, const PrintChoices& choices);

// Shorthand for seams().message with a UTF-8 text.
Answer showMessage(QWidget* parent, std::string_view text, Icon icon, Buttons buttons = Buttons::Ok);

}  // namespace quillora::ui
