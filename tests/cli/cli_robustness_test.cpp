// The companion against hostile surroundings: input that cannot be read,
// a full disk, links planted in the report folder, unusable folders and
// names meant to take over the terminal.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <system_error>

#include "cli/batch.h"
#include "cli/chart_table.h"
#include "cli_helpers.h"
#include "core/reading/reading.h"

namespace quillora::cli {
namespace {

using namespace testing;
namespace fs = std::filesystem;

std::vector<std::string> ReportBatchArgs(const fs::path& dir) {
  return {"report", "--jsonl", "--format", "text", "--dir", dir.string()};
}

// Serves `text`, then fails the next read the way a hung-up terminal does.
class FailingInput : public std::streambuf {
 public:
  explicit FailingInput(std::string text) : text_(std::move(text)) {
    setg(text_.data(), text_.data(), text_.data() + text_.size());
  }

 protected:
  int_type underflow() override { throw std::system_error(EIO, std::generic_category()); }

 private:
  std::string text_;
};

TEST(InputErrors, UnreadableStandardInputEndsTheRunWithAMessage) {
  const fs::path dir = FreshFolder("unreadable_input");
  struct Case {
    const char* what;
    std::vector<std::string> args;
    ChildInput input;
  };
  const Case cases[] = {
      {"chart, folder as input", {"chart", "--jsonl"}, {ChildInput::Kind::File, dir.string()}},
      {"chart, closed input", {"chart", "--jsonl"}, {ChildInput::Kind::Closed, {}}},
      {"report, folder as input", ReportBatchArgs(dir / "reports"), {ChildInput::Kind::File, dir.string()}},
      {"report, closed input", ReportBatchArgs(dir / "reports"), {ChildInput::Kind::Closed, {}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const CliRun run = RunProgram(c.args, c.input);
    EXPECT_EQ(run.status, kExitFailed) << run.err;
    EXPECT_NE(run.err.find("quillora-cli: cannot read standard input: "), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("terminate"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
  }
  fs::remove_all(dir);
}

// Answers computed before the error are all written.
TEST(InputErrors, AnswersBeforeAReadErrorAreKept) {
  const fs::path dir = FreshFolder("read_error_reports");
  const std::string input = Line(ExampleRecord()) + "\n" + Line(ExampleRecord()) + Line(ExampleRecord());
  for (const auto& args : {std::vector<std::string>{"chart", "--jsonl"}, ReportBatchArgs(dir)}) {
    SCOPED_TRACE(args[0]);
    FailingInput failing(input);
    std::istream in(&failing);
    const CliRun run = RunWithStreams(args, in);
    EXPECT_EQ(run.status, kExitFailed);
    EXPECT_EQ(run.err, "quillora-cli: cannot read standard input: Input/output error\n");
    EXPECT_EQ(JsonLines(run.out).size(), 4u) << run.out;  // the blank line answered too
  }
  fs::remove_all(dir);
}

// The disk fills up while a report is written: the earlier file stays whole
// and nothing is left half written, under its own name or a temporary one.
TEST(ReportFilesOnAFullDisk, EarlierFilesStayAndNothingIsCut) {
  const fs::path dir = FreshFolder("full_disk");
  const fs::path single = dir / "ann.html";
  std::ofstream(single) << "EARLIER REPORT";
  std::vector<std::string> args = ExampleFlags("report");
  args.insert(args.end(), {"--output", single.string()});
  const CliRun one = RunProgram(args, {}, 2000);
  EXPECT_EQ(one.status, kExitFailed);
  EXPECT_NE(one.err.find("cannot write " + single.string() + ": File too large"), std::string::npos) << one.err;
  EXPECT_EQ(ReadFile(single), "EARLIER REPORT");

  const fs::path reports = dir / "reports";
  const std::string input = Line(ExampleRecord()) + Line(ExampleRecord());
  const fs::path inputFile = dir / "records.jsonl";
  std::ofstream(inputFile) << input;
  const CliRun batch = RunProgram(ReportBatchArgs(reports), {ChildInput::Kind::File, inputFile.string()}, 2000);
  EXPECT_EQ(batch.status, kExitFailed);
  const std::vector<json> answers = JsonLines(batch.out);
  ASSERT_EQ(answers.size(), 2u);
  for (const json& a : answers) EXPECT_NE(a["error"].get<std::string>().find("File too large"), std::string::npos);
  EXPECT_TRUE(fs::is_empty(reports));

  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(dir)) left.push_back(e.path().filename().string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"ann.html", "records.jsonl", "reports"}));
  fs::remove_all(dir);
}

// Links planted under the names of the next report files are replaced, not
// written through; a folder under such a name is refused.
TEST(ReportFilesAndLinks, PlantedLinksAreReplacedNotFollowed) {
  const fs::path dir = FreshFolder("planted_links");
  const fs::path reports = dir / "reports";
  fs::create_directories(reports);
  std::ofstream(dir / "victim") << "KEEP";
  fs::create_symlink(dir / "victim", reports / "000001-ANN.txt");
  fs::create_symlink(dir / "created-by-link", reports / "000002-ANN.txt");
  fs::create_directory(reports / "000003-ANN.txt");
  const std::string input = Line(ExampleRecord()) + Line(ExampleRecord()) + Line(ExampleRecord());
  const CliRun run = Cli(ReportBatchArgs(reports), input);
  EXPECT_EQ(run.status, kExitFailed);
  EXPECT_EQ(ReadFile(dir / "victim"), "KEEP");
  EXPECT_FALSE(fs::exists(dir / "created-by-link"));
  for (const char* name : {"000001-ANN.txt", "000002-ANN.txt"}) {
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(reports / name))) << name;
    EXPECT_GT(fs::file_size(reports / name), 1000u);
  }
  const std::vector<json> answers = JsonLines(run.out);
  ASSERT_EQ(answers.size(), 3u);
  EXPECT_EQ(answers[2]["error"], "line 3: cannot write " + (reports / "000003-ANN.txt").string() + ": it is a folder");
  fs::remove_all(dir);
}

TEST(ReportFilesAndLinks, OutputRefusesFoldersAndDevices) {
  const fs::path dir = FreshFolder("output_targets");
  for (const fs::path& target : {dir, fs::path("/dev/null")}) {
    SCOPED_TRACE(target);
    std::vector<std::string> args = ExampleFlags("report");
    args.insert(args.end(), {"--output", target.string()});
    const CliRun run = Cli(args);
    EXPECT_EQ(run.status, kExitFailed);
    EXPECT_NE(run.err.find("cannot write " + target.string() + ": it is"), std::string::npos) << run.err;
  }
  struct stat info {};
  ASSERT_EQ(stat("/dev/null", &info), 0);
  EXPECT_TRUE(S_ISCHR(info.st_mode));
  EXPECT_TRUE(fs::is_empty(dir));
  fs::remove_all(dir);
}

TEST(ReportFolder, UnusableFolderEndsTheRunAtOnce) {
  const fs::path dir = FreshFolder("unusable_dir");
  std::ofstream(dir / "a-file") << "x";
  struct Case {
    fs::path folder;
    const char* reason;
  };
  const Case cases[] = {
      {dir / "a-file", "it is not a folder"},
      {dir / "missing" / "reports", "No such file or directory"},
      {"/proc", ""},  // no file can be created there, not even by root
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    const CliRun run = Cli(ReportBatchArgs(c.folder), Line(ExampleRecord()));
    EXPECT_EQ(run.status, kExitFailed);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.rfind("quillora-cli: cannot use --dir " + c.folder.string() + ": " + c.reason, 0), 0u) << run.err;
  }
  EXPECT_FALSE(fs::exists(dir / "missing"));
  fs::remove_all(dir);
}

