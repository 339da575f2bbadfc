#include "gui/common/openers.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <string_view>

#include "gui/browser/coordinate_search.h"
#include "gui/common/ui_seams.h"
#include "core/common/web_pages.h"
#include "platform/program_data.h"

namespace quillora {
namespace {

QUrl WebUrl(std::string_view address) {
  return QUrl(QString::fromUtf8(address));
}

}  // namespace

QString GuideFile() {
  const QString path = QString::fromStdString(platform::DataFile("help/guide.html"));
  return QFileInfo(path).isFile() ? path : QString();
}

void OpenOnlineHelp() {
  const QString file = GuideFile();
  if (file.isEmpty()) {
    ui::seams().openUrl(WebUrl(web::kOnlineHelpPage));
    return;
  }
  // The guide is a file on this machine: with no program set up to show web
  // pages the built-in browser shows it, and without that it can still be
  // opened by hand.
  const QUrl guide = QUrl::fromLocalFile(file);
  if (!ui::seams().openUrl(guide) && !OpenLocalPageInBrowser(guide))
    ui::seams().message(nullptr, GuideNotOpenedMessage(file), ui::Icon::Information, ui::Buttons::Ok);
}

QString GuideNotOpenedMessage(const QString& guidePath) {
  return QCoreApplication::translate("quillora", "The user guide could not be opened: no program to show web pages "
                                                 "was found. The guide is the file\n%1")
      .arg(QDir::toNativeSeparators(guidePath));
}

void OpenHomePage() { ui::seams().openUrl(WebUrl(web::kHomePage)); }

void OpenDownloadPage() { ui::seams().openUrl(WebUrl(web::kDownloadPage)); }

}  // namespace quillora
