/*
 * Appends a Help menu to a menu bar with online help, home-page, update-check and About entries.
 * Each action has an object name and is connected to its handler. The update entry and its
 * separator appear only when the build enables the update check. The About entry calls the
 * function the caller passes in.
 */
#include "gui/common/help_menu.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <utility>

#include "core/common/build_options.h"
#include "gui/common/openers.h"

namespace quillora {

void AddHelpMenu(QMenuBar* bar, std::function<void()> openAbout) {
  QMenu* help = bar->addMenu(QCoreApplication::translate("quillora::HelpMenu", "&Help"));
  help->setObjectName(QStringLiteral("mnuHelp"));
  // Connections use the menu as their context, so they end when the menu is destroyed.
  auto add = [help](const char* name, const QString& caption, auto slot) {
    QAction* action = help->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    QObject::connect(action, &QAction::triggered, help, slot);
    return action;
  };
  // HelpContents is the platform's standard help key.
  add("mnuOnline", QCoreApplication::translate("quillora::HelpMenu", "&Online Help"), [] { OpenOnlineHelp(); })->setShortcut(QKeySequence::HelpContents);
  add("mnuVisit", QCoreApplication::translate("quillora::HelpMenu", "&Visit Us Online"), [] { OpenHomePage(); });
  help->addSeparator()->setObjectName(QStringLiteral("mnuHelp1"));
  if (build::kUpdateCheck) {
    add("mnuUpdate", QCoreApplication::translate("quillora::HelpMenu", "Check for Software &Update"), [] { OpenDownloadPage(); });
    help->addSeparator()->setObjectName(QStringLiteral("mnuHelp2"));
  }
  // The function is moved into the lambda; an empty one makes the item do nothing.
  add("mnuAbout", QCoreApplication::translate("quillora::HelpMenu", "&About Software"), [openAbout = std::move(openAbout)] {
    if (openAbout) openAbout();
  });
}

}  // namespace quillora