// Counts what had been flushed to the output when each input line was taken.
class LineByLineInput : public std::streambuf {
 public:
  LineByLineInput(std::vector<std::string> lines, const std::string& flushed)
      : lines_(std::move(lines)), flushed_(flushed) {}
  std::vector<std::string> flushedBefore;  // output flushed before line i was served

 protected:
  int_type underflow() override {
    if (next_ == lines_.size()) return traits_type::eof();
    flushedBefore.push_back(flushed_);
    current_ = lines_[next_++];
    setg(current_.data(), current_.data(), current_.data() + current_.size());
    return traits_type::to_int_type(current_[0]);
  }

 private:
  std::vector<std::string> lines_;
  std::string current_;
  std::size_t next_ = 0;
  const std::string& flushed_;
};

class FlushRecorder : public std::stringbuf {
 public:
  std::string flushed;

 protected:
  int sync() override {
    flushed = str();
    return 0;
  }
};

TEST(ReportFolder, EachAnswerIsFlushedAsSoonAsItsFileIsWritten) {
  const fs::path dir = FreshFolder("flushed_answers");
  FlushRecorder output;
  LineByLineInput input({Line(ExampleRecord()), Line(ExampleRecord()), Line(ExampleRecord())}, output.flushed);
  std::istream in(&input);
  std::ostream out(&output);
  std::ostringstream err;
  const std::vector<std::string> args{"quillora-cli", "report", "--jsonl", "--dir", dir.string()};
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  EXPECT_EQ(RunCli(static_cast<int>(argv.size()), argv.data(), in, out, err), kExitOk) << err.str();
  ASSERT_EQ(input.flushedBefore.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(JsonLines(input.flushedBefore[i]).size(), i) << i;
  fs::remove_all(dir);
}

TEST(ControlCharacters, RefusedInTextFields) {
  for (const char* field : {"name", "city", "state", "country"}) {
    for (const char* text : {"A\x1b]0;owned\x07", "A\x7f", "A\xc2\x9b" "2J"}) {
      SCOPED_TRACE(std::string(field) + " " + text);
      json record = ExampleRecord();
      record[field] = text;
      const std::vector<json> answers = JsonLines(Cli({"chart", "--jsonl"}, Line(record)).out);
      ASSERT_EQ(answers.size(), 1u);
      EXPECT_EQ(answers[0]["error"], "line 1: field \"" + std::string(field) + "\" holds a control character");

      std::vector<std::string> args = ExampleFlags("chart");
      const auto flag = std::find(args.begin(), args.end(), "--" + std::string(field));
      flag[1] = text;
      const CliRun run = Cli(args);
      EXPECT_EQ(run.status, kExitUsage);
      EXPECT_EQ(run.err, "quillora-cli: --" + std::string(field) + " holds a control character\nRun with --help for more information.\n");
      EXPECT_EQ(run.out, "");
    }
  }
}

// The table never passes a control character to the terminal, whatever a
// reading holds.
TEST(ControlCharacters, TableShowsThemAsEscapes) {
  InputForm form;
  form.name = "A\x1b[2JB";
  form.lonDeg = "74";
  form.lonMin = "0";
  form.latDeg = "40";
  form.latMin = "43";
  form.city = "X\x07Y\xc2\x9b";
  form.country = "Z\xff";
  const ReadingOutcome outcome = Reading_Driver(form);
  ASSERT_TRUE(outcome.reading);
  std::ostringstream table;
  PrintChartTable(*outcome.reading, table);
  EXPECT_NE(table.str().find("Reading for A\\x1b[2JB\n"), std::string::npos) << table.str();
  EXPECT_NE(table.str().find("X\\x07Y\\u009b, Z\\xff\n"), std::string::npos) << table.str();
  for (const char c : table.str()) EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20 && c != '\n') << int(c);
  EXPECT_EQ(table.str().find("\xc2\x9b"), std::string::npos);
}

}  // namespace
}  // namespace quillora::cli
