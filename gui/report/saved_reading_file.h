#pragma once
// Writing a saved reading to disk: the core makes the bytes, this writes them.
#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace quillora {

// Replaces the file at `path` with `bytes` in one step, so that a failed save
// leaves any earlier file as it was; through a link, the file it points at is
// replaced. False, with nothing changed, when the save failed or the target
// exists and is not a regular file (a folder, a device, a pipe, a link to one
// or a dangling link). Clears leftovers of killed saves in the target's
// folder first (RemoveSaveLeftovers).
bool WriteSavedReadingFile(const QString& path, const QByteArray& bytes);

// The same save through a short temporary name beside the target, for a name
// too long to take the usual temporary suffix. `path` must name a regular
// file or nothing; links are not followed.
bool WriteThroughShortTemporaryName(const QString& path, const QByteArray& bytes);

// Removes, from `folder`, the temporary files that saves killed midway left:
// regular files named as this program names them, last written before
// `olderThan`, holding only bytes of a saved reading.
void RemoveSaveLeftovers(const QString& folder, const QDateTime& olderThan);

}  // namespace quillora
