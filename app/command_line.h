#pragma once
// The desktop program's command line, `quillora [FILE.qlr]`.
#include <QString>
#include <QStringList>

namespace quillora {

struct CommandLine {
  enum class Action { Run, Help, Version, Error };
  Action action = Action::Run;
  QString file;   // the saved reading to open, as given; empty for none
  QString error;  // what was wrong, for Action::Error
};

// `arguments` as QCoreApplication::arguments(): the program first, Qt's own
// options already taken out. --help and --version win over everything else,
// so they can be read before any window system is reached.
CommandLine ParseCommandLine(const QStringList& arguments);
QString HelpText();
QString VersionText();

}  // namespace quillora
