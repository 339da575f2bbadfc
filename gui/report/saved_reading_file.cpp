/*
 * Hands the bytes to files::ReplaceFile with the path in the file system's encoding; an empty
 * result from it counts as success.
 */
#include "gui/report/saved_reading_file.h"

#include <QFile>

#include "atomic_file/atomic_file.h"

namespace quillora {

bool WriteSavedReadingFile(const QString& path, const QByteArray& bytes) {
  return files::ReplaceFile(QFile::encodeName(path).toStdString(),
                            std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())))
      .empty();
}

}  // namespace quillora
