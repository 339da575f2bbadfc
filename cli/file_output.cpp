#include "cli/file_output.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace quillora::cli {

namespace {

std::string Reason(int error) { return std::strerror(error); }

// The permission bits a new file gets from open() with 0666.
mode_t NewFileMode() {
  static const mode_t mode = [] {
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return static_cast<mode_t>(0666 & ~mask);
  }();
  return mode;
}

// ".NAME.XXXXXX" beside the target, or a short ".quillora-cli.XXXXXX" when the
// long one would not fit in a file name.
std::string TemporaryTemplate(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (name.size() + 8 <= NAME_MAX) return folder + "." + name + ".XXXXXX";
  return folder + ".quillora-cli.XXXXXX";
}

bool WriteAll(int fd, std::string_view text, int& error) {
  while (!text.empty()) {
    const ssize_t written = ::write(fd, text.data(), text.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      error = errno;
      return false;
    }
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace

std::string WriteFileAtomically(const std::string& path, std::string_view text) {
  if (path.empty() || path.back() == '/') return "no file name";
  mode_t mode = NewFileMode();
  struct stat existing {};
  if (::lstat(path.c_str(), &existing) == 0) {
    if (S_ISDIR(existing.st_mode)) return "it is a folder";
    if (!S_ISREG(existing.st_mode) && !S_ISLNK(existing.st_mode)) return "it is a device, FIFO or socket, not a file";
    if (S_ISREG(existing.st_mode)) mode = existing.st_mode & 07777;  // a replaced file keeps its permissions
  } else if (errno != ENOENT) {
    return Reason(errno);
  }

  std::string tempName = TemporaryTemplate(path);
  std::vector<char> name(tempName.begin(), tempName.end());
  name.push_back('\0');
  const int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) return Reason(errno);
  tempName = name.data();

  int error = 0;
  bool ok = WriteAll(fd, text, error);
  if (ok && ::fchmod(fd, mode) != 0) ok = (error = errno, false);
  if (::close(fd) != 0 && ok) ok = (error = errno, false);
  if (ok && ::rename(tempName.c_str(), path.c_str()) != 0) ok = (error = errno, false);
  if (!ok) {
    ::unlink(tempName.c_str());
    return Reason(error);
  }
  return {};
}

std::string PrepareOutputFolder(const std::string& folder) {
  if (folder.empty()) return "no folder given";
  if (::mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST) return Reason(errno);
  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0) return Reason(errno);
  if (!S_ISDIR(info.st_mode)) return "it is not a folder";
  // Permission bits do not tell (root ignores them, a read-only mount does
  // not show in them): try to create a file there.
  std::string probe = folder + "/.quillora-cli.XXXXXX";
  const int fd = ::mkostemp(probe.data(), O_CLOEXEC);
  if (fd < 0) return Reason(errno);
  ::close(fd);
  ::unlink(probe.c_str());
  return {};
}

}  // namespace quillora::cli
