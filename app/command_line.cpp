/*
 * Turns the program's arguments into one CommandLine action, with an optional file or an error
 * text, and supplies the help and version texts. A quick scan first finds help or version anywhere
 * before "--", with no option parser involved. Everything else goes through QCommandLineParser,
 * which rejects unknown options, and at most one non-empty file name is allowed.
 */
#include "app/command_line.h"

#include <QCommandLineParser>

#include "core/common/version.h"

namespace quillora {
CommandLine ParseCommandLine(const QStringList& arguments) {
  CommandLine result;
  // Index 0 is the program itself, so the scan starts at 1.
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    const QString& a = arguments[i];
    if (a == QLatin1String("--")) break;
    if (a == QLatin1String("-h") || a == QLatin1String("--help")) {
      result.action = CommandLine::Action::Help;
      return result;
    }
    // Unlike help, version keeps scanning, so a later -h still wins: "-v -h" gives Help, and "-v
    // --frob" gives Version before the parser can object.
    if (a == QLatin1String("-v") || a == QLatin1String("--version")) result.action = CommandLine::Action::Version;
  }
  if (result.action == CommandLine::Action::Version) return result;

  QCommandLineParser parser;
  // "-frobnicate" is one unknown option, not f, r, o, b...
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  parser.addOption(QCommandLineOption(QStringList{QStringLiteral("h"), QStringLiteral("help")}));
  parser.addOption(QCommandLineOption(QStringList{QStringLiteral("v"), QStringLiteral("version")}));
  parser.addPositionalArgument(QStringLiteral("file"), {});
  // An unknown option such as "--frob" fails here, and the parser's own text becomes the error.
  if (!parser.parse(arguments)) {
    result.action = CommandLine::Action::Error;
    result.error = parser.errorText();
    return result;
  }
  const QStringList files = parser.positionalArguments();
  if (files.size() > 1) {
    result.action = CommandLine::Action::Error;
    result.error = QStringLiteral("Only one saved reading can be opened at a time.");
    return result;
  }
  if (!files.isEmpty()) {
    // An argument given as an empty string, as in quillora "", is refused rather than opened.
    if (files[0].isEmpty()) {
      result.action = CommandLine::Action::Error;
      result.error = QStringLiteral("The file name is empty.");
      return result;
    }
    result.file = files[0];
  }
  return result;
}

QString HelpText() {
  return QStringLiteral(
      "Usage: quillora [FILE.qlr]\n"
      "Quillora: type a birth record and read its chart, life themes and report.\n"
      "\n"
      "  FILE.qlr       open this saved reading, as \"Open Previously Saved Reading\" does\n"
      "  -h, --help     show this help and end\n"
      "  -v, --version  show the version and end\n"
      "\n"
      "Only one copy runs per user: a later start hands its file to the running copy\n"
      "and brings that copy to the front.\n"
      "Qt's own options (-platform, -style, ...) are understood as well.\n");
}

QString VersionText() { return QStringLiteral("quillora %1\n").arg(QLatin1String(kVersion)); }


}  // namespace quillora
