// The desktop program: one copy per user, then the input window.
#include <QApplication>
#include <QIcon>
#include <cstdio>

#include "app/navigator.h"
#include "app/single_instance.h"
#include "app/update_reminder.h"
#include "gui/common/ui_seams.h"
#include "gui/common/widgets.h"

namespace {

int EndAsSecondCopy() {
  std::fprintf(stderr, "%s: %s\n", quillora::ui::kAppTitle, quillora::kAlreadyRunning);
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

  quillora::Navigator navigator;
  navigator.showInput();
  return QApplication::exec();
}
