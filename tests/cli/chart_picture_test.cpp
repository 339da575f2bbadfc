// chart --svg / --png: the wheel of the record given by flags, drawn without
// a display, into a file or (SVG) standard output.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <filesystem>
#include <fstream>

#include "cli_helpers.h"

namespace quillora::cli::testing {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> With(std::vector<std::string> args, std::initializer_list<std::string> more) {
  args.insert(args.end(), more);
  return args;
}

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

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
  const CliRun run = Cli(With(ExampleFlags("chart"), {"--svg", "-", "--png", png.string(), "--size", "512"}));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");

  const QByteArray svg = QByteArray::fromStdString(run.out);
  QXmlStreamReader xml(svg);
  while (!xml.atEnd()) xml.readNext();
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  QSvgRenderer renderer(svg);
  ASSERT_TRUE(renderer.isValid());
  EXPECT_EQ(renderer.defaultSize(), QSize(512, 512));
  EXPECT_TRUE(svg.contains("ANN")) << "the caption names whose chart it is";

  QImage image;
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
    const CliRun run = Cli(c.args, Line(ExampleRecord()));
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_FALSE(fs::exists(png));
  }
  EXPECT_TRUE(fs::is_directory(dir));
}

}  // namespace
}  // namespace quillora::cli::testing
