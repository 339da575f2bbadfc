/*
 * Tests BuildReport's list of runs, each holding text, bold, colour and point size. The readings
 * come from labelled charts given fixed speeds, a Midheaven and a node. Two charts are compared
 * with fixture files after each run is written as one line. Table paragraphs become {table:key}
 * there, so changes in wording leave the fixtures valid. Other tests check the planet-section
 * headings and colours, the four headings left when no chart is computed, which planets give sign
 * sections, and the RGB value of each colour.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "core/texts/texts.h"
#include "core/report/report_model.h"
#include "support/chart_labels.h"
#include "support/sample_form.h"

namespace quillora {
namespace {

using Labels = std::array<std::string_view, 11>;

// The labels' chart with speeds such as a real sky has: Mercury and Saturn
// retrograde, Neptune at its station, the node moving back; the MC at
// 25 Pis 00.
Reading ReadingOf(const Labels& labels) {
  // Speeds are in body order, so Mercury (-0.61) and Saturn (-0.047) move back. midheavenDeg 355
  // is 330 + 25, which is 25 Pis 00, and the node at 131.25 is 11 Leo 15.
  ChartPositions chart = ChartOfLabels(labels);
  chart.speedDegPerDay = {0.98, 13.2, -0.61, 1.21, 0.52, 0.083, -0.047, 0.041, 0.004, 0.021};
  chart.midheavenDeg = 355;
  chart.northNodeDeg = 131.25;
  chart.northNodeSpeedDegPerDay = -0.053;
  return ReadingFromPositions(SampleLeedsForm(), {}, chart);
}

// Ascendant 15 Can 20: houses 2 and 9 hold three planets each, house 9
// across 360 to 1; Leo and Aries hold three planets each (Neptune and Pluto
// counting), Virgo two; Jupiter and Uranus are alone in sign and house.
const Labels kChartA = {"05 Leo 10", "20 Vir 45", "28 Leo 03", "02 Vir 59", "05 Ari 40", "14 Can 59",
                                "10 Ari 00", "20 Aqu 31", "15 Leo 30", "12 Ari 07", "15 Can 20"};

// Ascendant 15 Tau 00: every planet alone in its house (houses 4 and 9
// empty); Sun and Moon share Taurus, Mars shares Sagittarius only with
// Pluto, Uranus and Neptune share Pisces.
const Labels kChartB = {"10 Tau 00", "20 Tau 00", "20 Gem 00", "20 Can 00", "05 Sag 00", "20 Lib 00",
                                "20 Vir 00", "05 Pis 10", "20 Pis 00", "20 Sag 00", "15 Tau 00"};

// Writes CR, LF and backslash as two visible characters each, so each run fits on one fixture
// line. Doubling the backslash keeps a literal "\n" in the text apart from an escaped line break.
std::string Escape(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '\r') out += "\\r";
    else if (c == '\n') out += "\\n";
    else if (c == '\\') out += "\\\\";
    else out += c;
  }
  return out;
}

// A paragraph from the text tables, less its trailing line breaks, is
// written as {table:key} so the fixtures do not depend on its wording.
std::string RunText(std::string_view text) {
  std::string_view body = text;
  while (body.ends_with("\r\n")) body.remove_suffix(2);
  // Text made only of line breaks is never looked up, so it cannot match an entry. A found
  // paragraph keeps its stripped breaks escaped after the key: a paragraph plus "\r\n\r\n" becomes
  // "{table:key}\r\n\r\n".
  if (!body.empty()) {
    for (const texts::Entry& e : texts::AllEntries()) {
      if (e.text == body)
        return "{" + std::string(e.table) + ":" + std::string(e.key) + "}" + Escape(text.substr(body.size()));
    }
  }
  return Escape(text);
}

// A value outside the four shows as "?" in the serialised line.
std::string ColourName(RunColour c) {
  switch (c) {
    case RunColour::Black: return "black";
    case RunColour::DarkRed: return "darkred";
    case RunColour::Blue: return "blue";
    case RunColour::BrightRed: return "brightred";
  }
  return "?";
}

// Each run becomes "bold" or "plain", then colour, point size and text, on one line.
std::string Serialize(const ReportDocument& doc) {
  std::string out;
  for (const ReportRun& run : doc) {
    out += run.bold ? "bold " : "plain ";
    out += ColourName(run.colour) + " " + std::to_string(run.pointSize) + " " + RunText(run.text) + "\n";
  }
  return out;
}

// Lines starting with '#' are fixture comments and are dropped; each kept line gets its "\n" back.
// A missing file yields empty text, which the ASSERT_FALSE at the caller then stops.
std::string ReadFixture(const std::string& name) {
  const std::string path = std::string(QUILLORA_FIXTURES_DIR) + "/report/" + name;
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in.is_open()) << "cannot read " << path;
  std::string text;
  for (std::string line; std::getline(in, line);)
    if (!line.starts_with("#")) text += line + "\n";
  return text;
}

TEST(BuildReport, MatchesFixtures) {
  const std::pair<const char*, const Labels*> cases[] = {
      {"chart_a.runs", &kChartA},
      {"chart_b.runs", &kChartB},
  };
  for (auto [fixture, chart] : cases) {
    SCOPED_TRACE(fixture);
    const std::string expected = ReadFixture(fixture);
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(Serialize(BuildReport(ReadingOf(*chart))), expected);
  }
}

// With every planet at 10 Sco and the ascendant at 00 Sco, each one lies in the first house. Two
// runs come before the planets, and each planet then takes four runs: placement, characteristics,
// description and one unchecked. Even body indexes are dark red and odd ones blue.
TEST(BuildReport, PlanetSectionHeadingsAlternateColoursInBodyOrder) {
  Labels labels;
  labels.fill("10 Sco 00");
  labels[10] = "00 Sco 00";
  const ReportDocument doc = BuildReport(ReadingOf(labels));
  const char* names[] = {"Sun", "Moon", "Mercury", "Venus", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune", "Pluto"};
  // This keeps the indexing below, up to doc[4 + 4 * 9], in range.
  ASSERT_GE(doc.size(), 2u + 10u * 4u);
  for (std::size_t b = 0; b < 10; ++b) {
    SCOPED_TRACE(names[b]);
    const RunColour colour = b % 2 == 0 ? RunColour::DarkRed : RunColour::Blue;
    const ReportRun& placement = doc[2 + 4 * b];
    const ReportRun& characteristics = doc[3 + 4 * b];
    EXPECT_EQ(placement, (ReportRun{std::string(names[b]) + " In First House\r\n", true, colour, 11}));
    EXPECT_EQ(characteristics,
              (ReportRun{"Characteristics Of Planet " + std::string(names[b]) + " :-\r\n", true, colour, 11}));
    EXPECT_EQ(doc[4 + 4 * b].text, std::string(texts::PlanetDescription(static_cast<int>(b))) + "\r\n\r\n");
  }
}

// Exactly four runs remain: the position-source line and three part headings, with no content
// between them.
TEST(BuildReport, ChartNotComputedStillWritesTheHeadings) {
  ChartPositions chart = ChartOfLabels(kChartA);
  chart.status = ChartStatus::DateNotInCalendar;
  const ReportDocument doc = BuildReport(ReadingFromPositions(SampleLeedsForm(), {}, chart));
  ASSERT_EQ(doc.size(), 4u);
  EXPECT_EQ(doc[0].text, "Positions: classic formulas (Sun and planets for the year 2000)\r\n\r\n");
  EXPECT_EQ(doc[1].text, "More About Planet\r\n\r\n");
  EXPECT_EQ(doc[2].text, "More About Houses\r\n\r\n");
  EXPECT_EQ(doc[3].text, "Interpretation of Planet in Sign\r\n\r\n");
}

// Sun to Saturn stand in seven different signs, and only Uranus, Neptune and Pluto share
// Capricorn. The sign part's heading is therefore followed at once by "Positions".
TEST(BuildReport, OnlyOuterPlanetsSharingASignGiveNoSignSection) {
  const Labels labels = {"01 Ari 00", "01 Tau 00", "01 Gem 00", "01 Can 00", "01 Leo 00", "01 Vir 00",
                                 "01 Lib 00", "05 Cap 00", "10 Cap 00", "15 Cap 00", "00 Ari 00"};
  const ReportDocument doc = BuildReport(ReadingOf(labels));
  const auto part = std::find(doc.begin(), doc.end(),
                              ReportRun{"Interpretation of Planet in Sign\r\n\r\n", true, RunColour::BrightRed, 11});
  ASSERT_NE(part, doc.end());
  ASSERT_NE(part + 1, doc.end());
  EXPECT_EQ(part[1].text, "Positions\r\n\r\n") << "the next part follows at once";
}

TEST(BuildReport, SignHoldingThreeOfTheSevenGivesThreeSectionsInPlanetOrder) {
  // Saturn lies earliest in Pisces; the sections still follow planet order.
  const Labels labels = {"20 Pis 00", "01 Tau 00", "01 Gem 00", "25 Pis 00", "01 Leo 00", "01 Vir 00",
                                 "02 Pis 00", "01 Lib 00", "01 Sco 00", "01 Sag 00", "00 Ari 00"};
  // Sun (20 Pis), Venus (25 Pis) and Saturn (02 Pis) share Pisces.
  const ReportDocument doc = BuildReport(ReadingOf(labels));
  std::vector<std::string> headings;
  bool inSignPart = false;
  // Collects the bold runs between the sign heading and the "Positions" heading, skipping the
  // "Keywords" runs.
  for (const ReportRun& run : doc) {
    if (run.text.starts_with("Interpretation of Planet in Sign")) inSignPart = true;
    else if (inSignPart && run.bold && run.text.starts_with("Positions")) break;
    else if (inSignPart && run.bold && !run.text.starts_with("Keywords")) headings.push_back(run.text);
  }
  EXPECT_EQ(headings, (std::vector<std::string>{"Sun In Pisces\r\n", "Venus In Pisces\r\n", "Saturn In Pisces\r\n"}));
}

// Each of the four colours has a fixed RGB value; dark red is half-intensity red.
TEST(ColourValue, FourFixedColours) {
  const std::pair<RunColour, Rgb> cases[] = {{RunColour::Black, {0, 0, 0}},
                                             {RunColour::DarkRed, {128, 0, 0}},
                                             {RunColour::Blue, {0, 0, 255}},
                                             {RunColour::BrightRed, {255, 0, 0}}};
  for (auto [colour, rgb] : cases) {
    const Rgb v = ColourValue(colour);
    EXPECT_EQ(v.r, rgb.r);
    EXPECT_EQ(v.g, rgb.g);
    EXPECT_EQ(v.b, rgb.b);
  }
}

}  // namespace
}  // namespace quillora
