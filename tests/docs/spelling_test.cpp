// The README, the user guide, the manual pages and the schema spell as the
// program's messages do, the American way.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <string>

namespace {

std::string ReadSource(const std::string& relative) {
  std::ifstream in(std::string(QUILLORA_SOURCE_DIR) + "/" + relative, std::ios::binary);
  EXPECT_TRUE(in) << relative;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Spelling, DocumentsUseAmericanForms) {
  // British form (a word start, case ignored) and what to write instead.
  const struct {
    const char* british;
    const char* american;
  } forms[] = {
      {"licence", "license"},     {"behaviour", "behavior"},  {"neighbour", "neighbor"},
      {"cancell", "cancel"},      {"colour", "color"},        {"favour", "favor"},
      {"honour", "honor"},        {"centre", "center"},       {"catalogue", "catalog"},
      {"optimis", "optimiz"},     {"organis", "organiz"},     {"recognis", "recogniz"},
      {"analyse", "analyze"},     {"travell", "travel"},      {"labelled", "labeled"},
      {"towards", "toward"},      {"whilst", "while"},        {"programme", "program"},
      {"grey", "gray"},
  };
  for (const char* file : {"README.md", "data/help/guide.html", "docs/man/quillora.1", "docs/man/quillora-cli.1",
                           "docs/quillora-cli.schema.json"}) {
    const std::string text = ReadSource(file);
    for (const auto& [british, american] : forms) {
      const std::regex word(std::string("\\b") + british, std::regex::icase);
      std::smatch m;
      EXPECT_FALSE(std::regex_search(text, m, word))
          << file << ": \"" << british << "\" near \"" << text.substr(m.position(0) > 30 ? m.position(0) - 30 : 0, 70)
          << "\"; write \"" << american << "\"";
    }
  }
}

}  // namespace
