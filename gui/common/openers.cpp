#include "gui/common/openers.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QUrl>
#include <string_view>

#include "gui/common/ui_seams.h"
#include "core/common/web_pages.h"

namespace quillora {
namespace {

constexpr char kGuideResource[] = ":/help/guide.html";

QUrl WebUrl(std::string_view address) {
  return QUrl(QString::fromUtf8(address));
}

// The browser cannot read the program's resources, so the guide is copied to
// the cache folder first. Rewritten each time so a newer program's guide wins.
QUrl LocalGuideCopy() {
  if (!QFile::exists(QString::fromLatin1(kGuideResource))) return {};
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
  if (folder.isEmpty() || !QDir().mkpath(folder)) return {};
  const QString path = QDir(folder).filePath(QStringLiteral("guide.html"));
  QFile source(QString::fromLatin1(kGuideResource));
  QFile target(path);
  if (!source.open(QIODevice::ReadOnly) || !target.open(QIODevice::WriteOnly | QIODevice::Truncate)) return {};
  const QByteArray content = source.readAll();
  if (target.write(content) != content.size()) return {};
  return QUrl::fromLocalFile(path);
}

}  // namespace

void OpenOnlineHelp() {
  const QUrl guide = LocalGuideCopy();
  if (!guide.isValid()) {
    ui::seams().openUrl(WebUrl(web::kOnlineHelpPage));
    return;
  }
  // The guide is a file on this machine: whoever has no browser set up can
  // still open it by hand.
  if (!ui::seams().openUrl(guide))
    ui::seams().message(nullptr, GuideNotOpenedMessage(guide.toLocalFile()), ui::Icon::Information, ui::Buttons::Ok);
}

QString GuideNotOpenedMessage(const QString& guidePath) {
  return QStringLiteral("The user guide could not be opened: no program to show web pages was found. "
                        "The guide is the file\n%1").arg(QDir::toNativeSeparators(guidePath));
}

void OpenHomePage() { ui::seams().openUrl(WebUrl(web::kHomePage)); }

void OpenDownloadPage() { ui::seams().openUrl(WebUrl(web::kDownloadPage)); }

}  // namespace quillora
