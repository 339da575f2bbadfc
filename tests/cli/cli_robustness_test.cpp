// The companion against hostile surroundings: input that cannot be read,
// a full disk, links planted in the report folder, unusable folders and
// names meant to take over the terminal.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <system_error>

#include "cli/batch.h"
#include "cli/chart_table.h"
#include "cli/text_escape.h"
#include "core/common/utf8.h"
#include "cli_helpers.h"
#include "core/reading/reading.h"

namespace quillora::cli {
namespace {

using namespace testing;
namespace fs = std::filesystem;

// Builds the arguments for a batch report run, with JSON lines on standard input and text reports
// written into `dir`, so every test that uses it passes the same flags.
std::vector<std::string> ReportBatchArgs(const fs::path& dir) {
  return {"report", "--jsonl", "--format", "text", "--dir", dir.string()};
}

// Serves `text`, then fails the next read the way a hung-up terminal does.
class FailingInput : public std::streambuf {
 public:
  // setg hands the whole string to the stream as its get area at once, so reads consume `text`
  // without calling underflow until every character has been taken.
  explicit FailingInput(std::string text) : text_(std::move(text)) {
    setg(text_.data(), text_.data(), text_.data() + text_.size());
  }

 protected:
  // Reached only once the get area is empty, so the reader sees a failing read with EIO, which the
  // test below expects as "Input/output error", rather than a clean end of input.
  int_type underflow() override { throw std::system_error(EIO, std::generic_category()); }

 private:
  // Owns the characters the get area points into, so it must outlive every read made through this
  // buffer.
  std::string text_;
};

// Each case gives standard input that fails at the first read: a folder passed as the input file,
// or input that is closed.
TEST(InputErrors, UnreadableStandardInputEndsTheRunWithAMessage) {
  const fs::path dir = FreshFolder("unreadable_input");
  struct Case {
    const char* what;
    std::vector<std::string> args;
    ChildInput input;
  };
  // Chart and batch report each get both kinds of failure; the report cases aim their output at a
  // subfolder of `dir`, and `dir` itself is the folder used as input.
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
    // "terminate" in standard error would mean an exception escaped and the runtime ended the
    // program, instead of the program reporting the read error itself.
    EXPECT_EQ(run.err.find("terminate"), std::string::npos) << run.err;
    // Nothing was read, so not even an error answer may be written.
    EXPECT_EQ(run.out, "");
  }
  fs::remove_all(dir);
}

// Answers computed before the error are all written.
TEST(InputErrors, AnswersBeforeAReadErrorAreKept) {
  const fs::path dir = FreshFolder("read_error_reports");
  // Four input lines: a record, an empty line, then two more records. Once all four are consumed,
  // the next read throws, so four answers must already be on the output.
  const std::string input = Line(ExampleRecord()) + "\n" + Line(ExampleRecord()) + Line(ExampleRecord());
  // The explicit vector type on the first element lets both argument lists share one loop.
  for (const auto& args : {std::vector<std::string>{"chart", "--jsonl"}, ReportBatchArgs(dir)}) {
    SCOPED_TRACE(args[0]);
    // A fresh buffer on each pass, since the previous pass consumed the last one.
    FailingInput failing(input);
    std::istream in(&failing);
    const CliRun run = RunWithStreams(args, in);
    EXPECT_EQ(run.status, kExitFailed);
    // The whole of standard error must be this one line, with nothing printed for the lines that
    // were answered.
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
  // A file already at the target path; its content must survive the failed write.
  std::ofstream(single) << "EARLIER REPORT";
  std::vector<std::string> args = ExampleFlags("report");
  args.insert(args.end(), {"--output", single.string()});
  // With the third argument given, writing the report fails with "File too large", which stands in
  // for a full disk here.
  const CliRun one = RunProgram(args, {}, 2000);
  EXPECT_EQ(one.status, kExitFailed);
  EXPECT_NE(one.err.find("cannot write " + single.string() + ": File too large"), std::string::npos) << one.err;
  // The old content is unchanged, so the report was not written straight over the target.
  EXPECT_EQ(ReadFile(single), "EARLIER REPORT");

  const fs::path reports = dir / "reports";
  const std::string input = Line(ExampleRecord()) + Line(ExampleRecord());
  const fs::path inputFile = dir / "records.jsonl";
  // The records come from a file inside `dir`, so that file is among the entries expected to
  // remain at the end.
  std::ofstream(inputFile) << input;
  const CliRun batch = RunProgram(ReportBatchArgs(reports), {ChildInput::Kind::File, inputFile.string()}, 2000);
  EXPECT_EQ(batch.status, kExitFailed);
  const std::vector<json> answers = JsonLines(batch.out);
  // ASSERT, because the loop below reads the "error" field of each answer.
  ASSERT_EQ(answers.size(), 2u);
  // Each record gets its own error answer, so one failed file does not stop the batch from
  // answering the next record.
  for (const json& a : answers) EXPECT_NE(a["error"].get<std::string>().find("File too large"), std::string::npos);
  // The reports folder exists but holds nothing, so neither a partial report nor a temporary file
  // was left behind.
  EXPECT_TRUE(fs::is_empty(reports));

  std::vector<std::string> left;
  // Listing every entry of `dir` also catches temporary files left beside the single target, which
  // a check on the target name alone would miss.
  for (const auto& e : fs::directory_iterator(dir)) left.push_back(e.path().filename().string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"ann.html", "records.jsonl", "reports"}));
  fs::remove_all(dir);
}

