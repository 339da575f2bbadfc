// chart --svg / --png: the wheel of the record given by flags, drawn without
// a display, into a file or (SVG) standard output.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <filesystem>
#include <fstream>
#include <set>

#include "cli_helpers.h"

namespace quillora::cli::testing {
namespace {

namespace fs = std::filesystem;

// Takes the list by value and returns it with `more` appended, so each case can extend
// ExampleFlags("chart") without changing a shared vector.
std::vector<std::string> With(std::vector<std::string> args, std::initializer_list<std::string> more) {
  args.insert(args.end(), more);
  return args;
}

// Reads the whole file as bytes; a file that was never written reads as an empty string, which
// then fails the SVG or PNG checks instead of throwing.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Gives each test an empty scratch folder named by the process id, so test processes running at
// once do not share it, and removes it with everything inside once the test ends.
class ChartPictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("quillora-pictures-" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

TEST_F(ChartPictureTest, SvgOnStandardOutputAndPngInAFileOfTheSizeAsked) {
  const fs::path png = dir / "ann.png";
  // "-" sends the SVG to standard output while the PNG goes to a file; the one --size of 512 must
  // set the size of both.
  const CliRun run = Cli(With(ExampleFlags("chart"), {"--svg", "-", "--png", png.string(), "--size", "512"}));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");

  const QByteArray svg = QByteArray::fromStdString(run.out);
  // Reading the SVG to its end catches an XML error anywhere in it, before the renderer is asked
  // whether it can draw it.
  QXmlStreamReader xml(svg);
  while (!xml.atEnd()) xml.readNext();
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  QSvgRenderer renderer(svg);
  ASSERT_TRUE(renderer.isValid());
  // The renderer's default size comes from the SVG's own width and height, so this checks that
  // --size reached the document.
  EXPECT_EQ(renderer.defaultSize(), QSize(512, 512));
  EXPECT_TRUE(svg.contains("ANN")) << "the caption names whose chart it is";

  QImage image;
  // Decoding with the format named as PNG fails for a file in any other format, whatever its name.
  ASSERT_TRUE(image.loadFromData(QByteArray::fromStdString(ReadAll(png)), "PNG"));
  EXPECT_EQ(image.size(), QSize(512, 512));
}

TEST_F(ChartPictureTest, WrongUsesAreRefusedAndWriteNothing) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    int status;
    const char* says;
  };
  // One path shared by all cases and checked after each to be absent, so every refusal must come
  // before anything is written.
  const std::string png = (dir / "x.png").string();
  const Case cases[] = {
      {"PNG to standard output", With(ExampleFlags("chart"), {"--png", "-"}), 2, "--png needs a file name"},
      {"size without a picture", With(ExampleFlags("chart"), {"--size", "512"}), 2, "--size applies only"},
      {"size out of range", With(ExampleFlags("chart"), {"--png", png, "--size", "100"}), 2, "--size"},
      {"with --json", With(ExampleFlags("chart"), {"--json", "--png", png}), 2, "--json"},
      {"with --jsonl", {"chart", "--jsonl", "--png", png}, 2, "--jsonl"},
      {"a folder where the file should go", With(ExampleFlags("chart"), {"--svg", dir.string()}), 1, "cannot write"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The example record is fed on standard input so the --jsonl case has a line it could answer;
    // it is refused all the same.
    const CliRun run = Cli(c.args, Line(ExampleRecord()));
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_FALSE(fs::exists(png));
  }
  // The case that names this folder as the SVG file must leave it a folder.
  EXPECT_TRUE(fs::is_directory(dir));
}

// chart --jsonl --svg-dir/--png-dir: one picture of each kind per record, the
// answers as without pictures plus the paths written.
TEST_F(ChartPictureTest, JsonlRecordsDrawOnePictureEachNamedByIdOrLine) {
  // Six lines: an id used as the file name, no id (named by its line number in six digits), an id
  // that would leave the folder (named by its line too), a number id with another day so its wheel
  // differs, a latitude the input checks refuse, and a repeat of the first id.
  json named = ExampleRecord(), unnamed = ExampleRecord(), escaping = ExampleRecord(), numbered = ExampleRecord(),
       refused = ExampleRecord(), again = ExampleRecord();
  named["id"] = "ann-1";
  escaping["id"] = "../ann";
  numbered["id"] = 7;
  numbered["day"] = 16;
  refused["lat_deg"] = 95;
  again["id"] = "ann-1";
  const std::string input = Line(named) + Line(unnamed) + Line(escaping) + Line(numbered) + Line(refused) + Line(again);
  const fs::path svgDir = dir / "svg", pngDir = dir / "png";
  const CliRun run =
      Cli({"chart", "--jsonl", "--svg-dir", svgDir.string(), "--png-dir", pngDir.string(), "--size", "256"}, input);
  EXPECT_EQ(run.status, 1) << "two lines were answered with errors";
  const std::vector<json> answers = JsonLines(run.out);
  // The same input without picture flags gives the answers each drawn line must equal once its two
  // paths are removed.
  const std::vector<json> plain = JsonLines(Cli({"chart", "--jsonl"}, input).out);
  ASSERT_EQ(answers.size(), 6u);
  ASSERT_EQ(plain.size(), 6u);

  const char* stems[] = {"ann-1", "000002", "000003", "7"};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(stems[i]);
    json answer = answers[i];
    ASSERT_EQ(answer.value("svg", ""), (svgDir / (std::string(stems[i]) + ".svg")).string()) << answer.dump();
    ASSERT_EQ(answer.value("png", ""), (pngDir / (std::string(stems[i]) + ".png")).string());
    answer.erase("svg");
    answer.erase("png");
    EXPECT_EQ(answer, plain[i]) << "the answer is the one chart --jsonl gives";

    QSvgRenderer renderer(QByteArray::fromStdString(ReadAll(svgDir / (std::string(stems[i]) + ".svg"))));
    EXPECT_TRUE(renderer.isValid());
    EXPECT_EQ(renderer.defaultSize(), QSize(256, 256));
    QImage image;
    EXPECT_TRUE(
        image.loadFromData(QByteArray::fromStdString(ReadAll(pngDir / (std::string(stems[i]) + ".png"))), "PNG"));
    EXPECT_EQ(image.size(), QSize(256, 256));
  }
  EXPECT_NE(ReadAll(svgDir / "ann-1.svg"), ReadAll(svgDir / "7.svg")) << "each record's own wheel";
  EXPECT_EQ(answers[4].value("error", ""), plain[4].value("error", ""));
  EXPECT_FALSE(answers[4].contains("svg"));
  // The repeated id gets an error naming the line whose picture already has that name.
  EXPECT_NE(answers[5].value("error", "").find("was drawn for line 1"), std::string::npos) << answers[5].dump();

