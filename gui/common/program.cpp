#include "gui/common/program.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <utility>

namespace quillora {
namespace {

EndHandler& CurrentEndHandler() {
  static EndHandler handler;
  return handler;
}

}  // namespace

EndHandler SetEndHandler(EndHandler handler) { return std::exchange(CurrentEndHandler(), std::move(handler)); }

void CloseAllAndEnd() {
  // Closing a window runs its close handler, which may itself ask to end.
  static bool ending = false;
  if (ending) return;
  ending = true;
  QList<QPointer<QWidget>> windows;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible()) windows.append(w);
  for (const QPointer<QWidget>& w : windows)
    if (w) w->close();
  ending = false;
  if (const EndHandler& handler = CurrentEndHandler())
    handler();
  else
    QCoreApplication::quit();
}

}  // namespace quillora