// Links and a folder planted under the names of the next report files are
// neither followed nor replaced: each report takes the next free name.
TEST(ReportFilesAndLinks, PlantedNamesAreNeitherFollowedNorReplaced) {
  const fs::path dir = FreshFolder("planted_links");
  const fs::path reports = dir / "reports";
  fs::create_directories(reports);
  std::ofstream(dir / "victim") << "KEEP";
  // The first name links to an existing file; its content must still be "KEEP" afterwards, which
  // shows the link was not followed.
  fs::create_symlink(dir / "victim", reports / "000001-ANN.txt");
  // A dangling link: following it would create created-by-link outside the reports folder.
  fs::create_symlink(dir / "created-by-link", reports / "000002-ANN.txt");
  // A folder under the third name, so that name can be neither opened as a file nor replaced.
  fs::create_directory(reports / "000003-ANN.txt");
  const std::string input = Line(ExampleRecord()) + Line(ExampleRecord()) + Line(ExampleRecord());
  const CliRun run = Cli(ReportBatchArgs(reports), input);
  // Planted names must not make the run fail.
  EXPECT_EQ(run.status, kExitOk) << run.err;
  EXPECT_EQ(ReadFile(dir / "victim"), "KEEP");
  EXPECT_FALSE(fs::exists(dir / "created-by-link"));
  // All three planted entries must still be there, unchanged in kind.
  EXPECT_TRUE(fs::is_symlink(reports / "000001-ANN.txt"));
  EXPECT_TRUE(fs::is_symlink(reports / "000002-ANN.txt"));
  EXPECT_TRUE(fs::is_directory(reports / "000003-ANN.txt"));
  const std::vector<json> answers = JsonLines(run.out);
  ASSERT_EQ(answers.size(), 3u);
  for (int line = 1; line <= 3; ++line) {
    const fs::path file = reports / ("00000" + std::to_string(line) + "-ANN-2.txt");
    EXPECT_EQ(answers[static_cast<std::size_t>(line - 1)]["file"], file.string());
    // symlink_status, so that a link pointing at a regular file cannot pass as one.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file))) << file;
    // More than 1000 bytes shows a whole report was written, not an empty file.
    EXPECT_GT(fs::file_size(file), 1000u);
  }
  fs::remove_all(dir);
}

