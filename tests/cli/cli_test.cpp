/*
 * Tests the command-line front end of a chart-reading program through two entry points.
 * RunChartBatch reads JSON Lines records and writes one JSON answer per input line. RunCli parses
 * an argument vector and takes its input, output and error streams as parameters, so the tests run
 * on in-memory streams instead of the console. Helpers build one worked record in both its JSON
 * form and its flag form, and RunBatch and Cli run the code and collect answers, raw lines and
 * exit statuses. The tests cover answer content, refusal messages, line numbering, thread order,
 * output failure, string escaping, coordinate parsing, report file naming and the text commands,
 * and only the report tests write files, under per-process scratch paths.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "cli/batch.h"
#include "cli/cli_app.h"
#include "cli/birth_place.h"
#include "cli/text_escape.h"
#include "core/common/version.h"
#include "core/texts/texts.h"
#include "core/entry/input_validation.h"
#include "core/reading/reading.h"

namespace quillora::cli {
namespace {

using nlohmann::json;

// Under the test folder, one name per process, so suites run at once from
// other checkouts never remove each other's files.
std::filesystem::path ScratchPath(const std::string& name) {
  // The process id goes after the whole name, extension included, so "quillora_cli_report.html"
  // becomes for example "quillora_cli_report.html.4242" inside the test folder.
  return std::filesystem::path(::testing::TempDir()) / (name + "." + std::to_string(::getpid()));
}

// The complete worked example: 15 June 1980, 10:30, Eastern Standard Time
// (zone 27), 74°0' W, 40°43' N, no daylight saving.
json ExampleRecord() {
  // Longitude and latitude are split into whole degrees and minutes; "east": false and "south":
  // false put the place west and north. Tests copy this record and change one or two fields, so
  // every field here must stay valid on its own.
  return {{"name", "ANN"},   {"month", 6},     {"day", 15},      {"year", 1980},      {"hour", 10},
          {"minute", 30},    {"zone", 27},     {"lon_deg", 74},  {"lon_min", 0},      {"east", false},
          {"lat_deg", 40},   {"lat_min", 43},  {"south", false}, {"dst", false},      {"city", "New York"},
          {"state", "NY"},   {"country", "USA"}};
}

// dump() with no indent gives one compact line with no newline inside it, so each call adds
// exactly one input line for the batch reader.
std::string Line(const json& record) { return record.dump() + "\n"; }

// Keeps both the parsed answers and the exact output lines, because several tests compare answers
// byte for byte rather than as JSON values.
struct BatchRun {
  std::vector<json> answers;
  std::vector<std::string> raw;
  BatchSummary summary;
};

// Output is split on newlines and each piece is parsed; a line that is not JSON makes json::parse
// throw and fails the test. The threads value is passed straight to RunChartBatch.
BatchRun RunBatch(const std::string& input, unsigned threads = 0) {
  std::istringstream in(input);
  std::ostringstream out;
  BatchRun run;
  run.summary = RunChartBatch(in, out, threads);
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) {
    run.raw.push_back(line);
    // nlohmann refuses ill-formed UTF-8, so this also proves the output valid.
    run.answers.push_back(json::parse(line));
  }
  return run;
}

struct CliRun {
  int status;
  std::string out, err;
};

// args is taken by value and is not changed after the loop, so the c_str() pointers in argv stay
// valid for the whole RunCli call. argc is argv.size(), and no trailing null pointer is added.
CliRun Cli(std::vector<std::string> args, const std::string& input = {}) {
  // RunCli sees the program name as argv[0], which also becomes the "quillora-cli:" prefix checked
  // in the error tests.
  args.insert(args.begin(), "quillora-cli");
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  std::istringstream in(input);
  std::ostringstream out, err;
  const int status = RunCli(static_cast<int>(argv.size()), argv.data(), in, out, err);
  return {status, out.str(), err.str()};
}

// Same person as ExampleRecord, but the zone is given as "name,abbreviation,offset" text and the
// coordinates as "degrees:minutes" plus a hemisphere letter. The command comes first and every
// flag is followed directly by its value; WithFlag and the erase(it, it + 2) calls below rely on
// that pairing.
const std::vector<std::string> kExampleFlags = {
    "chart", "--name", "ANN", "--month", "6", "--day", "15", "--year", "1980", "--hour", "10", "--minute", "30",
    "--zone", "Eastern Standard Time,EST,5.0", "--lon", "74:0W", "--lat", "40:43N",
    "--city", "New York", "--state", "NY", "--country", "USA"};

// Replaces the value after the first match of the flag, or appends the flag and value when it is
// absent. For example, WithFlag(kExampleFlags, "--zone", "27") swaps the zone text for "27", while
// "--positions" is not in the list and is appended as two new elements. A flag in the very last
// slot has no value slot, so the bound i + 1 < size skips it and the pair is appended again.
std::vector<std::string> WithFlag(std::vector<std::string> args, const std::string& flag, const std::string& value) {
  for (std::size_t i = 0; i + 1 < args.size(); ++i)
    if (args[i] == flag) {
      args[i + 1] = value;
      return args;
    }
  args.push_back(flag);
  args.push_back(value);
  return args;
}

TEST(ChartJsonl, CompleteExampleGivesTheWholeReading) {
  // The worked example's labels are the classic formulas'.
  json classic = ExampleRecord();
  // The record names its source explicitly, because with no position_source the batch answers with
  // sky positions instead.
  classic["position_source"] = "classic";
  const BatchRun run = RunBatch(Line(classic));
  ASSERT_EQ(run.answers.size(), 1u);
  const json& a = run.answers[0];
  // Eleven positions in "DD Sss MM" form, with the Sun's first, as the equinox test below reads
  // it.
  EXPECT_EQ(a["positions"], json({"24 Gem 56", "29 Can 30", "19 Can 22", "24 Gem 24", "17 Vir 07", "04 Vir 04",
                                  "20 Vir 59", "22 Sco 34", "21 Sag 29", "19 Lib 18", "08 Vir 16"}));
  EXPECT_EQ(a["sun_sign"], "Gemini");
  EXPECT_EQ(a["moon_sign"], "Cancer");
  EXPECT_EQ(a["ascendant_sign"], "Virgo");
  EXPECT_EQ(a["birth_slot"], "10am-noon");
  EXPECT_EQ(a["life_theme_sign"], "Virgo");
  EXPECT_EQ(a["midheaven_sign"], "Gemini");
  EXPECT_EQ(a["moon_sign_picture"], 3);
  EXPECT_EQ(a["midheaven_sign_picture"], 5);
  EXPECT_EQ(a["midheaven_text"].get<std::string>().rfind("Guided by a highly disciplined and rational mind", 0), 0u);
  ASSERT_EQ(a["chart_cells"].size(), 12u);
  // A cell lists its bodies, each preceded by "\r\n"; a cell with no bodies is the empty string.
  EXPECT_EQ(a["chart_cells"][2], "\r\nSun\r\nVenus");
  EXPECT_EQ(a["chart_cells"][5], "\r\nMars\r\nJupiter\r\nSaturn");
  EXPECT_EQ(a["chart_cells"][0], "");
  ASSERT_EQ(a["sign_boxes"].size(), 12u);
  // Sign boxes use "/ " before each body instead of line breaks.
  EXPECT_EQ(a["sign_boxes"][3], "/ Moon/ Mercury");
  EXPECT_EQ(a["sign_boxes"][6], "Not Present");  // Pluto alone in Libra
  EXPECT_EQ(a["house_boxes"].size(), 12u);
  ASSERT_EQ(a["keywords"].size(), 10u);
  EXPECT_EQ(a["keywords"][0], "Curious, Intelligent, Congenial");
  EXPECT_EQ(a["keywords"][9], "Pleasant, Sociable, Diplomatic");
  EXPECT_EQ(run.summary.records, 1);
  EXPECT_EQ(run.summary.errors, 0);
}

// 20 March 1950, 12:00 GMT, 0 W, 51 30 N: the classic Sun stands at 00 Ari 00,
// the Sun stood at 29 Pis 18.
json Equinox1950Record() {
  json r = ExampleRecord();
  r["month"] = 3, r["day"] = 20, r["year"] = 1950, r["hour"] = 12, r["minute"] = 0, r["zone"] = 29;
  r["lon_deg"] = 0, r["lat_deg"] = 51, r["lat_min"] = 30;
  return r;
}

TEST(ChartJsonl, PositionSourceFieldAndFlagChooseThePositions) {
  json classicNamed = Equinox1950Record();
  classicNamed["position_source"] = "classic";
  json skyNamed = Equinox1950Record();
  skyNamed["position_source"] = "sky";
  // The first record has no position_source, so its answer shows what the batch does when no
  // --positions flag is given: it uses the sky.
  const BatchRun run = RunBatch(Line(Equinox1950Record()) + Line(classicNamed) + Line(skyNamed));
  ASSERT_EQ(run.answers.size(), 3u);
  const json& sky = run.answers[0];
  EXPECT_EQ(sky["positions"][0], "29 Pis 18");
  EXPECT_EQ(sky["sun_sign"], "Pisces");
  EXPECT_EQ(sky["bodies"]["Sun"]["near_sign_edge"], false);
  EXPECT_EQ(sky["position_source"], "sky");
  EXPECT_FALSE(sky.contains("ephemeris"));
  const json& classic = run.answers[1];
  EXPECT_EQ(classic["positions"][0], "00 Ari 00");
  // The sign stays Pisces although the classic position prints as 00 Ari 00, and the Sun is
  // flagged as near a sign edge.
  EXPECT_EQ(classic["sun_sign"], "Pisces");
  EXPECT_EQ(classic["bodies"]["Sun"]["near_sign_edge"], true);
  EXPECT_EQ(classic["position_source"], "classic");
  // Byte for byte after the opening "line" field.
  const auto afterLine = [](const std::string& answer) { return answer.substr(answer.find(',') + 1); };
  // An explicit "sky" record gives the same bytes as a record with no source at all.
  EXPECT_EQ(afterLine(run.raw[2]), afterLine(run.raw[0]));

  // --positions sets the source of records without one; a record's own field wins.
  const CliRun flagged =
      Cli({"chart", "--jsonl", "--positions", "classic"}, Line(Equinox1950Record()) + Line(skyNamed));
  EXPECT_EQ(flagged.status, kExitOk) << flagged.err;
  // The record without a field follows the flag and is answered as classic, so it matches raw[1].
  // The record naming "sky" keeps it and matches raw[0]; only the line numbers are put back by
  // hand.
  EXPECT_EQ(flagged.out, "{\"line\":1," + afterLine(run.raw[1]) + "\n{\"line\":2," + afterLine(run.raw[0]) + "\n");

  // The check is case sensitive and needs a string, so "Sky", a number and null each get the same
  // refusal.
  for (const json& bad : {json("Sky"), json(1), json(nullptr)}) {
    json r = Equinox1950Record();
    r["position_source"] = bad;
    const BatchRun refused = RunBatch(Line(r));
    ASSERT_EQ(refused.answers.size(), 1u);
    EXPECT_EQ(refused.answers[0]["error"], "line 1: field \"position_source\" must be \"sky\" or \"classic\"") << bad;
  }
  // The frame field it replaced is refused by name, not quietly ignored.
  json framed = Equinox1950Record();
  framed["frame"] = "date";
  const BatchRun refused = RunBatch(Line(framed));
  ASSERT_EQ(refused.answers.size(), 1u);
  EXPECT_EQ(refused.answers[0]["error"],
            "line 1: field \"frame\" is no longer read: use \"position_source\": \"sky\" or \"classic\"");
}

// The batch answer must carry the same earlier/later minutes that RunReading gives for an equal
// form, so the JSON layer adds nothing to the span.
TEST(ChartJsonl, AscendantSpanIsTheReadingsSpan) {
  const BatchRun run = RunBatch(Line(ExampleRecord()));
  ASSERT_EQ(run.answers.size(), 1u);
  InputForm form;
  form.name = "ANN", form.month = 6, form.day = 15, form.year = 1980, form.hour = 10, form.minute = 30;
  // The form takes coordinates as text, as typed in an entry box, while the record gives them as
  // numbers.
  form.zonePosition = 27, form.lonDeg = "74", form.lonMin = "0", form.east = false, form.latDeg = "40";
  form.latMin = "43";
  // The result is dereferenced without a check, so this form must be one that RunReading accepts.
  const Reading reading = *RunReading(form).reading;
  EXPECT_EQ(run.answers[0]["ascendant_sign_span_minutes"],
            json({{"earlier", reading.ascendantSpan.earlier}, {"later", reading.ascendantSpan.later}}));
}

// Different spellings of the same record, some read by the quick path for flat
// lines and some by the general parser, must give the very same answer.
TEST(ChartJsonl, EquivalentSpellingsGiveTheSameAnswer) {
  json asText = ExampleRecord();
  // Numbers written as text, and " 0 " with surrounding spaces, must read the same as the numbers
  // themselves.
  asText["lon_deg"] = "74";
  asText["lon_min"] = " 0 ";
  asText["lat_deg"] = "40";
  asText["lat_min"] = "43";
  json withExtras = ExampleRecord();
  withExtras["note"] = {{"nested", {1, 2.5, "\u00e9"}}};  // ignored, and not plain ASCII
  std::string escaped = withExtras.dump();
  escaped.replace(escaped.find("\"ANN\""), 5, R"("\u0041N\u004e")");
  std::string spaced = ExampleRecord().dump(2);  // spaces and line breaks
  // dump(2) puts the keys on separate lines; removing the newlines leaves the indent spaces inside
  // one line, and the line is then ended with "\r\n".
  std::erase(spaced, '\n');
  std::string negativeZero = ExampleRecord().dump();
  // The 11 characters "lon_min":0 become "lon_min":-0, which must count as zero.
  negativeZero.replace(negativeZero.find("\"lon_min\":0"), 11, "\"lon_min\":-0");
  // Keys in reverse order, with "name" given twice, must still give the canonical answer.
  std::string reordered = "{\"country\":\"USA\",\"state\":\"NY\",\"city\":\"New York\",\"dst\":false,"
                          "\"south\":false,\"lat_min\":43,\"lat_deg\":40,\"east\":false,\"lon_min\":0,"
                          "\"lon_deg\":74,\"zone\":27,\"minute\":30,\"hour\":10,\"year\":1980,\"day\":15,"
                          "\"month\":6,\"name\":\"ANN\",\"name\":\"ANN\"}";
  const std::string spellings[] = {Line(asText), escaped + "\n", spaced + "\r\n", negativeZero + "\n",
                                   reordered + "\n"};
  // The reference is the canonical record's own output line, so every spelling is compared byte
  // for byte, line number included.
  const std::string expected = RunBatch(Line(ExampleRecord())).raw.at(0);
  for (const std::string& line : spellings) {
    SCOPED_TRACE(line);
    const BatchRun run = RunBatch(line);
    ASSERT_EQ(run.raw.size(), 1u);
    EXPECT_EQ(run.raw[0], expected);
  }
}

// Field values that the entry checks refuse are answered with the exact message text alone, with
// no "line N: " prefix, unlike the structural errors tested further down.
TEST(ChartJsonl, RefusedRecordsGiveTheWindowsExactMessage) {
  using namespace messages;
  struct Case {
    const char* field;
    json value;
    std::string_view message;
  };
  // Longitude must lie below 180 and latitude below 90, with negatives refused. A minutes value
  // far beyond the 32-bit integer range still gets the field's own message, not a range error.
  const Case cases[] = {
      {"name", "   ", kEnterName},
      {"lon_deg", "7a", kLonDeg},
      {"lon_deg", 180, kLonDeg},
      {"lon_deg", -1, kLonDeg},
      {"lon_min", "", kLonMin},
      {"lat_deg", 90, kLatDeg},
      {"lat_min", "5.5", kLatMin},
      {"lat_min", 99999999999, kLatMin},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " = " + c.value.dump());
    json record = ExampleRecord();
    record[c.field] = c.value;
    const BatchRun run = RunBatch(Line(record));
    ASSERT_EQ(run.answers.size(), 1u);
    EXPECT_EQ(run.answers[0], json({{"line", 1}, {"error", std::string(c.message)}}));
    EXPECT_EQ(run.summary.errors, 1);
  }
}

TEST(ChartJsonl, ImpossibleDatesAreRefused) {
  using namespace messages;
  struct Case {
    int day, month, year;
    std::string_view message;  // empty: accepted
  };
  // 1900 is divisible by 100 but not by 400, so it is not a leap year; 2000 is divisible by 400,
  // so 29 February 2000 is accepted. April has 30 days, so 31 April is refused while 31 March is
  // not.
  const Case cases[] = {
      {29, 2, 1900, kBadFebruary},  // 1900 is no leap year
      {29, 2, 2000, {}},
      {30, 2, 2000, kBadFebruary},
      {29, 2, 1901, kBadFebruary},
      {31, 4, 1980, kBadDay31},
      {31, 3, 1980, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.day) + "/" + std::to_string(c.month) + "/" + std::to_string(c.year));
    json record = ExampleRecord();
    record["day"] = c.day;
    record["month"] = c.month;
    record["year"] = c.year;
    // at(0) rather than [0], so a missing answer fails the test instead of reading past the end.
    const json answer = RunBatch(Line(record)).answers.at(0);
    if (c.message.empty()) {
      EXPECT_FALSE(answer.contains("error")) << answer.dump();
      EXPECT_EQ(answer["positions"].size(), 11u);
    } else {
      // The whole answer is compared, so a refused date carries only "line" and "error".
      EXPECT_EQ(answer, json({{"line", 1}, {"error", std::string(c.message)}}));
    }
  }
}

// Lines that are not records: the error names the line and the problem.
TEST(ChartJsonl, MalformedLinesNameTheProblem) {
  struct Case {
    const char* what;
    std::string line;
    std::vector<std::string> mentions;
  };
  // Each helper changes one thing in the valid example, so the error can come only from that
  // change.
  auto with = [](const char* field, json value) {
    json record = ExampleRecord();
    record[field] = std::move(value);
    return record.dump();
  };
  auto without = [](const char* field) {
    json record = ExampleRecord();
    record.erase(field);
    return record.dump();
  };
  auto spoiled = [](std::string_view from, std::string_view to) {
    std::string line = ExampleRecord().dump();
    line.replace(line.find(from), from.size(), to);
    return line;
  };
  // Each case lists words that must all appear in the error. Type errors name the expected kind,
  // for example "whole number" or "true or false", and range errors name the limits. The "month
  // 13" case also requires the value 13 to appear.
  const Case cases[] = {
      {"truncated", R"({"name":"ANN","month":6)", {"not valid JSON"}},
      {"leading zero", spoiled("\"month\":6", "\"month\":06"), {"not valid JSON"}},
      {"trailing comma", spoiled("\"zone\":27", "\"zone\":27,}"), {"not valid JSON"}},
      {"text after the object", ExampleRecord().dump() + " x", {"not valid JSON"}},
      {"unquoted key", spoiled("\"zone\"", "zone"), {"not valid JSON"}},
      {"bad literal", spoiled("\"dst\":false", "\"dst\":fals"), {"not valid JSON"}},
      {"not JSON at all", "hello", {"not valid JSON"}},
      {"ill-formed UTF-8 in name", "{\"name\":\"A\xff\xfe" "B\"}", {"not valid JSON", "UTF-8"}},
      {"raw control byte", std::string("{\"name\":\"A\x01\"}"), {"not valid JSON"}},
      {"array", "[1,2]", {"JSON object"}},
      {"number", "42", {"JSON object"}},
      {"missing zone", without("zone"), {"missing", "\"zone\""}},
      {"missing country", without("country"), {"missing", "\"country\""}},
      {"month as text", with("month", "6"), {"\"month\"", "whole number"}},
      {"day fractional", with("day", 15.5), {"\"day\"", "whole number"}},
      {"east as number", with("east", 1), {"\"east\"", "true or false"}},
      {"dst null", with("dst", nullptr), {"\"dst\"", "true or false"}},
      {"name as number", with("name", 5), {"\"name\"", "text"}},
      {"lon_deg fractional", with("lon_deg", 74.5), {"\"lon_deg\"", "whole number or a text"}},
      {"lat_min array", with("lat_min", json::array({4, 3})), {"\"lat_min\"", "whole number or a text"}},
      {"month 13", with("month", 13), {"\"month\"", "13", "1 to 12"}},
      {"day 0", with("day", 0), {"\"day\"", "1 to 31"}},
      {"day 32", with("day", 32), {"\"day\"", "1 to 31"}},
      {"year 1899", with("year", 1899), {"\"year\"", "1900 to 2050"}},
      {"year 2051", with("year", 2051), {"\"year\"", "1900 to 2050"}},
      {"hour 24", with("hour", 24), {"\"hour\"", "0 to 23"}},
      {"minute -1", with("minute", -1), {"\"minute\"", "0 to 59"}},
      {"zone 71", with("zone", 71), {"\"zone\"", "0 to 70"}},
      {"zone huge", with("zone", 18446744073709551615u), {"\"zone\"", "0 to 70"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A good line after each bad one: processing goes on.
    const BatchRun run = RunBatch(c.line + "\n" + Line(ExampleRecord()));
    ASSERT_EQ(run.answers.size(), 2u);
    ASSERT_TRUE(run.answers[0].contains("error"));
    const std::string error = run.answers[0]["error"];
    EXPECT_EQ(error.rfind("line 1: ", 0), 0u) << error;
    for (const std::string& word : c.mentions) EXPECT_NE(error.find(word), std::string::npos) << error;
    EXPECT_FALSE(run.answers[1].contains("error"));
    // records counts both lines; errors counts only the bad one.
    EXPECT_EQ(run.summary.records, 2);
    EXPECT_EQ(run.summary.errors, 1);
  }
}

// Output line N answers input line N, blank lines included.
TEST(ChartJsonl, BlankLinesAreAnsweredAndLineNumbersStayPhysical) {
  // Six physical lines: "", "   \r", the record, "\t", {"name":1}\r and "". Lines holding only
  // spaces, tabs or a carriage return count as empty.
  const BatchRun run = RunBatch("\n   \r\n" + Line(ExampleRecord()) + "\t\n{\"name\":1}\r\n\n");
  ASSERT_EQ(run.answers.size(), 6u);
  // The empty-line answer has no "line N: " prefix in its text; the number is in the "line" field
  // only.
  for (std::size_t i : {0u, 1u, 3u, 5u}) EXPECT_EQ(run.answers[i], json({{"line", i + 1}, {"error", "empty line"}}));
  EXPECT_EQ(run.answers[2]["line"], 3);
  EXPECT_FALSE(run.answers[2].contains("error"));
  EXPECT_EQ(run.answers[4]["error"].get<std::string>().rfind("line 5: ", 0), 0u);
  // Blank lines count as records too: six lines in, six counted.
  EXPECT_EQ(run.summary.records, 6);
}

TEST(ChartJsonl, OverlongLineIsAnsweredAndSkipped) {
  // The name alone is 2^20 + 10 = 1,048,586 characters, enough that the line is refused as too
  // long.
  const std::string huge = "{\"name\":\"" + std::string((1u << 20) + 10, 'A') + "\"}";
  const BatchRun run = RunBatch(Line(ExampleRecord()) + huge + "\n" + Line(ExampleRecord()));
  ASSERT_EQ(run.answers.size(), 3u);
  EXPECT_EQ(run.answers[1]["error"].get<std::string>().rfind("line 2: longer than", 0), 0u);
  json first = run.answers[0], third = run.answers[2];
  EXPECT_EQ(first["line"], 1);
  EXPECT_EQ(third["line"], 3);
  first.erase("line");
  third.erase("line");
  EXPECT_EQ(first, third);
}

// Many lines, good and bad, split among threads: the answers keep input order,
// over more lines than one batch takes alone or with helpers.
TEST(ChartJsonl, InputOrderIsKeptWhateverTheThreadCount) {
  // The year runs over 1900 to 2050, the hour over 0 to 23 and the zone over 0 to 70, so only the
  // changed month makes a line bad. i % 7 == 0 for i from 0 to 1099 hits 0, 7, ..., 1099, which is
  // 158 lines, the error count checked below.
  constexpr int kLines = 1100;
  std::string input;
  for (int i = 0; i < kLines; ++i) {
    json record = ExampleRecord();
    record["year"] = 1900 + i % 151;
    record["hour"] = i % 24;
    record["zone"] = i % 71;
    if (i % 7 == 0) record["month"] = 100 + i;  // malformed, names its own line
    input += Line(record);
  }
  const BatchRun one = RunBatch(input, 1);
  const BatchRun many = RunBatch(input, 5);
  ASSERT_EQ(one.raw.size(), static_cast<std::size_t>(kLines));
  // One thread and five threads must give identical output, bad lines included.
  EXPECT_EQ(one.raw, many.raw);
  EXPECT_EQ(many.summary.errors, 158);
  for (int i = 0; i < kLines; i += 7)
    EXPECT_EQ(many.answers[static_cast<std::size_t>(i)]["error"],
              "line " + std::to_string(i + 1) + ": field \"month\" is " + std::to_string(100 + i) + ", outside 1 to 12");
  EXPECT_NE(one.raw[1], one.raw[2]);  // neighbouring records differ, so a swap would show
}

TEST(ChartJsonl, ExitStatusTellsWhetherAnyLineFailed) {
  EXPECT_EQ(Cli({"chart", "--jsonl"}, Line(ExampleRecord())).status, kExitOk);
  // Empty input has no lines to refuse, so it still exits with success.
  EXPECT_EQ(Cli({"chart", "--jsonl"}, "").status, kExitOk);
  const CliRun bad = Cli({"chart", "--jsonl"}, Line(ExampleRecord()) + "nope\n" + Line(ExampleRecord()));
  EXPECT_EQ(bad.status, kExitFailed);
  // The bad middle line is still answered, so there are three output lines.
  EXPECT_EQ(std::count(bad.out.begin(), bad.out.end(), '\n'), 3);
}

// Standard output that refuses every byte, like a full disk.
class FailingBuf : public std::streambuf {
 protected:
  int_type overflow(int_type) override { return traits_type::eof(); }
  std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

TEST(ChartJsonl, OutputThatCannotBeWrittenIsAFailure) {
  std::string input;
  // Many records, so the batch must notice the failed writes while reading and stop before the
  // end.
  for (int i = 0; i < 3000; ++i) input += Line(ExampleRecord());
  FailingBuf failing;
  std::ostream out(&failing);
  std::istringstream in(input);
  const BatchSummary summary = RunChartBatch(in, out, 1);
  EXPECT_TRUE(summary.outputFailed);
  EXPECT_LT(summary.records, 3000);  // stopped early

  const char* argv[] = {"quillora-cli", "chart", "--jsonl"};
  std::istringstream again(input);
  std::ostringstream err;
  // The same RunCli path must turn the failed output into exit status failed and say "cannot
  // write" on the error stream.
  EXPECT_EQ(RunCli(3, argv, again, out, err), kExitFailed);
  EXPECT_NE(err.str().find("cannot write"), std::string::npos);
}

TEST(JsonText, AnyBytesBecomeValidJson) {
  struct Case {
    std::string in;
    std::string out;
  };
  const Case cases[] = {
      {"plain", R"("plain")"},
      {"q\"b\\s/", R"("q\"b\\s/")"},
      {"\r\n\t\x01\x1f", R"("\r\n\t\u0001\u001f")"},
      {std::string("a\0b", 3), R"("a\u0000b")"},
      {"\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80", "\"\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80\""},  // é € 😀 kept
      {"\xff", R"("\ufffd")"},
      {"\x80x", R"("\ufffdx")"},                 // lone continuation byte
      {"\xc0\x80", R"("\ufffd\ufffd")"},         // overlong NUL
      {"\xed\xa0\x80", R"("\ufffd\ufffd\ufffd")"},  // surrogate
      {"\xe2\x82", R"("\ufffd\ufffd")"},         // cut short at the end
      {"\xf4\x90\x80\x80", R"("\ufffd\ufffd\ufffd\ufffd")"},  // above U+10FFFF
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.out);
    std::string out;
    AppendJsonString(out, c.in);
    EXPECT_EQ(out, c.out);
    // json::accept confirms the result parses, so any byte string can be placed in an answer line.
    EXPECT_TRUE(json::accept(out));
  }
}

TEST(ChartFlags, ExampleRecordPrintsTheTable) {
  // The flag command, like the batch, defaults to sky positions, so the classic labels need
  // --positions classic.
  const std::vector<std::string> classic = WithFlag(kExampleFlags, "--positions", "classic");
  const CliRun run = Cli(classic);
  EXPECT_EQ(run.status, kExitOk) << run.err;
  for (const char* expected : {"24 Gem 56", "08 Vir 16", "Gemini", "/ Mars/ Jupiter/ Saturn", "Tenth House"})
    EXPECT_NE(run.out.find(expected), std::string::npos) << expected;
  // The zone by its list position gives the same reading.
  EXPECT_EQ(Cli(WithFlag(classic, "--zone", "27")).out, run.out);
}

TEST(ChartFlags, PositionsFlagChoosesThePositionsAndSaysSo) {
  // The equinox date and time, plus a latitude of 51:30N, built on top of the example flags.
  const std::vector<std::string> equinox = WithFlag(
      WithFlag(WithFlag(WithFlag(WithFlag(WithFlag(kExampleFlags, "--month", "3"), "--day", "20"), "--year", "1950"),
                        "--hour", "12"),
               "--minute", "0"),
      "--lat", "51:30N");
  // Longitude 0:0W with zone 29 gives the same place and zone as Equinox1950Record.
  const std::vector<std::string> greenwich = WithFlag(WithFlag(equinox, "--lon", "0:0W"), "--zone", "29");
  const CliRun sky = Cli(greenwich);
  EXPECT_EQ(sky.status, kExitOk) << sky.err;
  EXPECT_NE(sky.out.find("29 Pis 18"), std::string::npos);
  // The table states which positions it used, so a reader can tell the two sources apart.
  EXPECT_NE(sky.out.find("Positions: the sky as it stood (Swiss Ephemeris)"), std::string::npos);
  EXPECT_EQ(Cli(WithFlag(greenwich, "--positions", "sky")).out, sky.out);
  const CliRun classic = Cli(WithFlag(greenwich, "--positions", "classic"));
  EXPECT_EQ(classic.status, kExitOk) << classic.err;
  EXPECT_NE(classic.out.find("00 Ari 00"), std::string::npos);
  EXPECT_NE(classic.out.find("Positions: classic formulas"), std::string::npos);
  // An unknown --positions value stops the run as a usage error, while the batch answers a bad
  // position_source on that line only.
  EXPECT_EQ(Cli(WithFlag(kExampleFlags, "--positions", "tropical")).status, kExitUsage);
  const CliRun framed = Cli(WithFlag(greenwich, "--frame", "date"));
  EXPECT_EQ(framed.status, kExitUsage);
  EXPECT_NE(framed.err.find("--frame is no longer read: choose --positions sky or --positions classic"),
            std::string::npos)
      << framed.err;
}

TEST(ChartFlags, BadFlagsAreUsageErrors) {
  struct Case {
    const char* flag;
    // A null value tells the loop to remove the flag and its value, which works only for flags
    // present in kExampleFlags.
    const char* value;  // nullptr: drop the flag
  };
  const Case cases[] = {
      {"--month", "13"},      {"--day", "x"},       {"--year", "2051"},        {"--hour", "-1"},
      {"--lon", "74:0X"},     {"--lon", "74WW"},     {"--lat", "40:43"},        {"--lat", ""},
      {"--zone", "Eastern"},  {"--zone", "71"},     {"--zone", "-1"},          {"--bogus", "1"},
      {"--year", nullptr},    {"--zone", nullptr},  {"--jsonl", "--dst"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.flag) + " " + (c.value ? c.value : "(dropped)"));
    std::vector<std::string> args = kExampleFlags;
    if (c.value) {
      args = WithFlag(args, c.flag, c.value);
    } else {
      const auto it = std::find(args.begin(), args.end(), c.flag);
      // Removes the flag and the value after it. A dropped --year or --zone is a usage error,
      // while a dropped --lon is refused by the entry checks (see the test after next).
      args.erase(it, it + 2);
    }
    const CliRun run = Cli(args);
    EXPECT_EQ(run.status, kExitUsage);
    // A usage error must print nothing on standard output.
    EXPECT_TRUE(run.out.empty());
    EXPECT_FALSE(run.err.empty());
  }
  // With only the program name, no command is given.
  EXPECT_EQ(Cli({}).status, kExitUsage);
}

// Every complaint has one shape: the program's name, then the message, the
// parser's own starting in lower case; a mistyped command is named.
TEST(ChartFlags, ErrorsSpeakWithOneVoice) {
  std::vector<std::string> noName = kExampleFlags;
  // Removes "--name" and "ANN", the two elements after the command.
  noName.erase(noName.begin() + 1, noName.begin() + 3);
  const struct {
    std::vector<std::string> args;
    std::string firstLine;
  } cases[] = {
      {{"chrat"}, "quillora-cli: unknown command \"chrat\" (the commands: chart, report, text, texts, zones, places)"},
      {{}, "quillora-cli: no command given (the commands: chart, report, text, texts, zones, places)"},
      {WithFlag(kExampleFlags, "--bogus", "1"), "quillora-cli: the following arguments were not expected: 1 --bogus"},
      {noName, "quillora-cli: Please Enter Name"},
      {{"text", "houses", "13"}, "quillora-cli: no paragraph \"13\" in table \"houses\" (the texts command lists every key)"},
  };
  for (const auto& c : cases) {
    const CliRun run = Cli(c.args);
    // Only the first line of the error stream is compared; if there is no newline, find returns
    // npos and substr keeps the whole text.
    EXPECT_EQ(run.err.substr(0, run.err.find('\n')), c.firstLine);
  }
}

// Entry refusals exit with status failed, not usage, and the error stream is exactly one prefixed
// line.
TEST(ChartFlags, RefusedRecordPrintsTheExactMessage) {
  using namespace messages;
  struct Case {
    std::vector<std::string> args;
    std::string_view message;
  };
  std::vector<std::string> noName = kExampleFlags;
  noName.erase(noName.begin() + 1, noName.begin() + 3);
  std::vector<std::string> noLon = kExampleFlags;
  const auto lon = std::find(noLon.begin(), noLon.end(), "--lon");
  noLon.erase(lon, lon + 2);
  const Case cases[] = {
      {noName, kEnterName},
      {noLon, kLonDeg},
      {WithFlag(kExampleFlags, "--lon", "180:0W"), kLonDeg},
      {WithFlag(kExampleFlags, "--lon", "7a:0w"), kLonDeg},
      {WithFlag(kExampleFlags, "--lon", "74:W"), kLonMin},
      {WithFlag(kExampleFlags, "--lat", "90:0s"), kLatDeg},
      {WithFlag(WithFlag(kExampleFlags, "--month", "2"), "--day", "30"), kBadFebruary},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.message));
    const CliRun run = Cli(c.args);
    EXPECT_EQ(run.status, kExitFailed);
    EXPECT_EQ(run.err, "quillora-cli: " + std::string(c.message) + "\n");
    EXPECT_TRUE(run.out.empty());
  }
}

TEST(ChartFlags, HelpDocumentsEveryFlag) {
  const CliRun run = Cli({"chart", "--help"});
  EXPECT_EQ(run.status, kExitOk);
  // Besides the flags, the help must name the JSON field names, the words WEST and EAST, and the
  // treatment of blank lines.
  for (const char* flag : {"--name", "--month", "--day", "--year", "--hour", "--minute", "--zone", "--lon", "--lat",
                           "--dst", "--city", "--state", "--country", "--jsonl", "Blank lines",
                           "--no-dst", "--place", "--tz", "--utc-offset", "--json", "\"id\"", "\"lat\"", "\"tz\"",
                           "\"utc_offset\"", "\"line\"", "\"time_zone\"", "WEST", "EAST"})
    EXPECT_NE(run.out.find(flag), std::string::npos) << flag;
}

TEST(Help, VersionIsPrintedWithoutACommand) {
  const CliRun run = Cli({"--version"});
  EXPECT_EQ(run.status, kExitOk);
  // --version works before any command and writes only to standard output.
  EXPECT_EQ(run.out, std::string("quillora-cli ") + kVersion + "\n");
  EXPECT_EQ(run.err, "");
}

TEST(Help, EverySubcommandStatesItsExitStatuses) {
  for (const char* command : {"chart", "report", "text", "texts", "zones", "places"}) {
    SCOPED_TRACE(command);
    const CliRun run = Cli({command, "--help"});
    EXPECT_EQ(run.status, kExitOk);
    // The trailing space tells "Exit status: 0 " apart from other text that merely begins with
    // those words.
    EXPECT_NE(run.out.find("Exit status: 0 "), std::string::npos) << run.out;
  }
  const CliRun report = Cli({"report", "--help"});
  EXPECT_NE(report.out.find("--output FILE"), std::string::npos) << report.out;
  EXPECT_NE(report.out.find("--dir FOLDER"), std::string::npos) << report.out;
}

TEST(ChartFlags, CoordinateText) {
  struct Case {
    const char* text;
    bool parses;
    const char* degrees;
    const char* minutes;
    bool positive;
  };
  // The text must hold a colon and end with one of the two letters given, in either case. The
  // degrees and minutes are kept as raw text, so "7a" and "x " pass here and are judged later. The
  // first letter ('E') gives positive and the second gives negative, and "N" is refused because it
  // is neither.
  const Case cases[] = {
      {"74:0W", true, "74", "0", false}, {"74:0e", true, "74", "0", true}, {":W", true, "", "", false},
      {"7a:x E", true, "7a", "x ", true}, {"74:0", false, "", "", false},  {"74W", false, "", "", false},
      {"", false, "", "", false},         {"74:0N", false, "", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto parsed = ParseCoordinate(c.text, 'E', 'W');
    ASSERT_EQ(parsed.has_value(), c.parses);
    if (!parsed) continue;
    EXPECT_EQ(parsed->degrees, c.degrees);
    EXPECT_EQ(parsed->minutes, c.minutes);
    EXPECT_EQ(parsed->positive, c.positive);
  }
}

TEST(ReportFiles, NamesAreUniqueAndStayInTheFolder) {
  struct Case {
    long long line;
    const char* name;
    ReportFormat format;
    const char* file;
  };
  // The line number is zero-padded to six digits, while 1234567 keeps all seven. Path parts such
  // as "../" are dropped, and "/" inside the name becomes "_". Bytes outside ASCII are dropped. A
  // blank name falls back to "reading".
  const Case cases[] = {
      {3, "ANN LEE", ReportFormat::Html, "000003-ANN_LEE.html"},
      {12, "../../etc/passwd", ReportFormat::Text, "000012-etc_passwd.txt"},
      {1, "\xc3\x89LISE", ReportFormat::Text, "000001-LISE.txt"},
      {7, "   ", ReportFormat::Html, "000007-reading.html"},
      {1234567, "A", ReportFormat::Html, "1234567-A.html"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ReportFileName(c.line, c.name, c.format), c.file);
  }
}

TEST(ReportFiles, SameNamedRecordsGetTheirOwnFiles) {
  const std::filesystem::path dir = ScratchPath("quillora_cli_reports");
  // Clears what an earlier run of this test in the same process may have left.
  std::filesystem::remove_all(dir);
  json sneaky = ExampleRecord();
  sneaky["name"] = "../ESCAPE";
  const std::string input = Line(ExampleRecord()) + "\n" + Line(ExampleRecord()) + "bad\n" + Line(sneaky);
  const CliRun run = Cli({"report", "--jsonl", "--format", "text", "--dir", dir.string()}, input);
  EXPECT_EQ(run.status, kExitFailed);  // the "bad" line

  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) files.push_back(entry.path().filename().string());
  std::sort(files.begin(), files.end());
  // Files are named by line number, so the two "ANN" records get separate files and the empty and
  // bad lines get none.
  EXPECT_EQ(files, (std::vector<std::string>{"000001-ANN.txt", "000003-ANN.txt", "000005-ESCAPE.txt"}));
  // The "../" in the name must not place a file outside the folder.
  EXPECT_FALSE(std::filesystem::exists(dir.parent_path() / "ESCAPE.txt"));
  EXPECT_GT(std::filesystem::file_size(dir / "000003-ANN.txt"), 1000u);

  std::istringstream answers(run.out);
  std::vector<json> lines;
  for (std::string line; std::getline(answers, line);) lines.push_back(json::parse(line));
  // Every input line gets an answer line, including the empty and the bad one.
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[1], json({{"line", 2}, {"error", "empty line"}}));
  // A written report is answered with the path of its file.
  EXPECT_EQ(lines[2]["file"], (dir / "000003-ANN.txt").string());
  EXPECT_TRUE(lines[3].contains("error"));
  std::filesystem::remove_all(dir);
}

TEST(ReportFiles, SingleReportToFileOrFailure) {
  const std::filesystem::path file = ScratchPath("quillora_cli_report.html");
  std::vector<std::string> args = kExampleFlags;
  // The flags are the same for chart and report, so only the command word changes.
  args[0] = "report";
  args.insert(args.end(), {"--output", file.string()});
  EXPECT_EQ(Cli(args).status, kExitOk);
  EXPECT_GT(std::filesystem::file_size(file), 1000u);
  std::filesystem::remove(file);

  // The last element is the value after --output, so only the output path changes.
  args.back() = "/nonexistent-dir/x.html";
  const CliRun failed = Cli(args);
  EXPECT_EQ(failed.status, kExitFailed);
  EXPECT_NE(failed.err.find("cannot write"), std::string::npos);
  // --jsonl for report needs --dir, so without it the command line is a usage error.
  EXPECT_EQ(Cli({"report", "--jsonl"}).status, kExitUsage);  // no --dir
}

TEST(TextCommands, ParagraphByKeyAndListing) {
  const CliRun sunLeo = Cli({"text", "planet_in_sign", "Sun Leo"});
  EXPECT_EQ(sunLeo.status, kExitOk);
  EXPECT_EQ(sunLeo.out, std::string(texts::Lookup("planet_in_sign", "Sun Leo")) + "\n");
  EXPECT_GT(sunLeo.out.size(), 100u);
  // A key given as two words is joined with a space and finds the same paragraph.
  EXPECT_EQ(Cli({"text", "planet_in_sign", "Sun", "Leo"}).out, sunLeo.out);
  EXPECT_EQ(Cli({"text", "planet_in_sign", "Sun Ophiuchus"}).status, kExitFailed);

  const CliRun list = Cli({"texts"});
  EXPECT_EQ(list.status, kExitOk);
  // texts prints one line per entry and nothing else.
  EXPECT_EQ(static_cast<std::size_t>(std::count(list.out.begin(), list.out.end(), '\n')), texts::AllEntries().size());
  // Each listing line is table, key and length separated by tabs.
  EXPECT_NE(list.out.find("houses\t1\t656\n"), std::string::npos);  // a length in code points, not bytes
  EXPECT_NE(list.out.find("midheaven\tAries\t768\n"), std::string::npos);
}

}  // namespace
}  // namespace quillora::cli
