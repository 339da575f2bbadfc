// Writing files whole: what is replaced, what is followed, what is refused,
// what is never deleted, and what a signal leaves behind. Every link and
// special file is made in a temporary folder of the test's own.
#include "atomic_file/atomic_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace quillora::files {
namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Write(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

class Folder {
 public:
  explicit Folder(const std::string& name) : path_(fs::path(::testing::TempDir()) / ("quillora_files_" + name)) {
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~Folder() { fs::remove_all(path_); }
  const fs::path& path() const { return path_; }
  fs::path operator/(const std::string& name) const { return path_ / name; }
  // Every name in the folder and its subfolders, links not followed.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(path_)) names.push_back(e.path().lexically_relative(path_));
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  fs::path path_;
};

mode_t ModeOf(const fs::path& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

TEST(ReplaceFile, WritesFilesAndThroughLinksToFiles) {
  Folder folder("replace");
  fs::create_directory(folder / "sub");
  Write(folder / "kept.txt", "old and longer than the new bytes");
  fs::permissions(folder / "kept.txt", fs::perms(0640));
  Write(folder / "sub" / "real.txt", "old");
  fs::create_symlink("sub/real.txt", folder / "relative-link");
  fs::create_symlink(folder / "relative-link", folder / "link-to-link");

  struct Case {
    const char* path;
    const char* changed;  // the file that must hold the new bytes
  };
  const Case cases[] = {
      {"new.txt", "new.txt"},
      {"kept.txt", "kept.txt"},
      {"relative-link", "sub/real.txt"},
      {"link-to-link", "sub/real.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const std::string bytes = std::string("new bytes for ") + c.path;
    EXPECT_EQ(ReplaceFile(folder / c.path, bytes), "");
    EXPECT_EQ(Read(folder / c.changed), bytes);
  }
  EXPECT_EQ(ModeOf(folder / "kept.txt"), 0640u);
  EXPECT_TRUE(fs::is_symlink(folder / "relative-link"));
  EXPECT_TRUE(fs::is_symlink(folder / "link-to-link"));
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"kept.txt", "link-to-link", "new.txt", "relative-link", "sub",
                                                      "sub/real.txt"}));
}

// Nothing but a regular file is ever replaced, by name or through a link:
// a link to standard output's pipe reports no false success.
TEST(ReplaceFile, RefusesAnythingButAFile) {
  Folder folder("refuse");
  ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
  fs::create_directory(folder / "dir");
  int pipeEnds[2];
  ASSERT_EQ(::pipe(pipeEnds), 0);
  fs::create_symlink(folder / "fifo", folder / "to-fifo");
  fs::create_symlink(folder / "dir", folder / "to-dir");
  fs::create_symlink(folder / "nothing", folder / "dangling");
  fs::create_symlink("/dev/null", folder / "to-device");
  fs::create_symlink("/proc/self/fd/" + std::to_string(pipeEnds[1]), folder / "to-pipe");
  struct Case {
    std::string path;
    std::string reason;
  };
  const std::string toSpecial = "it is a link to a device, FIFO or socket, not to a file (- writes to standard output)";
  const Case cases[] = {
      {"fifo", "it is a device, FIFO or socket, not a file"},
      {"dir", "it is a folder"},
      {"to-fifo", toSpecial},
      {"to-device", toSpecial},
      {"to-pipe", toSpecial},
      {"to-dir", "it is a link to a folder"},
      {"dangling", "it is a link to a file that does not exist"},
      {"missing/x.txt", "No such file or directory"},
      {"dir/", "no file name"},
  };
  const std::vector<std::string> before = folder.Names();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(ReplaceFile(folder / c.path, "bytes"), c.reason);
  }
  EXPECT_EQ(folder.Names(), before);  // nothing made, nothing replaced, no temporary file left
  struct stat null {};
  ASSERT_EQ(::stat("/dev/null", &null), 0);
  EXPECT_TRUE(S_ISCHR(null.st_mode));
  ::close(pipeEnds[0]);
  ::close(pipeEnds[1]);
}

