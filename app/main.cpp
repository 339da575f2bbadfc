// The desktop program: one copy per user, then the input window.
#include <QApplication>
#include <QIcon>
#include <QTimer>
#include <cstdio>

#include "app/single_instance.h"
#include "gui/common/ui_seams.h"
#include "app/update_reminder.h"
#include "gui/common/widgets.h"
#include "gui/entry/input_window.h"

namespace {

int EndAsSecondCopy() {
  std::fprintf(stderr, "%s: %s\n", quillora::ui::kAppTitle, quillora::kAlreadyRunning);
  // Without a screen nobody can answer the box: let it close by itself.
  QTimer dismiss;
  if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
    QObject::connect(&dismiss, &QTimer::timeout, [] {
      if (QWidget* box = QApplication::activeModalWidget()) box->close();
    });
    dismiss.start(200);
  }
  quillora::ui::showMessage(nullptr, quillora::kAlreadyRunning, quillora::ui::Icon::Information);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // The program ends when the user closes its working window, not when the
  // reading closes the input window on its own.
  QApplication::setQuitOnLastWindowClosed(false);
  QApplication::setFont(quillora::ui::ProgramFont());
  quillora::ui::InitResources();
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/pictures/quillora.svg")));

  const quillora::SingleInstance instance(quillora::DefaultLockPath());
  if (!instance.isFirst()) return EndAsSecondCopy();

  quillora::RunUpdateReminder();

  quillora::frmMain::showNew();
  return QApplication::exec();
}
