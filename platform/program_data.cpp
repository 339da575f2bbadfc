#include "platform/program_data.h"

#include <filesystem>
#include <system_error>

namespace quillora::platform {
namespace fs = std::filesystem;

std::string ProgramFolder() {
  std::error_code error;
  const fs::path program = fs::read_symlink("/proc/self/exe", error);
  return error ? std::string() : program.parent_path().string();
}

std::vector<std::string> DataFolders() {
  const std::string program = ProgramFolder();
  if (program.empty()) return {};
  std::vector<std::string> folders{(fs::path(program) / QUILLORA_DATA_FROM_BIN).lexically_normal().string()};
  // A build tree is marked by CMake's cache at its top; installed trees have
  // none, so an installed program never reads a build's files.
  std::error_code error;
  for (fs::path folder = program; folder.has_relative_path(); folder = folder.parent_path()) {
    if (fs::is_regular_file(folder / "CMakeCache.txt", error)) {
      folders.push_back((folder / "share" / "quillora").string());
      break;
    }
  }
  return folders;
}

std::string DataFile(std::string_view name) {
  const std::vector<std::string> folders = DataFolders();
  std::error_code error;
  for (const std::string& folder : folders) {
    const fs::path path = fs::path(folder) / name;
    if (fs::exists(path, error)) return path.string();
  }
  return folders.empty() ? std::string(name) : (fs::path(folders.front()) / name).string();
}

}  // namespace quillora::platform
