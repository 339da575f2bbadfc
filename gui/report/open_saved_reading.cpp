#include "gui/report/open_saved_reading.h"

#include <QFile>
#include <filesystem>

#include "gui/common/remembered.h"
#include "gui/common/ui_seams.h"
#include "core/report/saved_reading.h"

namespace quillora {

bool LoadSavedReading(QWidget* parent, InputForm& form) {
  ui::OpenDialogOptions options;
  options.title = QStringLiteral("Select the source file");
  options.filter = QStringLiteral("Quillora (*.qlr)");
  options.defaultSuffix = QStringLiteral("qlr");
  options.folder = ui::LastFolder();
  const QString path = ui::seams().openFile(parent, options);
  if (path.isEmpty()) return false;
  return LoadSavedReadingFile(parent, path, form);
}

bool LoadSavedReadingFile(QWidget* parent, const QString& path, InputForm& form) {
  const QByteArray nativePath = QFile::encodeName(path);
  if (!HasSavedReadingExtension(path.toStdString())) {
    ui::showMessage(parent, messages::kCheckTheFile, ui::Icon::Error);
    return false;
  }
  const SavedFileContents contents = ReadSavedReadingFile(std::filesystem::path(nativePath.toStdString()));
  // A damaged file changes nothing: the form takes all of it or none.
  if (contents.status != SavedFileStatus::Ok || !contents.wellFormed || !ApplySavedReading(contents.lines, form)) {
    ui::showMessage(parent, messages::kCheckTheFile, ui::Icon::Error);
    return false;
  }
  ui::RememberFolder(path);
  ui::AddRecentReading(path);
  return true;
}

}  // namespace quillora