TEST(ReportFilesAndLinks, OutputRefusesFoldersAndDevices) {
  const fs::path dir = FreshFolder("output_targets");
  // A folder and a character device; each must be refused.
  for (const fs::path& target : {dir, fs::path("/dev/null")}) {
    SCOPED_TRACE(target);
    std::vector<std::string> args = ExampleFlags("report");
    args.insert(args.end(), {"--output", target.string()});
    const CliRun run = Cli(args);
    EXPECT_EQ(run.status, kExitFailed);
    // Only the wording up to "it is" is checked, since the rest of the reason differs between the
    // two targets.
    EXPECT_NE(run.err.find("cannot write " + target.string() + ": it is"), std::string::npos) << run.err;
  }
  struct stat info {};
  // /dev/null is still a character device, so the run did not replace it with a regular file.
  ASSERT_EQ(stat("/dev/null", &info), 0);
  EXPECT_TRUE(S_ISCHR(info.st_mode));
  // Nothing was created inside the folder target either.
  EXPECT_TRUE(fs::is_empty(dir));
  fs::remove_all(dir);
}

TEST(ReportFolder, UnusableFolderEndsTheRunAtOnce) {
  const fs::path dir = FreshFolder("unusable_dir");
  // A regular file, used below where a folder is expected.
  std::ofstream(dir / "a-file") << "x";
  struct Case {
    fs::path folder;
    const char* reason;
  };
  // An empty reason means only the prefix, up to the colon and space, is checked.
  const Case cases[] = {
      {dir / "a-file", "it is not a folder"},
      {dir / "missing" / "reports", "No such file or directory"},
      {"/proc", ""},  // no file can be created there, not even by root
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    // One record is given, so the run would have something to answer if it went on.
    const CliRun run = Cli(ReportBatchArgs(c.folder), Line(ExampleRecord()));
    EXPECT_EQ(run.status, kExitFailed);
    // No answer for the record, so the folder is checked before any input is answered.
    EXPECT_EQ(run.out, "");
    // rfind from position 0 returns 0 only when standard error starts with the message.
    EXPECT_EQ(run.err.rfind("quillora-cli: cannot use --dir " + c.folder.string() + ": " + c.reason, 0), 0u) << run.err;
  }
  // The missing parent folder must not be created.
  EXPECT_FALSE(fs::exists(dir / "missing"));
  fs::remove_all(dir);
}

// Counts what had been flushed to the output when each input line was taken.
class LineByLineInput : public std::streambuf {
 public:
  // `flushed` is kept by reference, so it always shows the recorder's latest flushed text; the
  // recorder must outlive this buffer.
  LineByLineInput(std::vector<std::string> lines, const std::string& flushed)
      : lines_(std::move(lines)), flushed_(flushed) {}
  std::vector<std::string> flushedBefore;  // output flushed before line i was served

