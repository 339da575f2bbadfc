#include "gui/report/open_saved_reading.h"

#include <QFile>
#include <filesystem>

#include "gui/common/ui_seams.h"
#include "core/report/saved_reading.h"

namespace quillora {

bool LoadSavedReading(QWidget* parent, InputForm& form) {
  ui::OpenDialogOptions options;
  options.title = QStringLiteral("Select the source file");
  options.filter = QStringLiteral("Quillora (*.qlr)");
  options.defaultSuffix = QStringLiteral("qlr");
  const QString path = ui::seams().openFile(parent, options);
  if (path.isEmpty()) return false;

  const QByteArray nativePath = QFile::encodeName(path);
  if (!HasSavedReadingExtension(path.toStdString())) {
    ui::showMessage(parent, messages::kCheckTheFile, ui::Icon::Error);
    return false;
  }
  const SavedFileContents contents = ReadSavedReadingFile(std::filesystem::path(nativePath.toStdString()));
  if (contents.status != SavedFileStatus::Ok) {
    ui::showMessage(parent, messages::kCheckTheFile, ui::Icon::Error);
    return false;
  }
  ApplySavedReading(contents.lines, form);
  return true;
}

}  // namespace quillora