// A full disk, simulated by a file size limit, which holds for root as well.
TEST(ReplaceFile, AFailedWriteKeepsTheEarlierFile) {
  Folder folder("full");
  Write(folder / "a.txt", "earlier");
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto previous = std::signal(SIGXFSZ, SIG_IGN);
  rlimit tiny = saved;
  tiny.rlim_cur = 4;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
  const std::string reason = ReplaceFile(folder / "a.txt", "longer than four bytes");
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previous);
  EXPECT_EQ(reason, "File too large");
  EXPECT_EQ(Read(folder / "a.txt"), "earlier");
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"a.txt"});
}

TEST(CreateNewFile, TakesTheNextFreeNameAndNeverFollowsOrReplaces) {
  Folder folder("create");
  Write(folder / "victim", "KEEP");
  Write(folder / "r.html", "first");
  fs::create_symlink(folder / "victim", folder / "r-2.html");
  fs::create_symlink(folder / "made-by-link", folder / "r-3.html");
  fs::create_directory(folder / "r-4.html");
  std::string written;
  EXPECT_EQ(CreateNewFile(folder.path(), "r.html", "second", written), "");
  EXPECT_EQ(written, folder / "r-5.html");
  EXPECT_EQ(Read(folder / "r-5.html"), "second");
  EXPECT_EQ(Read(folder / "r.html"), "first");
  EXPECT_EQ(Read(folder / "victim"), "KEEP");
  EXPECT_FALSE(fs::exists(folder / "made-by-link"));
  EXPECT_EQ(CreateNewFile(folder.path(), "noextension", "x", written), "");
  EXPECT_EQ(CreateNewFile(folder.path(), "noextension", "y", written), "");
  EXPECT_EQ(written, folder / "noextension-2");
  EXPECT_EQ(CreateNewFile(folder / "missing", "r.html", "x", written), "No such file or directory");
}

// Only this program's temporary files are removed, and only when old.
TEST(RemoveOldTemporaryFiles, RemovesOnlyItsOwnOldTemporaries) {
  Folder folder("leftovers");
  const auto twoHoursAgo = fs::file_time_type::clock::now() - std::chrono::hours(2);
  const std::vector<std::string> keep = {
      ".quillora-save-fresh1",  // young: a save may still be writing it
      "Ann.qlr.backup", "Ann.qlr.before", "Bob.qlr.orig01", "Holiday.qlr.2024ab", ".Ann.qlr.tmp1-2",
      ".quillora-save-abc",       // not the program's name: five letters short
      ".quillora-save-abcdef.qlr", ".quillora-abcdef", "quillora-save-abcdef",
      ".quillora-save-link01",  // a link, whatever it points at
  };
  for (const std::string& name : keep)
    if (name != ".quillora-save-link01") Write(folder / name, "x");
  Write(folder / "target", "x");
  fs::create_symlink(folder / "target", folder / ".quillora-save-link01");
  for (const std::string& name : keep)
    if (name != ".quillora-save-fresh1" && name != ".quillora-save-link01")
      fs::last_write_time(folder / name, twoHoursAgo);
  fs::last_write_time(folder / "target", twoHoursAgo);
  Write(folder / ".quillora-save-Old123", "x");
  fs::last_write_time(folder / ".quillora-save-Old123", twoHoursAgo);

  RemoveOldTemporaryFiles(folder.path());
  std::vector<std::string> expected = keep;
  expected.push_back("target");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(folder.Names(), expected);
}

// A signal while a temporary file exists removes it, then ends the program
// as the signal would have.
TEST(TemporaryFiles, RemovedWhenASignalEndsTheProgram) {
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
    for (const bool replacing : {true, false}) {
      SCOPED_TRACE(std::to_string(signal) + (replacing ? " replacing" : " creating"));
      Folder folder("signal");
      Write(folder / "a.txt", "earlier");
      const pid_t child = fork();
      if (child == 0) {
        static int sent;
        sent = signal;
        RemoveTemporaryFilesOnSignals();
        testing::SetTemporaryFileHook([](const char*) { ::kill(::getpid(), sent); });
        std::string written;
        if (replacing)
          ReplaceFile(folder / "a.txt", "new");
        else
          CreateNewFile(folder.path(), "a.txt", "new", written);
        _exit(0);  // not reached: the signal ends the child
      }
      int status = 0;
      ASSERT_EQ(waitpid(child, &status, 0), child);
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
      EXPECT_EQ(folder.Names(), std::vector<std::string>{"a.txt"});
      EXPECT_EQ(Read(folder / "a.txt"), "earlier");
    }
  }
}

}  // namespace
}  // namespace quillora::files
