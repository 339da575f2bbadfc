#pragma once
// Writing files so that a reader never sees half of one, for the windows and
// the companion alike (POSIX, no Qt). The bytes go to a temporary file in the
// target's folder, named with this program's own prefix, are flushed to the
// disk and only then renamed into place. One rule for links: a link to a
// regular file is written through (the file it points at is replaced); a link
// to anything else is refused. Nothing is ever deleted that this program
// cannot prove it made: only its own temporary files, by their prefix.
#include <chrono>
#include <string>
#include <string_view>

namespace quillora::files {

// ".quillora-save-" and six letters or digits: the name of every temporary
// file this program makes, and of no other file it deletes.
inline constexpr std::string_view kTemporaryPrefix = ".quillora-save-";
// Whether `name` (a file name, not a path) is one of those.
bool IsTemporaryName(std::string_view name);

// "-" and "/dev/stdout" stand for standard output, never for a file.
bool NamesStandardOutput(std::string_view path);

// Replaces the file at `path` with `bytes` in one step, or creates it; an
// earlier file keeps its permissions. Through a link, the regular file it
// points at is replaced and the link stays. A folder, device, FIFO or socket
// at `path`, or a link to one (or to nothing), is refused. This program's old
// temporary files in the folder written to are removed first (see
// RemoveOldTemporaryFiles). Returns why the file could not be written (an
// earlier file then stays as it was, and no temporary file is left), or ""
// on success.
std::string ReplaceFile(const std::string& path, std::string_view bytes);

// Creates a new file in `folder` named `name`, or, where something of that
// name already exists (a file, a link, a folder), "STEM-2.EXT", "STEM-3.EXT"
// and so on: nothing there is replaced or followed, so two programs writing
// the same folder never overwrite each other. `written` receives the path
// used. Returns why no file was written, or "".
std::string CreateNewFile(const std::string& folder, std::string_view name, std::string_view bytes,
                          std::string& written);

// Whether files can be created in `folder`, made here if missing (its parent
// must exist). Returns the reason it cannot be used, or "".
std::string PrepareFolder(const std::string& folder);

// Removes from `folder` this program's temporary files (regular files, not
// links, owned by this user) last written more than `age` ago: what saves
// killed midway left. A temporary file younger than that may belong to a
// save still running.
inline constexpr std::chrono::seconds kTemporaryFileAge{3600};
void RemoveOldTemporaryFiles(const std::string& folder, std::chrono::seconds age = kTemporaryFileAge);

// From now on, SIGTERM, SIGINT and SIGHUP first remove the temporary files
// being written, then end the program as they would have.
void RemoveTemporaryFilesOnSignals();

namespace testing {
// Called while a temporary file exists and before it is renamed, with its
// path; null to stop.
void SetTemporaryFileHook(void (*hook)(const char* path));
}  // namespace testing

}  // namespace quillora::files
