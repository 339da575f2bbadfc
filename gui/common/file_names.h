#pragma once
// File names as the windows meet them: names in the system's own bytes,
// names the program proposes, and why a file could not be read or written.
#include <QByteArray>
#include <QString>

namespace quillora::ui {

// The bytes that name `path` on this system. A name that is not UTF-8
// (made on another system, or an old one) reaches the program with its odd
// bytes replaced; such a path is found again by looking, part by part, for
// the one entry whose name reads the same. The plain encoding when nothing
// is found (the caller then meets the missing file as usual).
QByteArray NativePath(const QString& path);

// Whether `path` (NativePath) names a regular file, through links too.
bool IsRegularFile(const QString& path);

// A file name for `name` (a person's name as typed) with `suffix` ("qlr"):
// trimmed, path separators and control characters replaced, cut so the
// whole name fits the usual 255-byte limit of file systems. Empty when the
// name is empty.
QString ProposedFileName(const QString& name, const QString& suffix);

// `folder` joined with `fileName`, or `folder` alone when the name is empty.
QString PathInFolder(const QString& folder, const QString& fileName);

enum class FileUse { Read, Write };
// Why `path` cannot be read or written, worded for the person at the screen:
// a missing file or folder, a folder where a file should be, a permission, a
// read-only or full drive. Empty when nothing is found wrong (a write can
// still fail for reasons that leave no trace).
QString FileProblem(const QString& path, FileUse use);

}  // namespace quillora::ui
