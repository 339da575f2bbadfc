#pragma once
// The desktop program's command line, `quillora [FILE.qlr]`, and what a
// start asks of the running copy: come to the front, and open a reading.
#include <QString>
#include <QStringList>

namespace quillora {

struct CommandLine {
  enum class Action { Run, Help, Version, Error };
  Action action = Action::Run;
  QString file;   // the saved reading to open, as given; empty for none
  QString error;  // what was wrong, for Action::Error
};

// `arguments` as QCoreApplication::arguments(): the program first. --help and
// --version win over everything else, so they work before any window system
// is reached.
CommandLine ParseCommandLine(const QStringList& arguments);
QString HelpText();
QString VersionText();

// Raises the user's working window (a modal dialog when one is open) and,
// when `file` is not empty, opens it as "Open Previously Saved Reading" does,
// from the input window. While a modal dialog is open the file waits for it
// to close.
void ActivateProgram(const QString& file);

}  // namespace quillora
