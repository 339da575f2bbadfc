// The companion's complete JSON answer, pinned byte for byte for a varied set
// of records (every zone region, both hemispheres, daylight saving on and
// off, accents and quotes in the texts). The expected lines were written by
// the build from before the engine returned numbers, and must never move:
// a last-bit change in a formula shows up here as a changed label. The
// "bodies" numbers (with their sign-edge flags) and the ascendant's time span
// came later and follow the pinned fields; the bodies are checked against the
// labels.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <map>
#include <vector>
#include <regex>
#include <sstream>
#include <string>

#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "cli/batch.h"
#include "core/astro/accuracy.h"
#include "core/astro/position_label.h"
#include "core/entry/signs.h"

namespace quillora::cli {
namespace {

using nlohmann::json;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// How a classic answer ends, after "bodies": the span, and where its
// positions come from.
const std::regex kClassicEnd(
    R"(,"ascendant_sign_span_minutes":\{"earlier":(\d|\d\d|1\d\d|2[0-3]\d|240),"later":(\d|\d\d|1\d\d|2[0-3]\d|240)\},"position_source":"classic"\})");

TEST(ChartJsonl, PinnedRecordsGiveThePinnedAnswersByteForByte) {
  const std::string records = ReadFile(QUILLORA_FIXTURES_DIR "/cli/pinned_records.jsonl");
  const std::string expected = ReadFile(QUILLORA_FIXTURES_DIR "/cli/pinned_chart.jsonl");
  ASSERT_FALSE(records.empty());
  ASSERT_FALSE(expected.empty());
  for (unsigned threads : {1u, 2u}) {
    SCOPED_TRACE(threads);
    std::istringstream in(records);
    std::ostringstream out;
    RunChartBatch(in, out, threads, PositionSource::Classic);
    std::istringstream got(out.str()), want(expected);
    std::string gotLine, wantLine;
    int line = 0;
    while (std::getline(want, wantLine)) {
      ++line;
      ASSERT_TRUE(std::getline(got, gotLine)) << "answer " << line << " missing";
      // "line" opens each answer and "bodies" follows the pinned fields,
      // which must be exactly as pinned.
      const std::string lineField = "{\"line\":" + std::to_string(line) + ",";
      ASSERT_EQ(gotLine.rfind(lineField, 0), 0u) << "answer " << line;
      gotLine = "{" + gotLine.substr(lineField.size());
      const auto bodies = gotLine.find(",\"bodies\":{");
      ASSERT_NE(bodies, std::string::npos) << "answer " << line;
      ASSERT_EQ(gotLine.substr(0, bodies) + "}", wantLine) << "answer " << line;
      const auto span = gotLine.find(",\"ascendant_sign_span_minutes\":", bodies);
      ASSERT_NE(span, std::string::npos) << "answer " << line;
      EXPECT_TRUE(std::regex_match(gotLine.substr(span), kClassicEnd)) << "answer " << line << ": "
                                                                      << gotLine.substr(span);
    }
    EXPECT_FALSE(std::getline(got, gotLine)) << "more answers than records";
    EXPECT_EQ(line, 48);
  }
}

// Records spread over the whole input range from a fixed seed.
std::string RandomRecords(int count) {
  std::uint64_t state = 17;
  const auto next = [&](int n) {
    state = state * 6364136223846793005u + 1442695040888963407u;
    return static_cast<int>((state >> 33) % static_cast<std::uint64_t>(n));
  };
  std::string text;
  for (int i = 0; i < count; ++i) {
    json r = {{"name", "ANN LEE"}, {"month", 1 + next(12)}, {"day", 1 + next(28)}, {"year", 1900 + next(151)},
              {"hour", next(24)}, {"minute", next(60)}, {"zone", next(71)}, {"lon_deg", next(180)},
              {"lon_min", next(60)}, {"east", next(2) == 1}, {"lat_deg", next(90)}, {"lat_min", next(60)},
              {"south", next(2) == 1}, {"dst", next(2) == 1}, {"city", ""}, {"state", ""}, {"country", ""}};
    text += r.dump() + "\n";
  }
  return text;
}

TEST(ChartJsonl, BodiesAgreeWithTheLabelsOverRandomRecords) {
  constexpr int kRecords = 3000;
  const char* names[] = {"Sun",    "Moon",   "Mercury", "Venus", "Mars",     "Jupiter",
                         "Saturn", "Uranus", "Neptune", "Pluto", "Ascendant"};
  const char* signNames[] = {"Aries", "Taurus",      "Gemini",    "Cancer",   "Leo",   "Virgo",
                             "Libra", "Scorpio", "Sagittarius", "Capricorn", "Aquarius", "Pisces"};
  std::istringstream in(RandomRecords(kRecords));
  std::ostringstream out;
  RunChartBatch(in, out, 2);
  std::istringstream answers(out.str());
  std::string line;
  int checked = 0;
  while (std::getline(answers, line)) {
    SCOPED_TRACE("answer " + std::to_string(checked + 1));
    const json a = json::parse(line);
    ASSERT_TRUE(a.contains("bodies"));
    const json& bodies = a["bodies"];
    ASSERT_EQ(bodies.size(), 11u);
    // Houses count whole degrees from the ascendant's whole degree.
    const auto wholeDegree = [](const std::string& label) {
      const auto sign = SignAbbreviations.find(label.substr(3, 3)) / 3;
      return static_cast<int>(30 * sign) + std::stoi(label.substr(0, 2));
    };
    const int ascendantDegree = wholeDegree(a["positions"][10].get<std::string>());
    for (std::size_t i = 0; i < 11; ++i) {
      SCOPED_TRACE(names[i]);
      const std::string label = a["positions"][i].get<std::string>();
      const json& body = bodies.at(names[i]);
      // The ascendant has no motion fields; the bodies add three.
      ASSERT_EQ(body.size(), i < 10 ? 9u : 6u);
      const double longitude = body["longitude"].get<double>();
      EXPECT_GE(longitude, 0);
      EXPECT_LT(longitude, 360);
      // Read back, the number gives the very label shown.
      EXPECT_EQ(PositionLabel(longitude), label);
      const int degree = body["degree"].get<int>();
      const int minute = body["minute"].get<int>();
      const std::string sign = body["sign"].get<std::string>();
      EXPECT_EQ(degree, std::stoi(label.substr(0, 2)));
      EXPECT_EQ(minute, std::stoi(label.substr(7, 2)));
      EXPECT_EQ(sign.substr(0, 3), label.substr(3, 3));
      EXPECT_EQ(sign, signNames[SignAbbreviations.find(label.substr(3, 3)) / 3]);
      const int house = (wholeDegree(label) - ascendantDegree + 360) % 360 / 30 + 1;
      EXPECT_EQ(body["house"].get<int>(), house);
      // Flagged exactly when the body lies within its stated error of a
      // sign boundary: seconds of arc in Sky.
      const double intoSign = std::fmod(longitude, 30.0);
      ChartPositions sky;
      sky.source = PositionSource::Sky;
      const double error = StatedErrorDeg(sky, static_cast<int>(i), UniversalTime{});
      EXPECT_LT(error, 0.01);
      EXPECT_EQ(body["near_sign_edge"].get<bool>(), intoSign <= error || 30.0 - intoSign <= error);
      if (i < 10) {
        const double speed = body["speed"].get<double>();
        EXPECT_EQ(body["retrograde"].get<bool>(), speed < 0);
        EXPECT_EQ(body["stationary"].get<bool>(), std::fabs(speed) < 0.01);
        if (i < 2) {
          EXPECT_GT(speed, 0.5) << "the Sun and the Moon always move on";
        }
      }
    }
    ++checked;
  }
  EXPECT_EQ(checked, kRecords);
}

// The aspects written agree with a count made here from the longitudes and
// speeds written beside them, by the plain rule: the smallest separation
// within the aspect's orb of its angle, the orb shrinking means applying,
// the ascendant and the MC held still.
TEST(ChartJsonl, AspectsAgreeWithTheWrittenPositionsOverRandomRecords) {
  constexpr int kRecords = 1000;
  const std::vector<std::string> names = {"Sun",    "Moon",   "Mercury", "Venus",   "Mars",      "Jupiter",
                                          "Saturn", "Uranus", "Neptune", "Pluto", "Ascendant", "MC"};
  struct Rule {
    const char* name;
    int angle;
    double orb, lightOrb;
  };
  const Rule rules[] = {
      {"conjunction", 0, 8, 10}, {"sextile", 60, 6, 6}, {"square", 90, 8, 8}, {"trine", 120, 8, 8}, {"opposition", 180, 8, 8}};
  std::istringstream in(RandomRecords(kRecords));
  std::ostringstream out;
  RunChartBatch(in, out, 2);
  std::istringstream answers(out.str());
  std::string line;
  int answer = 0, listed = 0, applying = 0;
  std::array<int, 5> byKind{};
  while (std::getline(answers, line)) {
    SCOPED_TRACE("answer " + std::to_string(++answer));
    const json a = json::parse(line);
    std::vector<std::pair<double, double>> points;
    for (std::size_t i = 0; i < 11; ++i) {
      const json& body = a["bodies"][names[i]];
      points.emplace_back(body["longitude"].get<double>(), i < 10 ? body["speed"].get<double>() : 0.0);
    }
    points.emplace_back(a["points"]["MC"]["longitude"].get<double>(), 0.0);
    ASSERT_EQ(a["points"]["MC"].size(), 6u);
    ASSERT_EQ(a["points"]["North Node"].size(), 9u);

    std::map<std::pair<int, int>, json> written;
    double lastOrb = 0;
    for (const json& x : a["aspects"]) {
      const auto ia = std::find(names.begin(), names.end(), x["a"].get<std::string>()) - names.begin();
      const auto ib = std::find(names.begin(), names.end(), x["b"].get<std::string>()) - names.begin();
      ASSERT_LT(ia, ib) << x.dump();
      ASSERT_LT(ib, 12) << x.dump();
      EXPECT_TRUE(written.emplace(std::pair(static_cast<int>(ia), static_cast<int>(ib)), x).second) << x.dump();
      EXPECT_GE(x["orb"].get<double>(), lastOrb) << "strongest first";
      lastOrb = x["orb"].get<double>();
    }
    for (int i = 0; i < 12; ++i) {
      for (int j = i + 1; j < 12; ++j) {
        double d = std::fmod(points[j].first - points[i].first + 720.0, 360.0);
        const bool ahead = d < 180;
        if (!ahead) d = 360 - d;
        const double rate = (points[j].second - points[i].second) * (ahead ? 1 : -1);
        const auto it = written.find({i, j});
        const Rule* match = nullptr;
        for (const Rule& rule : rules)
          if (std::fabs(d - rule.angle) <= (i < 2 ? rule.lightOrb : rule.orb)) match = &rule;
        SCOPED_TRACE(names[i] + "-" + names[j] + " " + std::to_string(d));
        if (!match) {
          EXPECT_TRUE(it == written.end()) << it->second.dump();
          continue;
        }
        ASSERT_TRUE(it != written.end());
        const json& x = it->second;
        EXPECT_EQ(x["aspect"], match->name);
        EXPECT_EQ(x["angle"], match->angle);
        const double orb = std::fabs(d - match->angle);
        EXPECT_NEAR(x["orb"].get<double>(), orb, 0.5e-4 + 1e-9);
        const bool growing = (d >= match->angle) == (rate > 0);
        EXPECT_EQ(x["applying"].get<bool>(), orb > 0 && !growing && rate != 0);
        ++listed;
        applying += x["applying"].get<bool>();
        ++byKind[static_cast<std::size_t>(&*match - rules)];
      }
    }
  }
  EXPECT_EQ(answer, kRecords);
  // Enough of each kind, both ways, that the comparison means something.
  for (int n : byKind) EXPECT_GT(n, kRecords);
  EXPECT_GT(applying, listed / 4);
  EXPECT_LT(applying, listed * 3 / 4);
}

}  // namespace
}  // namespace quillora::cli
