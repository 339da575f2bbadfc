// The answers' writer: the room it makes is enough for whatever an answer
// holds, however long.
#include <gtest/gtest.h>

#include <climits>

#include "cli/answer_writer.h"
#include "cli/birth_place.h"
#include "cli/line_reader.h"
#include "cli/text_escape.h"
#include "cli_helpers.h"
#include "core/entry/signs.h"
#include "core/places/place_search.h"
#include "core/reading/reading_texts.h"

namespace quillora::cli {
namespace {

using namespace testing;

// The longest answer there can be: the largest line number, an "id" as long
// as a line may be and made only of bytes that escape to six characters, a
// place looked up, every body in one sign and one house (the longest boxes),
// longitudes whose shortest texts take seventeen digits, the longest
// midheaven paragraph; and the longest error after it.
TEST(AnswerWriter, TheLongestAnswerIsWrittenWhole) {
  InputForm form;
  form.name = "ANN";
  form.lonDeg = "74", form.lonMin = "0", form.latDeg = "40", form.latMin = "43";
  ChartPositions chart;
  for (std::size_t i = 0; i < chart.longitudeDeg.size(); ++i)
    chart.longitudeDeg[i] = 0.123456789012345 + 2.5 * static_cast<double>(i) + 1e-13;
  chart.longitudeDeg[kAscendantIndex] = 0.0000000000000123;
  int longestMidheaven = 0;
  for (int sign = 1; sign < kSignCount; ++sign) {
    Reading a, b;
    a.midheavenSign = sign, b.midheavenSign = longestMidheaven;
    if (MidheavenText(a).size() > MidheavenText(b).size()) longestMidheaven = sign;
  }
  Reading reading = ReadingFromPositions(form, {}, chart);
  reading.midheavenSign = longestMidheaven;

  ParsedRecord record;
  record.form = form;
  record.place = places::PlaceIndex::Builtin().Search({"New York", "", ""}, 1, places::Countries()).at(0);
  const std::string idText(LineReader::kDefaultMaxBytes / 6 - 2, '\x01');
  AppendJsonString(record.id, idText);
  const std::string message(LineReader::kDefaultMaxBytes, '\xff');

  AnswerText text;
  text.Append(std::string(4095, ' '));  // the next byte is past the first room made
  {
    JsonWriter w(text);
    WriteAnswerOpening(w, LLONG_MAX, record);
    WriteReadingFields(w, reading);
    w.Put("}\n");
    WriteAnswerOpening(w, LLONG_MAX, record);
    WriteErrorField(w, message);
    w.Put("}\n");
  }
  const std::vector<json> answers = JsonLines(std::string(text.view().substr(4095)));
  ASSERT_EQ(answers.size(), 2u);
  const json& a = answers[0];
  EXPECT_EQ(a["line"], LLONG_MAX);
  EXPECT_EQ(a["id"], idText);
  EXPECT_EQ(a["place"]["time_zone"], "America/New_York");
  EXPECT_EQ(a["sign_boxes"][0], "/ Sun/ Moon/ Mercury/ Venus/ Mars/ Jupiter/ Saturn/ Uranus/ Neptune/ Pluto");
  EXPECT_EQ(a["house_boxes"][0], a["sign_boxes"][0]);
  EXPECT_EQ(a["midheaven_text"], MidheavenText(reading));
  const char* bodies[] = {"Sun", "Moon", "Mercury", "Venus", "Mars", "Jupiter",
                          "Saturn", "Uranus", "Neptune", "Pluto", "Ascendant"};
  for (std::size_t i = 0; i < 11; ++i) EXPECT_EQ(a["bodies"][bodies[i]]["longitude"], chart.longitudeDeg[i]) << i;
  std::string replaced;
  for (std::size_t i = 0; i < message.size(); ++i) replaced += "\xef\xbf\xbd";
  EXPECT_EQ(answers[1]["error"], replaced);
}

}  // namespace
}  // namespace quillora::cli