 protected:
  // Serves one line per call and records what had been flushed before handing that line over, so
  // flushedBefore[i] is the flushed output at the moment line i was asked for.
  int_type underflow() override {
    if (next_ == lines_.size()) return traits_type::eof();
    flushedBefore.push_back(flushed_);
    // The copy in current_ keeps the get area valid until the next call replaces it.
    current_ = lines_[next_++];
    setg(current_.data(), current_.data(), current_.data() + current_.size());
    // Returns the first character without consuming it, since the get area now starts there.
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
  // Runs only when the stream is flushed, so `flushed` holds what had been flushed by then, not
  // text still waiting in the buffer.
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
  // The program name comes first because RunCli takes main-style arguments.
  const std::vector<std::string> args{"quillora-cli", "report", "--jsonl", "--dir", dir.string()};
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  EXPECT_EQ(RunCli(static_cast<int>(argv.size()), argv.data(), in, out, err), kExitOk) << err.str();
  ASSERT_EQ(input.flushedBefore.size(), 3u);
  // Before line i is served, exactly i answers have been flushed. For example, when the third line
  // is asked for, two answers are out, so no answer waits behind the next read.
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(JsonLines(input.flushedBefore[i]).size(), i) << i;
  fs::remove_all(dir);
}

TEST(ControlCharacters, RefusedInTextFields) {
  for (const char* field : {"name", "city", "state", "country"}) {
    // Three texts, each a letter followed by a different kind of control character.
    for (const char* text : {"A\x1b]0;owned\x07", "A\x7f", "A\xc2\x9b" "2J"}) {
      SCOPED_TRACE(std::string(field) + " " + text);
      json record = ExampleRecord();
      // Through a JSON line, the record gets an error answer rather than ending the run.
      record[field] = text;
      const std::vector<json> answers = JsonLines(Cli({"chart", "--jsonl"}, Line(record)).out);
      ASSERT_EQ(answers.size(), 1u);
      EXPECT_EQ(answers[0]["error"], "line 1: field \"" + std::string(field) + "\" holds a control character");

      std::vector<std::string> args = ExampleFlags("chart");
      const auto flag = std::find(args.begin(), args.end(), "--" + std::string(field));
      // flag[1] is the value that follows --field in the example flags; it is replaced by the
      // hostile text.
      flag[1] = text;
      const CliRun run = Cli(args);
      // On the command line, the same text is a usage error, and nothing goes to standard output.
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
  // The form goes to RunReading directly, with no command-line checks, so the table printer itself
  // must escape these values.
  const ReadingOutcome outcome = RunReading(form);
  ASSERT_TRUE(outcome.reading);
  std::ostringstream table;
  PrintChartTable(*outcome.reading, table);
  EXPECT_NE(table.str().find("Reading for A\\x1b[2JB\n"), std::string::npos) << table.str();
  EXPECT_NE(table.str().find("X\\x07Y\\u009b, Z\\xff\n"), std::string::npos) << table.str();
  // No byte below 0x20 except newline appears anywhere in the table.
  for (const char c : table.str()) EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20 && c != '\n') << int(c);
  // The raw two-byte C1 sequence must not survive anywhere in the table.
  EXPECT_EQ(table.str().find("\xc2\x9b"), std::string::npos);
}

// Whether `text` can go to a terminal: well-formed UTF-8 whose only control
// characters are line breaks and tabs, with no bidirectional controls.
::testing::AssertionResult SafeForTerminal(const std::string& text) {
  // Validity is checked first, so Next below always decodes a value and the dereference holds.
  if (!utf8::IsValid(text)) return ::testing::AssertionFailure() << "not UTF-8: " << text;
  for (std::size_t i = 0; i < text.size();) {
    // Next moves `i` past the character it decodes.
    const char32_t c = *utf8::Next(text, i);
    // Newlines and tabs pass even if IsUnsafeCodePoint counts them as unsafe.
    if (c != '\n' && c != '\t' && IsUnsafeCodePoint(c))
      return ::testing::AssertionFailure() << "U+" << std::hex << static_cast<unsigned>(c) << " in: " << text;
  }
  return ::testing::AssertionSuccess();
}

// Every value the companion echoes, on standard error or output, reaches the
// terminal with its control bytes, malformed sequences and bidirectional
// overrides shown as escapes.
TEST(ControlCharacters, NoEchoedValueReachesTheTerminalRaw) {
  // ESC ] title BEL; then an overlong ESC, a surrogate, a code point past
  // U+10FFFF, U+202E (right-to-left override) and C1 CSI.
  const std::string hostile = "\x1b]0;PWN\x07\xe0\x80\x9b\xed\xa0\x80\xf4\x90\x80\x80\xe2\x80\xae\xc2\x9b";
  // The same without C0 and C1, which the record checks refuse before
  // anything is looked up.
  const std::string quiet = "X\xe0\x80\x9b\xed\xa0\x80\xf4\x90\x80\x80\xe2\x80\xae";
  // Removes `flag` and the value after it, if present, then appends the flag with the new value,
  // so each run carries exactly one copy of it.
  const auto with = [](std::vector<std::string> args, const std::string& flag, const std::string& value) {
    const auto at = std::find(args.begin(), args.end(), flag);
    if (at != args.end()) args.erase(at, at + 2);
    args.insert(args.end(), {flag, value});
    return args;
  };
  const std::vector<std::string> chart = ExampleFlags("chart");
  std::vector<std::vector<std::string>> runs;
  for (const std::string& value : {hostile, quiet}) {
    // --tz is tried both with --zone set and with the example's own flags.
    runs.push_back(with(with(chart, "--zone", "27"), "--tz", value));
    runs.push_back(with(chart, "--tz", value));
    runs.push_back(with(chart, "--zone", value));
    runs.push_back(with(chart, "--utc-offset", value));
    runs.push_back(with(chart, "--place", value));
    runs.push_back(with(chart, "--name", value));
    runs.push_back(with(chart, "--city", value));
    runs.push_back(with(chart, "--lon", value));
    // Besides chart flags, values are also echoed by a place lookup, the text command, an unknown
    // flag name, a report format and paths that do not exist.
    runs.push_back({"places", value});
    runs.push_back({"text", value, value});
    runs.push_back({"chart", "--" + value});
    runs.push_back({"report", "--format", value});
    runs.push_back(with(ExampleFlags("report"), "--output", "/nonexistent/" + value));
    runs.push_back({"report", "--jsonl", "--dir", "/nonexistent/" + value});
  }
  for (const std::vector<std::string>& args : runs) {
    // The second-to-last argument names the flag of the last pair, for the trace.
    SCOPED_TRACE(args[0] + " " + args[args.size() - 2]);
    const CliRun run = Cli(args, Line(ExampleRecord()));
    // Some output is required, so the checks below cannot pass on silence alone.
    EXPECT_FALSE(run.err.empty() && run.out.empty());
    EXPECT_TRUE(SafeForTerminal(run.err));
    EXPECT_TRUE(SafeForTerminal(run.out));
  }
  // A JSON line's error and a name in the table.
  json record = ExampleRecord();
  record["tz"] = "X\u202eY";
  record.erase("zone");
  // Two JSON lines: a record with a bidirectional override in tz, and the raw hostile text, which
  // is not JSON; both answers must come out escaped.
  const CliRun batch = Cli({"chart", "--jsonl"}, Line(record) + hostile + "\n");
  EXPECT_EQ(JsonLines(batch.out).size(), 2u);
  EXPECT_TRUE(SafeForTerminal(batch.out));
  // As a name, `quiet` passes the record checks, so the reading succeeds and its heading must show
  // the escapes.
  const CliRun table = Cli(with(chart, "--name", quiet));
  EXPECT_EQ(table.status, kExitOk) << table.err;
  EXPECT_NE(table.out.find("Reading for X\\xe0\\x80\\x9b\\xed\\xa0\\x80\\xf4\\x90\\x80\\x80\\u202e\n"), std::string::npos)
      << table.out;
}

TEST(TerminalText, ShowsWhatMustNotPassAsEscapes) {
  struct Case {
    std::string in, shown;
  };
  const Case cases[] = {
      {"plain \xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80", "plain \xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80"},
      {"a\x1b[2Jb\x07\x7f\n\t", "a\\x1b[2Jb\\x07\\x7f\\x0a\\x09"},
      {"\xc2\x9b", "\\u009b"},
      {"\xe0\x80\x9b", "\\xe0\\x80\\x9b"},           // ESC, overlong
      {"\xed\xa0\x80", "\\xed\\xa0\\x80"},           // a surrogate
      {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},  // past U+10FFFF
      {"\xe2\x80\xae\xe2\x81\xa6\xe2\x80\x8f\xe2\x80\xa8", "\\u202e\\u2066\\u200f\\u2028"},
      {"\xd8\xb3\xd9\x84\xd8\xa7\xd9\x85", "\xd8\xb3\xd9\x84\xd8\xa7\xd9\x85"},  // Arabic letters pass
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    // TerminalText escapes newline and tab as well, unlike SafeForTerminal, which lets them
    // through.
    EXPECT_EQ(TerminalText(c.in), c.shown);
    std::string json;
    // The same input written as a JSON string must also be fit for a terminal.
    AppendJsonString(json, c.in);
    EXPECT_TRUE(SafeForTerminal(json)) << json;
  }
}

}  // namespace
}  // namespace quillora::cli
