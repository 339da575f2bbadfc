// The record reader's two paths and the rules every record follows, whether
// it came as a JSON line or as flags.
#include <gtest/gtest.h>

#include <cstring>

#include "cli/record_reader.h"
#include "cli_helpers.h"

namespace quillora::cli {
namespace {

using namespace testing;

std::string ExampleLineWith(const std::string& field, const std::string& jsonText) {
  std::string line = ExampleRecord().dump();
  line.insert(1, "\"" + field + "\":" + jsonText + ",");
  return line;
}

// A non-ASCII name sends the line to the general parser.
std::string ThroughGeneralParser(std::string line) {
  const std::string plain = "\"name\":\"ANN\"";
  line.replace(line.find(plain), plain.size(), "\"name\":\"\xc3\x81NN\"");
  return line;
}

TEST(RecordId, ComesBackAsWrittenWhateverTheOtherFieldsHold) {
  struct Case {
    const char* written;
    const char* echoed;
  };
  const Case cases[] = {
      {"-0", "-0"}, {"0", "0"}, {"-17", "-17"}, {"42", "42"}, {"\"a-1\"", "\"a-1\""},
      {"true", "true"}, {"null", "null"}, {"1.50", "1.50"}, {"-0.0", "-0.0"}, {"1e2", "1e2"},
      {"123456789012345678901", "123456789012345678901"},  // past 64 bits: kept as written
  };
  for (const Case& c : cases) {
    for (const bool general : {false, true}) {
      SCOPED_TRACE(std::string(c.written) + (general ? " (general parser)" : ""));
      std::string line = ExampleLineWith("id", c.written);
      if (general) line = ThroughGeneralParser(line);
      const CliRun run = Cli({"chart", "--jsonl"}, line + "\n");
      ASSERT_EQ(run.status, kExitOk) << run.out;
      EXPECT_EQ(run.out.rfind("{\"line\":1,\"id\":" + std::string(c.echoed) + ",\"positions\":", 0), 0u) << run.out;
    }
  }
}

bool SameValues(const RecordValues& a, const RecordValues& b, std::string& difference) {
  for (std::size_t f = 0; f < kFieldCount; ++f) {
    const Value& x = a.values[f];
    const Value& y = b.values[f];
    bool same = x.kind == y.kind;
    if (same && x.kind == Kind::Text) same = x.text == y.text;
    if (same && x.kind == Kind::Signed) same = x.whole == y.whole;
    if (same && x.kind == Kind::Unsigned) same = x.unsignedWhole == y.unsignedWhole;
    if (same && x.kind == Kind::Boolean) same = x.flag == y.flag;
    if (same && static_cast<Field>(f) == Field::Id && x.given()) same = x.raw == y.raw;
    if (!same) {
      difference = std::string(kFieldNames[f]);
      return false;
    }
  }
  return true;
}

// Every pinned record and a few spellings the quick path takes: the general
// parser reads the same values from each.
TEST(RecordReader, QuickPathAndGeneralParserAgree) {
  std::vector<std::string> lines;
  std::istringstream pinned(ReadFile(QUILLORA_FIXTURES_DIR "/cli/pinned_records.jsonl"));
  for (std::string line; std::getline(pinned, line);) lines.push_back(line);
  lines.push_back(R"({"id":-0,"lon_min":-0,"dst":true,"east":false,"zone":null,"name":"a b"})");
  lines.push_back(R"(  { "name" : "ANN" , "name" : "BOB" , "month" : 123456789012345678 }  )");
  lines.push_back("{}");
  std::size_t quick = 0;
  for (const std::string& line : lines) {
    SCOPED_TRACE(line);
    RecordValues byQuickPath, byParser;
    RecordReader reader;
    if (!RecordReader::ReadQuick(line, byQuickPath)) continue;
    ++quick;
    ASSERT_EQ(reader.ReadGeneral(line, byParser), "");
    std::string difference;
    EXPECT_TRUE(SameValues(byQuickPath, byParser, difference)) << difference;
  }
  EXPECT_GE(quick, 5u);  // the quick path is not left out
}

// The same birth as flags and as JSON lines of every spelling gives one
// reading; where the rules refuse it, flags and records name the same fault.
TEST(RecordRules, FlagsAndRecordsFollowTheSameRules) {
  struct Case {
    const char* what;
    std::vector<std::string> flags;  // added to the example without --zone, --lon and --lat
    json fields;                     // added to the example without zone and coordinates
    std::string refusal;             // "" when a reading is expected; else words both messages hold
  };
  const Case cases[] = {
      {"zone entry", {"--zone", "27", "--lon", "74:0W", "--lat", "40:43N"},
       {{"zone", 27}, {"dst", false}, {"lon", "74:0W"}, {"lat", "40:43N"}}, ""},
      {"decimal coordinates", {"--zone", "27", "--lon", "-74.0041", "--lat", "40.7128"},
       {{"zone", 27}, {"dst", false}, {"lon", -74.0041}, {"lat", 40.7128}}, ""},
      {"offset", {"--utc-offset", "-05:00", "--lon", "74:0W", "--lat", "40:43N"},
       {{"utc_offset", "-05:00"}, {"lon", "74:0W"}, {"lat", "40:43N"}}, ""},
      {"place, coordinates beside it win", {"--place", "New York", "--tz", "America/New_York", "--lon", "74:0W"},
       {{"place", "New York"}, {"tz", "America/New_York"}, {"lon", "74:0W"}}, ""},
      {"two zone givers", {"--zone", "27", "--tz", "America/New_York"}, {{"zone", 27}, {"tz", "America/New_York"}},
       "give one of"},
      {"no zone giver", {"--lon", "74:0W"}, {{"lon", "74:0W"}}, "zone"},
      {"empty zone id", {"--tz", "", "--lon", "74:0W"}, {{"tz", ""}, {"lon", "74:0W"}}, "tz"},
      {"blank zone id", {"--tz", "  "}, {{"tz", "  "}}, "tz"},
      {"empty place", {"--place", ""}, {{"place", ""}}, "place"},
      {"empty offset", {"--utc-offset", ""}, {{"utc_offset", ""}}, "utc"},
      {"offset unreadable", {"--utc-offset", "5"}, {{"utc_offset", "5"}}, "+HH:MM"},
      {"coordinate unreadable", {"--zone", "27", "--lon", "74W:0"}, {{"zone", 27}, {"dst", false}, {"lon", "74W:0"}}, "lon"},
  };
  json base = ExampleRecord();
  for (const char* f : {"zone", "dst", "lon_deg", "lon_min", "east", "lat_deg", "lat_min", "south"}) base.erase(f);
  std::vector<std::string> baseFlags = ExampleFlags("chart");
  for (const char* flag : {"--zone", "--lon", "--lat"}) {
    const auto at = std::find(baseFlags.begin(), baseFlags.end(), flag);
    baseFlags.erase(at, at + 2);
  }
  baseFlags.push_back("--json");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> flags = baseFlags;
    flags.insert(flags.end(), c.flags.begin(), c.flags.end());
    json record = base;
    record.update(c.fields);
    const CliRun byFlags = Cli(flags);
    const std::vector<json> byLine = JsonLines(Cli({"chart", "--jsonl"}, Line(record)).out);
    ASSERT_EQ(byLine.size(), 1u);
    if (c.refusal.empty()) {
      ASSERT_EQ(byFlags.status, kExitOk) << byFlags.err;
      json fromLine = byLine[0];
      fromLine.erase("line");
      EXPECT_EQ(fromLine, json::parse(byFlags.out));
      continue;
    }
    EXPECT_EQ(byFlags.status, kExitUsage) << byFlags.err;  // malformed, not a record the checks refused
    EXPECT_NE(byFlags.err.find(c.refusal), std::string::npos) << byFlags.err;
    const std::string error = byLine[0].value("error", "");
    EXPECT_EQ(error.rfind("line 1: ", 0), 0u) << error;
    EXPECT_NE(error.find(c.refusal), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace quillora::cli
