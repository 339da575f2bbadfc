// The companion's complete JSON answer, pinned byte for byte for a varied set
// of records (every zone region, both hemispheres, daylight saving on and
// off, accents and quotes in the texts). The expected lines were written by
// the build from before the engine returned numbers, and must never move:
// a last-bit change in a formula shows up here as a changed label. Every
// line has since gained the sign-edge flags and the ascendant's time span at
// its end; everything before them must stay byte for byte.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "cli/batch.h"

namespace quillora::cli {
namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// What the classic frame adds after the pinned fields: no "frame" field.
const std::regex kAddedFields(
    R"(,"near_sign_edge":\[(true|false)(,(true|false)){10}\],)"
    R"("ascendant_sign_span_minutes":\{"earlier":(\d|\d\d|1\d\d|2[0-3]\d|240),"later":(\d|\d\d|1\d\d|2[0-3]\d|240)\}\})");

TEST(ChartJsonl, PinnedRecordsGiveThePinnedAnswersByteForByte) {
  const std::string records = ReadFile(QUILLORA_FIXTURES_DIR "/cli/pinned_records.jsonl");
  const std::string expected = ReadFile(QUILLORA_FIXTURES_DIR "/cli/pinned_chart.jsonl");
  ASSERT_FALSE(records.empty());
  ASSERT_FALSE(expected.empty());
  for (unsigned threads : {1u, 2u}) {
    SCOPED_TRACE(threads);
    std::istringstream in(records);
    std::ostringstream out;
    RunChartBatch(in, out, threads);
    std::istringstream got(out.str()), want(expected);
    std::string gotLine, wantLine;
    int line = 0;
    while (std::getline(want, wantLine)) {
      ++line;
      ASSERT_TRUE(std::getline(got, gotLine)) << "answer " << line << " missing";
      ASSERT_FALSE(wantLine.empty());
      const std::string pinned = wantLine.substr(0, wantLine.size() - 1);  // without its closing brace
      ASSERT_EQ(gotLine.substr(0, pinned.size()), pinned) << "answer " << line;
      EXPECT_TRUE(std::regex_match(gotLine.substr(pinned.size()), kAddedFields)) << "answer " << line << ": "
                                                                               << gotLine.substr(pinned.size());
    }
    EXPECT_FALSE(std::getline(got, gotLine)) << "more answers than records";
    EXPECT_EQ(line, 48);
  }
}

}  // namespace
}  // namespace quillora::cli
