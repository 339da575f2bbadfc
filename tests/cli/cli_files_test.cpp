// The companion's files: --output through links and to standard output,
// two runs writing one --dir, runs killed midway, and what a later run
// clears. Links and special files are made in the test's own folders only.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <set>
#include <thread>

#include "cli_helpers.h"

namespace quillora::cli {
namespace {

using namespace testing;
namespace fs = std::filesystem;

std::vector<std::string> ReportFlags(const std::string& output) {
  std::vector<std::string> args = ExampleFlags("report");
  args.insert(args.end(), {"--format", "text", "--output", output});
  return args;
}

std::vector<std::string> NamesIn(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Reports are never hidden files; temporary files are, whatever their names.
bool HoldsHiddenFiles(const fs::path& dir) {
  for (const std::string& name : NamesIn(dir))
    if (name.front() == '.') return true;
  return false;
}

TEST(OutputFile, WritesThroughALinkToAFileAndRefusesAnyOtherLink) {
  const fs::path dir = FreshFolder("output_links");
  const std::string report = Cli(ReportFlags("-")).out;
  ASSERT_GT(report.size(), 1000u);
  std::ofstream(dir / "real.txt") << "old";
  fs::create_symlink("real.txt", dir / "link.txt");
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  fs::create_symlink(dir / "fifo", dir / "to-fifo");
  fs::create_symlink("/proc/self/fd/1", dir / "to-stdout");

  const CliRun throughLink = Cli(ReportFlags((dir / "link.txt").string()));
  EXPECT_EQ(throughLink.status, kExitOk) << throughLink.err;
  EXPECT_TRUE(fs::is_symlink(dir / "link.txt"));
  EXPECT_EQ(ReadFile(dir / "real.txt"), report);

  const CliRun toFifo = Cli(ReportFlags((dir / "to-fifo").string()));
  EXPECT_EQ(toFifo.status, kExitFailed);
  EXPECT_EQ(toFifo.err, "quillora-cli: cannot write " + (dir / "to-fifo").string() +
                            ": it is a link to a device, FIFO or socket, not to a file (- writes to standard output)\n");

  // Standard output a pipe, as in `... --output x | wc -c`: no false success.
  const CliRun toPipe = RunProgram(ReportFlags((dir / "to-stdout").string()), {}, 0, ChildOutput::Pipe);
  EXPECT_EQ(toPipe.status, kExitFailed);
  EXPECT_EQ(toPipe.out, "");
  EXPECT_NE(toPipe.err.find("it is a link to a device, FIFO or socket"), std::string::npos) << toPipe.err;

  for (const char* standardOutput : {"-", "/dev/stdout"}) {
    SCOPED_TRACE(standardOutput);
    const CliRun run = RunProgram(ReportFlags(standardOutput), {}, 0, ChildOutput::Pipe);
    EXPECT_EQ(run.status, kExitOk) << run.err;
    EXPECT_EQ(run.out, report);
  }
  EXPECT_EQ(NamesIn(dir), (std::vector<std::string>{"fifo", "link.txt", "real.txt", "to-fifo", "to-stdout"}));
  fs::remove_all(dir);
}

std::string RecordsFile(const fs::path& dir, int count) {
  std::string input;
  for (int i = 0; i < count; ++i) {
    json record = ExampleRecord();
    record["name"] = "P" + std::to_string(i % 7);
    input += Line(record);
  }
  const fs::path file = dir / "records.jsonl";
  std::ofstream(file) << input;
  return file.string();
}

// Two runs at once into one folder, on the same records: every report of
// both is there, whole, under names of its own.
TEST(ReportFolder, TwoRunsAtOnceKeepEachOthersFiles) {
  const fs::path dir = FreshFolder("two_runs");
  constexpr int kRecords = 150;
  const std::string input = RecordsFile(dir, kRecords);
  const std::vector<std::string> args = {"report", "--jsonl", "--format", "text", "--dir", (dir / "out").string()};
  CliRun runs[2];
  std::thread first([&] { runs[0] = RunProgram(args, {ChildInput::Kind::File, input}); });
  runs[1] = RunProgram(args, {ChildInput::Kind::File, input});
  first.join();
  std::set<std::string> answered;
  for (const CliRun& run : runs) {
    EXPECT_EQ(run.status, kExitOk) << run.err;
    for (const json& answer : JsonLines(run.out)) answered.insert(answer.value("file", ""));
  }
  EXPECT_EQ(answered.size(), 2u * kRecords);
  const std::vector<std::string> files = NamesIn(dir / "out");
  EXPECT_EQ(files.size(), 2u * kRecords);
  for (const std::string& name : files) EXPECT_GT(fs::file_size(dir / "out" / name), 1000u) << name;
  fs::remove_all(dir);
}

// Runs ended by a signal midway leave no temporary file; a later run clears
// those of killed runs (older than an hour) and no other file.
TEST(ReportFolder, KilledRunsLeaveNothingBehind) {
  const fs::path dir = FreshFolder("killed_runs");
  const fs::path out = dir / "out";
  const std::string input = RecordsFile(dir, 3000);
  const std::vector<std::string> args = {"report", "--jsonl", "--format", "text", "--dir", out.string()};
  int killed = 0;
  for (int i = 0; i < 12; ++i) {
    const int stopSignal = std::array{SIGTERM, SIGINT, SIGHUP}[i % 3];
    const CliRun run = RunProgram(args, {ChildInput::Kind::File, input}, 0, ChildOutput::File,
                                  {stopSignal, std::chrono::milliseconds(40 + 25 * i)});
    killed += run.status == 128 + stopSignal;
  }
  EXPECT_GT(killed, 6);  // most runs were stopped midway
  EXPECT_FALSE(HoldsHiddenFiles(out));

  const auto twoHoursAgo = fs::file_time_type::clock::now() - std::chrono::hours(2);
  for (const char* name : {".quillora-save-Old123", "Ann.qlr.backup", ".000245-Person_244.html.Uq9Pot"}) {
    std::ofstream(out / name) << "left";
    fs::last_write_time(out / name, twoHoursAgo);
  }
  std::ofstream(out / ".quillora-save-Young1") << "another run's";
  const CliRun again = RunProgram(args, {ChildInput::Kind::File, RecordsFile(dir, 3)});
  EXPECT_EQ(again.status, kExitOk) << again.err;
  EXPECT_FALSE(fs::exists(out / ".quillora-save-Old123"));
  for (const char* kept : {"Ann.qlr.backup", ".000245-Person_244.html.Uq9Pot", ".quillora-save-Young1"})
    EXPECT_TRUE(fs::exists(out / kept)) << kept;
  fs::remove_all(dir);
}

}  // namespace
}  // namespace quillora::cli
