#pragma once
// Writing a saved reading to disk: the core makes the bytes, this writes them.
#include <QByteArray>
#include <QString>

namespace quillora {

// Replaces the file at `path` with `bytes` in one step, so that a failed save
// leaves any earlier file as it was; through a link, the file it points at is
// replaced. False, with nothing changed, when the save failed or the target
// exists and is not a regular file (a folder, a device, a pipe, a link to one
// or a dangling link). Before writing, this program's own temporary files
// that saves killed midway left in the target's folder are removed; nothing
// else there is touched.
bool WriteSavedReadingFile(const QString& path, const QByteArray& bytes);

}  // namespace quillora
