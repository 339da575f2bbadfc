// The JSON Schema in docs/ describes what the companion really writes: its
// answers are checked against it by a validator for the part of JSON Schema
// the file uses.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

#include "cli_helpers.h"

namespace quillora::cli {
namespace {

using namespace testing;

// Walks the schema alongside the value. It handles $ref, oneOf, type, enum, minimum, maximum,
// pattern, minItems, maxItems, items, required, properties and a false additionalProperties,
// ignores any other keyword, and reports only the first failure it finds.
class Validator {
 public:
  explicit Validator(json schema) : root_(std::move(schema)) {}

  // "" when `value` fits the schema, else where and why it does not.
  std::string Check(const json& value) const { return Check(value, root_, "$"); }

 private:
  // Maps schema type names onto the json checks; an unknown name never matches. "integer" needs an
  // integer-typed value, so 3.0 read as a float does not count.
  static bool HasType(const json& v, const std::string& type) {
    if (type == "object") return v.is_object();
    if (type == "array") return v.is_array();
    if (type == "string") return v.is_string();
    if (type == "integer") return v.is_number_integer();
    if (type == "number") return v.is_number();
    if (type == "boolean") return v.is_boolean();
    if (type == "null") return v.is_null();
    return false;
  }

  // `at` is the path reported in errors, for example "$.bodies.Sun". Keywords are checked in a
  // fixed order, and the first one that fails ends the check.
  std::string Check(const json& v, const json& s, const std::string& at) const {
    if (s.contains("$ref")) {
      const std::string ref = s["$ref"];
      // substr(1) drops the leading '#', so "#/$defs/answer" becomes a JSON pointer into root_.
      // The other keywords next to $ref are still checked afterwards.
      if (std::string error = Check(v, root_.at(json::json_pointer(ref.substr(1))), at); !error.empty()) return error;
    }
    if (s.contains("oneOf")) {
      // Counts the options that fit. Exactly one must fit, so a value that fits two options fails
      // too, and the message collects every option's error.
      int fits = 0;
      std::string errors;
      for (const json& option : s["oneOf"]) {
        const std::string error = Check(v, option, at);
        fits += error.empty();
        errors += error + "; ";
      }
      if (fits != 1) return at + ": fits " + std::to_string(fits) + " of oneOf (" + errors + ")";
    }
    if (s.contains("type")) {
      // `type` may be one name or an array of names; wrapping a single name lets one check serve
      // both forms.
      const json types = s["type"].is_array() ? s["type"] : json::array({s["type"]});
      if (std::none_of(types.begin(), types.end(), [&](const json& t) { return HasType(v, t); }))
        return at + ": not of type " + s["type"].dump();
    }
    if (s.contains("enum")) {
      const json& allowed = s["enum"];
      if (std::find(allowed.begin(), allowed.end(), v) == allowed.end()) return at + ": not one of " + allowed.dump();
    }
    if (v.is_number()) {
      if (s.contains("minimum") && v.get<double>() < s["minimum"].get<double>()) return at + ": below minimum";
      if (s.contains("maximum") && v.get<double>() > s["maximum"].get<double>()) return at + ": above maximum";
    }
    if (v.is_string() && s.contains("pattern") &&
        !std::regex_search(v.get<std::string>(), std::regex(s["pattern"].get<std::string>())))
      return at + ": does not match " + s["pattern"].get<std::string>();
    if (v.is_array()) {
      if (s.contains("minItems") && v.size() < s["minItems"].get<std::size_t>()) return at + ": too few items";
      if (s.contains("maxItems") && v.size() > s["maxItems"].get<std::size_t>()) return at + ": too many items";
      if (s.contains("items"))
        for (std::size_t i = 0; i < v.size(); ++i)
          if (std::string e = Check(v[i], s["items"], at + "[" + std::to_string(i) + "]"); !e.empty()) return e;
    }
    if (v.is_object()) {
      // A missing "required" yields an empty array, so nothing is demanded.
      for (const json& name : s.value("required", json::array()))
        if (!v.contains(name.get<std::string>())) return at + ": missing " + name.get<std::string>();
      const json properties = s.value("properties", json::object());
      for (const auto& [key, item] : v.items()) {
        if (properties.contains(key)) {
          if (std::string e = Check(item, properties[key], at + "." + key); !e.empty()) return e;
        } else if (s.contains("additionalProperties") && !s["additionalProperties"].get<bool>()) {
          return at + ": unexpected " + key;
        }
      }
    }
    return {};
  }

