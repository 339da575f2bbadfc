#include "atomic_file/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <pthread.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <memory>

namespace quillora::files {

namespace {

std::string Reason(int error) { return std::strerror(error); }

// The temporary files being written, for the signal handler to remove. A
// slot is free (0), being filled (1) or holds a path (2); the handler reads
// only the last, and touches nothing but these.
constexpr int kSlots = 8;
char gTemporaryPaths[kSlots][PATH_MAX];
std::atomic<int> gSlotState[kSlots];
static_assert(std::atomic<int>::is_always_lock_free);

std::atomic<void (*)(const char*)> gHook{nullptr};

int Register(const char* path) {
  if (std::strlen(path) >= PATH_MAX) return -1;
  for (int i = 0; i < kSlots; ++i) {
    int expected = 0;
    if (!gSlotState[i].compare_exchange_strong(expected, 1)) continue;
    std::strcpy(gTemporaryPaths[i], path);
    gSlotState[i].store(2);
    return i;
  }
  return -1;  // more writes at once than slots: that one is left to the age rule
}

void Unregister(int slot) {
  if (slot >= 0) gSlotState[slot].store(0);
}

void OnSignal(int signal) {
  const int savedErrno = errno;
  for (int i = 0; i < kSlots; ++i)
    if (gSlotState[i].load() == 2) ::unlink(gTemporaryPaths[i]);
  errno = savedErrno;
  // The handler was installed to run once: the signal, pending until this
  // returns, now ends the program as it would have.
  ::raise(signal);
}

// The permission bits a new file gets from open() with 0666. The mask is read
// without changing it where the system tells it, since umask() would change
// it for every thread for a moment.
mode_t NewFileMode() {
  static const mode_t mode = [] {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
      if (line.rfind("Umask:", 0) == 0) return static_cast<mode_t>(0666 & ~std::strtoul(line.c_str() + 6, nullptr, 8));
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return static_cast<mode_t>(0666 & ~mask);
  }();
  return mode;
}

bool WriteAll(int fd, std::string_view bytes, int& error) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      error = errno;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// Makes the rename that put a file in place last through a crash. Some file
// systems cannot sync a folder; the file is in place all the same.
void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// A temporary file in `folder` holding `bytes`, flushed to the disk, with
// permissions `mode` (and the owner of the file it replaces). Removed again
// unless Keep() is called.
class TemporaryFile {
 public:
  TemporaryFile() = default;
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile() {
    if (!path_.empty() && !kept_) ::unlink(path_.c_str());
    Unregister(slot_);
  }

  // Returns why it could not be written, or "".
  std::string Write(const std::string& folder, std::string_view bytes, mode_t mode, const struct stat* replaced) {
    std::string name = (folder.empty() || folder.back() == '/' ? folder : folder + "/") + std::string(kTemporaryPrefix) +
                       "XXXXXX";
    // No signal between making the file and noting it down: a signal then
    // would leave it behind.
    sigset_t block, previous;
    sigemptyset(&block);
    for (const int s : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&block, s);
    pthread_sigmask(SIG_BLOCK, &block, &previous);
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    const int made = errno;
    if (fd >= 0) {
      path_ = name;
      slot_ = Register(path_.c_str());
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    if (fd < 0) return Reason(made);

    int error = 0;
    bool ok = WriteAll(fd, bytes, error);
    if (ok && ::fchmod(fd, mode) != 0) ok = (error = errno, false);
    // Root replacing another user's file gives it back to that user; not
    // being able to is no reason to fail the write (the file stays root's).
    if (ok && replaced && ::geteuid() == 0) {
      [[maybe_unused]] const int given = ::fchown(fd, replaced->st_uid, replaced->st_gid);
    }
    if (ok && ::fsync(fd) != 0) ok = (error = errno, false);
    if (::close(fd) != 0 && ok) ok = (error = errno, false);
    if (!ok) return Reason(error);
    if (void (*hook)(const char*) = gHook.load()) hook(path_.c_str());
    return {};
  }

  const std::string& path() const { return path_; }
  void Keep() { kept_ = true; }

 private:
  std::string path_;
  int slot_ = -1;
  bool kept_ = false;
};

// What a path holds, for the reason a write refuses it.
std::string Refusal(mode_t mode, bool throughLink) {
  if (S_ISDIR(mode)) return throughLink ? "it is a link to a folder" : "it is a folder";
  return throughLink ? "it is a link to a device, FIFO or socket, not to a file (- writes to standard output)"
                     : "it is a device, FIFO or socket, not a file";
}

// Moves `from` to `to` unless something is at `to`: false with errno EEXIST then.
bool RenameWithoutReplacing(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return false;
  // A file system without that rename: a hard link fails on any existing
  // name just as well.
  if (::link(from.c_str(), to.c_str()) == 0) {
    ::unlink(from.c_str());
    return true;
  }
  if (errno == EEXIST) return false;
  // Nor hard links: take the name with an empty file of our own, which the
  // rename then replaces.
  const int fd = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  ::close(fd);
  if (::rename(from.c_str(), to.c_str()) == 0) return true;
  const int error = errno;
  ::unlink(to.c_str());
  errno = error;
  return false;
}

}  // namespace

bool IsTemporaryName(std::string_view name) {
  if (!name.starts_with(kTemporaryPrefix) || name.size() != kTemporaryPrefix.size() + 6) return false;
  for (const char c : name.substr(kTemporaryPrefix.size()))
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
  return true;
}

bool NamesStandardOutput(std::string_view path) { return path == "-" || path == "/dev/stdout"; }

std::string ReplaceFile(const std::string& path, std::string_view bytes) {
  if (path.empty() || path.back() == '/') return "no file name";
  std::string target = path;
  struct stat existing {};
  bool exists = false;
  if (::lstat(path.c_str(), &existing) == 0) {
    exists = true;
    if (S_ISLNK(existing.st_mode)) {
      struct stat pointed {};
      if (::stat(path.c_str(), &pointed) != 0)
        return errno == ENOENT ? "it is a link to a file that does not exist" : Reason(errno);
      if (!S_ISREG(pointed.st_mode)) return Refusal(pointed.st_mode, true);
      // The file the link points at, by a name that leads to that very file
      // (a link under /proc to a deleted file has none).
      std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr), &std::free);
      struct stat named {};
      if (!resolved || ::lstat(resolved.get(), &named) != 0 || !S_ISREG(named.st_mode) ||
          named.st_dev != pointed.st_dev || named.st_ino != pointed.st_ino)
        return "it is a link that leads to no file by name";
      target = resolved.get();
      existing = named;
    } else if (!S_ISREG(existing.st_mode)) {
      return Refusal(existing.st_mode, false);
    }
  } else if (errno != ENOENT) {
    return Reason(errno);
  }

