#pragma once
// Writing the companion's files so that a reader never sees half of one: the
// text goes to a temporary file beside the target, which is renamed over the
// target only when complete.
#include <string>
#include <string_view>

namespace quillora::cli {

// Writes `text` to `path` atomically. An earlier file stays as it was when
// anything fails, and no temporary file is left behind. A symbolic link at
// `path` is replaced by the file, never written through; a folder, device,
// FIFO or socket at `path` is refused. Returns why the file could not be
// written, or "" on success.
std::string WriteFileAtomically(const std::string& path, std::string_view text);

// Whether files can be created in `folder`, made here if missing (its parent
// must exist). Returns the reason it cannot be used, or "".
std::string PrepareOutputFolder(const std::string& folder);

}  // namespace quillora::cli
