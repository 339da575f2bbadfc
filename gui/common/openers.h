#pragma once
// The three web pages the menus and links open in the system's browser.
// Nothing is reported when the browser cannot be started, except for the
// user guide, whose file path is shown instead.
#include <QString>

namespace quillora {

// The program's own user guide, the file installed with it, so help works
// without a network; the online help page when the guide is not there.
void OpenOnlineHelp();
// The installed guide's path; empty when it is missing.
QString GuideFile();
// The message shown when the system cannot open the guide at `guidePath`.
QString GuideNotOpenedMessage(const QString& guidePath);
void OpenHomePage();
void OpenDownloadPage();

}  // namespace quillora
