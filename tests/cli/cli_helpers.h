#pragma once
// Shared by the companion's tests: the worked example as a record and as
// flags, the companion run in process, and the built program run as a child
// process with its standard input and limits set up as a test needs.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "cli/cli_app.h"

namespace quillora::cli::testing {

using nlohmann::json;

// 15 June 1980, 10:30, Eastern Standard Time (zone 27), 74°0' W, 40°43' N.
inline json ExampleRecord() {
  return {{"name", "ANN"},   {"month", 6},     {"day", 15},      {"year", 1980},      {"hour", 10},
          {"minute", 30},    {"zone", 27},     {"lon_deg", 74},  {"lon_min", 0},      {"east", false},
          {"lat_deg", 40},   {"lat_min", 43},  {"south", false}, {"dst", false},      {"city", "New York"},
          {"state", "NY"},   {"country", "USA"}};
}

inline std::string Line(const json& record) { return record.dump() + "\n"; }

// The example as flags of `command` ("chart" or "report").
inline std::vector<std::string> ExampleFlags(const std::string& command) {
  return {command, "--name", "ANN", "--month", "6", "--day", "15", "--year", "1980", "--hour", "10",
          "--minute", "30", "--zone", "27", "--lon", "74:0W", "--lat", "40:43N",
          "--city", "New York", "--state", "NY", "--country", "USA"};
}

struct CliRun {
  int status;
  std::string out, err;
};

inline CliRun RunWithStreams(std::vector<std::string> args, std::istream& in) {
  args.insert(args.begin(), "quillora-cli");
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  std::ostringstream out, err;
  const int status = RunCli(static_cast<int>(argv.size()), argv.data(), in, out, err);
  return {status, out.str(), err.str()};
}

inline CliRun Cli(std::vector<std::string> args, const std::string& input = {}) {
  std::istringstream in(input);
  return RunWithStreams(std::move(args), in);
}

inline std::vector<json> JsonLines(const std::string& text) {
  std::vector<json> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
  return lines;
}

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A fresh empty folder for one test, one per test process, so suites run
// at once from other checkouts never clear each other's files.
inline std::filesystem::path FreshFolder(const std::string& name) {
  const auto dir = std::filesystem::path(::testing::TempDir()) /
                   ("quillora_cli_" + name + "." + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// How the child's standard input is set up.
struct ChildInput {
  enum class Kind { File, Closed } kind = Kind::File;
  std::string path = "/dev/null";  // opened read-only as standard input (a folder works too)
};

// Where the child's standard output goes: a file read afterwards, or a pipe
// (the parent reads it as the child writes).
enum class ChildOutput { File, Pipe };

// A signal sent to the child once it has run for `after`; none when signal is 0.
struct ChildSignal {
  int signal = 0;
  std::chrono::milliseconds after{0};
};

// Runs the built quillora-cli. `fileSizeLimit` > 0 caps the size of any file
// it writes, as a full disk would (a write past it fails with EFBIG). The
// status is the exit status, or 128 + the signal that ended the child.
inline CliRun RunProgram(const std::vector<std::string>& args, const ChildInput& input = {},
                         rlim_t fileSizeLimit = 0, ChildOutput output = ChildOutput::File,
                         ChildSignal stop = {}) {
  static std::atomic<int> runs{0};
  const std::string scratch = ::testing::TempDir() + "quillora_cli_child." + std::to_string(getpid()) + "." +
                              std::to_string(runs++);
  const std::string outPath = scratch + ".stdout", errPath = scratch + ".stderr";
  int pipeEnds[2] = {-1, -1};
  if (output == ChildOutput::Pipe && pipe(pipeEnds) != 0) return {-1, "", "no pipe"};
  const pid_t pid = fork();
  if (pid == 0) {
    const int out = output == ChildOutput::Pipe ? pipeEnds[1] : open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(out, 1);
    dup2(err, 2);
    if (output == ChildOutput::Pipe) close(pipeEnds[0]);
    close(0);
    if (input.kind == ChildInput::Kind::File) {
      const int in = open(input.path.c_str(), O_RDONLY);
      if (in != 0) _exit(120);
    }
    if (fileSizeLimit > 0) {
      signal(SIGXFSZ, SIG_IGN);
      const rlimit limit{fileSizeLimit, fileSizeLimit};
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    std::vector<char*> argv{const_cast<char*>(QUILLORA_CLI_BINARY)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(121);
  }
  std::string piped;
  if (output == ChildOutput::Pipe) {
    close(pipeEnds[1]);
    char buffer[65536];
    for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) != 0;)
      if (got > 0) piped.append(buffer, static_cast<std::size_t>(got));
      else if (errno != EINTR) break;
    close(pipeEnds[0]);
  }
  if (stop.signal != 0) {
    std::this_thread::sleep_for(stop.after);
    kill(pid, stop.signal);
  }
  int wstatus = 0;
  waitpid(pid, &wstatus, 0);
  CliRun run{WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus),
             output == ChildOutput::Pipe ? piped : ReadFile(outPath), ReadFile(errPath)};
  std::filesystem::remove(outPath);
  std::filesystem::remove(errPath);
  return run;
}

}  // namespace quillora::cli::testing