  json root_;
};

Validator SchemaValidator() {
  // Reads and parses the schema file afresh for each call.
  return Validator(json::parse(ReadFile(QUILLORA_SCHEMA_FILE)));
}

TEST(Schema, RealAnswersFitTheSchema) {
  const Validator validator = SchemaValidator();
  json withId = ExampleRecord();
  withId["id"] = "x-1";
  json byPlace = {{"id", 3}, {"name", "ANN"}, {"month", 6}, {"day", 15}, {"year", 1980}, {"hour", 10},
                  {"minute", 30}, {"place", "Madrid, Spain"}};
  json decimal = ExampleRecord();
  for (const char* f : {"lon_deg", "lon_min", "east", "lat_deg", "lat_min", "south", "zone"}) decimal.erase(f);
  decimal.update({{"lon", -74.006}, {"lat", 40.7128}, {"utc_offset", "-05:00"}});
  json refused = ExampleRecord();
  refused["lat_deg"] = 95;
  json classic = ExampleRecord();
  classic["position_source"] = "classic";
  // Eight lines: plain, with an id, by place, in decimal degrees, empty, with a latitude out of
  // range, not JSON, and classic positions. Each line gets one answer, so eight answers are
  // expected from each run.
  const std::string input = Line(ExampleRecord()) + Line(withId) + Line(byPlace) + Line(decimal) + "\n" +
                            Line(refused) + "{oops\n" + Line(classic);
  std::vector<json> answers = JsonLines(Cli({"chart", "--jsonl"}, input).out);
  const std::vector<json> files =
      JsonLines(Cli({"report", "--jsonl", "--dir", FreshFolder("schema").string()}, input).out);
  ASSERT_EQ(answers.size(), 8u);
  ASSERT_EQ(files.size(), 8u);
  answers.insert(answers.end(), files.begin(), files.end());
  std::vector<std::string> flags = ExampleFlags("chart");
  flags.push_back("--json");
  answers.push_back(json::parse(Cli(flags).out));
  flags[0] = "report";
  // The trailing "--json" becomes "--format", and "json" follows it, together with a place.
  flags.back() = "--format";
  flags.insert(flags.end(), {"json", "--place", "Madrid"});
  answers.push_back(json::parse(Cli(flags).out));
  ASSERT_TRUE(answers.back().contains("place"));
  for (const json& answer : answers) EXPECT_EQ(validator.Check(answer), "") << answer.dump().substr(0, 300);
  // Each kind of answer was among them.
  EXPECT_TRUE(answers[2].contains("place"));
  EXPECT_TRUE(answers[5].contains("error"));
  EXPECT_EQ(answers[0]["position_source"], "sky");
  EXPECT_EQ(answers[7]["position_source"], "classic");
  EXPECT_TRUE(answers[7]["bodies"]["Sun"].contains("near_sign_edge"));
  EXPECT_FALSE(answers[0]["aspects"].empty());
  EXPECT_TRUE(answers[8].contains("file"));
}

// The validator is strict enough to catch a wrong answer.
TEST(Schema, WrongAnswersDoNotFit) {
  const Validator validator = SchemaValidator();
  const json good = JsonLines(Cli({"chart", "--jsonl"}, Line(ExampleRecord())).out).at(0);
  ASSERT_EQ(validator.Check(good), "");
  std::vector<json> wrong;
  wrong.push_back(good);
  wrong.back().erase("positions");
  wrong.push_back(good);
  wrong.back()["positions"][0] = "24 Gemini 56";
  wrong.push_back(good);
  wrong.back()["moon_sign_picture"] = 13;
  wrong.push_back(good);
  wrong.back()["place"] = {{"name", "X"}};
  wrong.push_back(good);
  wrong.back()["bodies"]["Sun"]["near_sign_edge"] = "yes";
  wrong.push_back(good);
  wrong.back()["bodies"]["Moon"].erase("near_sign_edge");
  wrong.push_back(good);
  wrong.back()["ascendant_sign_span_minutes"]["later"] = 241;
  wrong.push_back(good);
  wrong.back().erase("ascendant_sign_span_minutes");
  wrong.push_back(good);
  wrong.back()["position_source"] = "date";
  wrong.push_back(good);
  wrong.back().erase("position_source");
  wrong.push_back(good);
  wrong.back().erase("bodies");
  wrong.push_back(good);
  wrong.back()["bodies"]["Mars"].erase("speed");
  wrong.push_back(good);
  wrong.back()["bodies"]["Ascendant"]["retrograde"] = false;  // the angles have no motion
  wrong.push_back(good);
  wrong.back()["points"].erase("North Node");
  ASSERT_FALSE(good["aspects"].empty());
  wrong.push_back(good);
  wrong.back()["aspects"][0]["aspect"] = "quincunx";
  wrong.push_back(good);
  wrong.back()["aspects"][0]["b"] = "Chiron";
  wrong.push_back(good);
  wrong.back()["aspects"][0].erase("applying");
  wrong.push_back({{"line", 0}, {"error", "empty line"}});
  wrong.push_back({{"line", 1}, {"error", "x"}, {"extra", 1}});
  wrong.push_back({{"line", 1}, {"id", json::array()}, {"file", "x"}});
  // Every changed copy must be refused; the last three are built by hand in the shapes of batch
  // answers.
  for (const json& w : wrong) EXPECT_NE(validator.Check(w), "") << w.dump().substr(0, 200);
  // Without "line" it reads as a flags reading; as a --jsonl answer it is wrong.
  json answerOnly = json::parse(ReadFile(QUILLORA_SCHEMA_FILE));
  // Replacing the root oneOf with a $ref checks a value against the answer definition alone.
  answerOnly.erase("oneOf");
  answerOnly["$ref"] = "#/$defs/answer";
  json noLine = good;
  noLine.erase("line");
  EXPECT_EQ(Validator(answerOnly).Check(good), "");
  EXPECT_NE(Validator(answerOnly).Check(noLine), "");
  // The full schema still accepts it, because exactly one oneOf branch, the flags reading, fits.
  EXPECT_EQ(validator.Check(noLine), "");
}

}  // namespace
}  // namespace quillora::cli