  // Nothing else in the folders: no picture for an error, no temporary file left.
  std::set<std::string> files;
  for (const fs::path& folder : {svgDir, pngDir})
    for (const auto& entry : fs::directory_iterator(folder)) files.insert(entry.path().filename().string());
  EXPECT_EQ(files, (std::set<std::string>{"000002.png", "000002.svg", "000003.png", "000003.svg", "7.png", "7.svg",
                                          "ann-1.png", "ann-1.svg"}));
}

// Each refusal ends the run before any line is answered; usage errors exit 2, folders that cannot
// be used exit 1.
TEST_F(ChartPictureTest, PictureFoldersThatCannotBeUsedOrDoNotApplyAreRefused) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    int status;
    const char* says;
  };
  std::ofstream(dir / "file") << "x";
  // A folder path that is never made: usage refusals must not create it, and no case may write
  // folder + ".svg".
  const std::string folder = (dir / "new").string();
  const Case cases[] = {
      {"parent missing", {"chart", "--jsonl", "--svg-dir", (dir / "no" / "such").string()}, 1, "cannot use --svg-dir"},
      {"a file, not a folder", {"chart", "--jsonl", "--png-dir", (dir / "file").string()}, 1, "cannot use --png-dir"},
      {"without --jsonl", With(ExampleFlags("chart"), {"--svg-dir", folder}), 2,
       "--svg-dir and --png-dir draw --jsonl"},
      {"--svg FILE with --jsonl", {"chart", "--jsonl", "--svg", folder + ".svg"}, 2, "use --svg-dir"},
      {"--size without a folder", {"chart", "--jsonl", "--size", "512"}, 2, "--size applies only"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CliRun run = Cli(c.args, Line(ExampleRecord()));
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "") << "refused before any line is answered";
    EXPECT_FALSE(fs::exists(folder + ".svg"));
    // Only the usage refusals are checked not to make the folder, since the status 1 cases name
    // other paths.
    if (c.status == 2) {
      EXPECT_FALSE(fs::exists(folder));
    }
  }
}

}  // namespace
}  // namespace quillora::cli::testing