  const std::string folder = FolderOf(target);
  RemoveOldTemporaryFiles(folder);
  TemporaryFile temporary;
  // A replaced file keeps its permissions.
  const mode_t mode = exists ? existing.st_mode & 07777 : NewFileMode();
  if (std::string reason = temporary.Write(folder, bytes, mode, exists ? &existing : nullptr); !reason.empty())
    return reason;
  if (::rename(temporary.path().c_str(), target.c_str()) != 0) return Reason(errno);
  temporary.Keep();
  SyncFolder(folder);
  return {};
}

std::string CreateNewFile(const std::string& folder, std::string_view name, std::string_view bytes,
                          std::string& written) {
  if (name.empty() || name.find('/') != std::string_view::npos) return "no file name";
  TemporaryFile temporary;
  if (std::string reason = temporary.Write(folder, bytes, NewFileMode(), nullptr); !reason.empty()) return reason;
  const std::size_t dot = name.rfind('.');
  const std::string_view stem = dot == std::string_view::npos || dot == 0 ? name : name.substr(0, dot);
  const std::string_view extension = name.substr(stem.size());
  const std::string base = folder.empty() || folder.back() == '/' ? folder : folder + "/";
  constexpr int kMostTries = 10000;
  for (int k = 1; k <= kMostTries; ++k) {
    const std::string candidate =
        base + (k == 1 ? std::string(name) : std::string(stem) + "-" + std::to_string(k) + std::string(extension));
    if (RenameWithoutReplacing(temporary.path(), candidate)) {
      temporary.Keep();
      SyncFolder(FolderOf(candidate));
      written = candidate;
      return {};
    }
    if (errno != EEXIST) return Reason(errno);
  }
  return "every name from " + std::string(name) + " to " + std::string(stem) + "-" + std::to_string(kMostTries) +
         std::string(extension) + " is taken";
}

std::string PrepareFolder(const std::string& folder) {
  if (folder.empty()) return "no folder given";
  if (::mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST) return Reason(errno);
  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0) return Reason(errno);
  if (!S_ISDIR(info.st_mode)) return "it is not a folder";
  // Permission bits do not tell (root ignores them, a read-only mount does
  // not show in them): try to create a file there.
  std::string probe = folder + "/" + std::string(kTemporaryPrefix) + "XXXXXX";
  const int fd = ::mkostemp(probe.data(), O_CLOEXEC);
  if (fd < 0) return Reason(errno);
  ::close(fd);
  ::unlink(probe.c_str());
  return {};
}

void RemoveOldTemporaryFiles(const std::string& folder, std::chrono::seconds age) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  const std::time_t before = std::time(nullptr) - static_cast<std::time_t>(age.count());
  while (const dirent* entry = ::readdir(dir)) {
    if (!IsTemporaryName(entry->d_name)) continue;
    struct stat info {};
    if (::fstatat(::dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (!S_ISREG(info.st_mode) || info.st_uid != ::geteuid() || info.st_mtime >= before) continue;
    ::unlinkat(::dirfd(dir), entry->d_name, 0);
  }
  ::closedir(dir);
}

void RemoveTemporaryFilesOnSignals() {
  for (const int s : {SIGTERM, SIGINT, SIGHUP}) {
    struct sigaction previous {};
    if (::sigaction(s, nullptr, &previous) != 0 || previous.sa_handler == SIG_IGN) continue;  // kept ignored
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    ::sigaction(s, &action, nullptr);
  }
}

namespace testing {
void SetTemporaryFileHook(void (*hook)(const char* path)) { gHook.store(hook); }
}  // namespace testing

}  // namespace quillora::files
