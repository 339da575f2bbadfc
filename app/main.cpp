// The desktop program: one copy per user, then the input window.
#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QLocale>
#include <cstdio>

#include "app/command_line.h"
#include "app/navigator.h"
#include "app/single_instance.h"
#include "core/common/build_options.h"
#include "app/update_reminder.h"
#include "gui/browser/coordinate_search.h"
#include "gui/common/translations.h"
#include "gui/common/ui_seams.h"
#include "gui/common/widgets.h"

namespace {

int EndAsSecondCopy() {
  std::fprintf(stderr, "%s: %s\n", quillora::ui::kAppTitle, quillora::kAlreadyRunning);
  quillora::ui::showMessage(nullptr, quillora::kAlreadyRunning, quillora::ui::Icon::Information);
  return 0;
}

QStringList ArgumentsOf(int argc, char** argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  return arguments;
}

// Ends the program for --help, --version or bad arguments; -1 to go on.
int EndWithoutWindow(const quillora::CommandLine& line) {
  switch (line.action) {
    case quillora::CommandLine::Action::Help:
      std::fputs(qPrintable(quillora::HelpText()), stdout);
      return 0;
    case quillora::CommandLine::Action::Version:
      std::fputs(qPrintable(quillora::VersionText()), stdout);
      return 0;
    case quillora::CommandLine::Action::Error:
      std::fprintf(stderr, "quillora: %s\nTry 'quillora --help'.\n", qPrintable(line.error));
      return 2;
    case quillora::CommandLine::Action::Run:
      break;
  }
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  // --help and --version end before the window system is reached, so they
  // work without a display. Everything else is judged once QApplication has
  // taken its own options (-platform, -style, -reverse...) out of the list,
  // wherever they stand.
  if (const quillora::CommandLine early = quillora::ParseCommandLine(ArgumentsOf(argc, argv));
      early.action != quillora::CommandLine::Action::Error)
    if (const int status = EndWithoutWindow(early); status >= 0) return status;
  quillora::PrepareForBrowserModule();
  quillora::ActivationTokenOfThisStart();
  QApplication app(argc, argv);
  quillora::ui::LoadQtTranslations(QLocale::system());
  quillora::ui::LoadProgramTranslation(QLocale::system());
  QGuiApplication::setDesktopFileName(QString::fromUtf8(quillora::build::kAppId.data(), quillora::build::kAppId.size()));
  const quillora::CommandLine line = quillora::ParseCommandLine(QApplication::arguments());
  if (const int status = EndWithoutWindow(line); status >= 0) return status;
  const QString file = line.file.isEmpty() ? QString() : QFileInfo(line.file).absoluteFilePath();

  // The program ends when the user closes its working window, not when the
  // reading closes the input window on its own.
  QApplication::setQuitOnLastWindowClosed(false);
  QApplication::setFont(quillora::ui::ProgramFont());
  quillora::ui::InitResources();
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/pictures/quillora.svg")));

  // A later start hands its file to the running copy, which comes forward.
  quillora::SingleInstance instance(quillora::DefaultInstanceFolder(), file);
  if (!instance.socketInTheWay().isEmpty()) {
    const QString text = quillora::SocketInTheWayMessage(instance.socketInTheWay());
    std::fprintf(stderr, "quillora: %s\n", qPrintable(text));
    quillora::ui::seams().message(nullptr, text, quillora::ui::Icon::Error, quillora::ui::Buttons::Ok);
    return 1;
  }
  if (!instance.isFirst()) return file.isEmpty() ? EndAsSecondCopy() : 0;

  quillora::RunUpdateReminder();

  quillora::Navigator navigator;
  navigator.showInput();
  QObject::connect(&instance, &quillora::SingleInstance::activationRequested, &navigator,
                   [&navigator](const QString& handed, const QString& token) {
                     quillora::UseActivationToken(token);
                     navigator.activate(handed);
                   });
  if (!file.isEmpty()) navigator.activate(file);
  return QApplication::exec();
}
