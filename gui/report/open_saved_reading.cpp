#include "gui/report/open_saved_reading.h"

#include <QCoreApplication>
#include <QFile>
#include <filesystem>
#include <string>

#include "gui/common/file_names.h"
#include "gui/common/remembered.h"
#include "gui/common/ui_seams.h"
#include "core/report/saved_reading.h"

namespace quillora {

bool LoadSavedReading(QWidget* parent, InputForm& form) {
  ui::OpenDialogOptions options;
  options.title = QCoreApplication::translate("quillora::OpenSavedReading", "Select the source file");
  options.filter = QStringLiteral("Quillora (*.qlr)");
  options.defaultSuffix = QStringLiteral("qlr");
  options.folder = ui::LastFolder();
  const QString path = ui::seams().openFile(parent, options);
  if (path.isEmpty()) return false;
  return LoadSavedReadingFile(parent, path, form);
}

namespace {

// "Please Check The File.", with the reason on a line of its own when the
// file could not be read at all.
void RefuseFile(QWidget* parent, const QString& reason) {
  QString text = QCoreApplication::translate("Messages", std::string(messages::kCheckTheFile).c_str());
  if (!reason.isEmpty()) text += QLatin1Char('\n') + reason;
  ui::seams().message(parent, text, ui::Icon::Error, ui::Buttons::Ok);
}

}  // namespace

bool LoadSavedReadingFile(QWidget* parent, const QString& path, InputForm& form) {
  if (!HasSavedReadingExtension(path.toStdString())) {
    RefuseFile(parent, {});
    return false;
  }
  // A name in another encoding than the system's is opened by its own bytes.
  const QByteArray nativePath = ui::NativePath(path);
  const SavedFileContents contents = ReadSavedReadingFile(std::filesystem::path(nativePath.toStdString()));
  if (contents.status != SavedFileStatus::Ok) {
    RefuseFile(parent, contents.status == SavedFileStatus::TooLarge
                           ? QCoreApplication::translate("quillora::OpenSavedReading", "The file is too large to be a saved reading.")
                           : ui::FileProblem(path, ui::FileUse::Read));
    return false;
  }
  // A damaged file changes nothing: the form takes all of it or none.
  if (!contents.wellFormed || !ApplySavedReading(contents.lines, form)) {
    RefuseFile(parent, {});
    return false;
  }
  ui::RememberFolder(path);
  ui::AddRecentReading(path);
  return true;
}

}  // namespace quillora
