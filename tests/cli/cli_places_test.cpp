// Places by name, coordinates as people write them, zones by offset or id,
// and answers that can be matched to their input lines.
#include <gtest/gtest.h>

#include "cli/birth_place.h"
#include "cli_helpers.h"

namespace quillora::cli {
namespace {

using namespace testing;

// A record given by its place, without coordinates or zone.
json PlaceRecord(const std::string& place, int year, int month, int day, int hour, int minute) {
  // No coordinates, zone or daylight flag: the companion must fill all three from the place name.
  return {{"name", "ANN"}, {"month", month}, {"day", day}, {"year", year}, {"hour", hour}, {"minute", minute},
          {"place", place}};
}

// The same record as flags, with --json so the answer is one JSON object that can be compared
// whole.
std::vector<std::string> PlaceFlags(const std::string& place, int year, int month, int day, int hour, int minute) {
  return {"chart", "--json", "--name", "ANN", "--place", place, "--year", std::to_string(year), "--month",
          std::to_string(month), "--day", std::to_string(day), "--hour", std::to_string(hour), "--minute",
          std::to_string(minute)};
}

// The same record as flags and as a JSON line, with the zone written out
// instead of looked up: both must give the same reading.
TEST(Places, PlaceFillsCoordinatesZoneAndDaylightSaving) {
  struct Case {
    const char* place;
    int year, month, day, hour, minute;
    // Each case carries its daylight choice both as flags and as record fields, so the two forms
    // stay alike.
    std::vector<std::string> extraFlags;  // --dst / --no-dst
    json extraFields;
    // expected: the zone list entry and tick, and the place found
    int zone;
    bool dst;
    const char* name;
    const char* timeZone;
    const char* lon;
    const char* lat;
  };
  // The expected zone is the list entry (27 for New York, 20 for the three European cities) and
  // dst whether daylight saving was in force; minutes are the place's coordinates rounded, e.g.
  // Vienna's 16.3721 E gives 0.3721 × 60 = 22.3, so 16:22E.
  const Case cases[] = {
      {"New York", 1980, 6, 15, 10, 30, {}, json::object(), 27, true, "New York City", "America/New_York", "74:0W", "40:43N"},
      {"New York, USA", 1980, 1, 15, 10, 30, {}, json::object(), 27, false, "New York City", "America/New_York", "74:0W", "40:43N"},
      {"Madrid, Spain", 1990, 7, 1, 12, 0, {}, json::object(), 20, true, "Madrid", "Europe/Madrid", "3:42W", "40:25N"},
      // local names find the big city (48.1374 N 11.5755 E and 48.2085 N 16.3721 E to the nearest minute)
      {"München", 1990, 7, 1, 12, 0, {}, json::object(), 20, true, "Munich", "Europe/Berlin", "11:35E", "48:8N"},
      {"Wien", 1990, 1, 15, 12, 0, {}, json::object(), 20, false, "Vienna", "Europe/Vienna", "16:22E", "48:13N"},
      // the clocks went back over 01:30: the flag or field chooses
      {"New York", 1980, 10, 26, 1, 30, {"--dst"}, {{"dst", true}}, 27, true, "New York City", "America/New_York", "74:0W", "40:43N"},
      {"New York", 1980, 10, 26, 1, 30, {"--no-dst"}, {{"dst", false}}, 27, false, "New York City", "America/New_York", "74:0W", "40:43N"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.place) + " " + std::to_string(c.year) + "-" + std::to_string(c.month));
    std::vector<std::string> flags = PlaceFlags(c.place, c.year, c.month, c.day, c.hour, c.minute);
    flags.insert(flags.end(), c.extraFlags.begin(), c.extraFlags.end());
    const CliRun byFlags = Cli(flags);
    ASSERT_EQ(byFlags.status, kExitOk) << byFlags.err;
    json record = PlaceRecord(c.place, c.year, c.month, c.day, c.hour, c.minute);
    record.update(c.extraFields);
    // The record as a JSON line must give the same answer as the flags.
    const std::vector<json> byLine = JsonLines(Cli({"chart", "--jsonl"}, Line(record)).out);
    ASSERT_EQ(byLine.size(), 1u);

    // The reference: the same birth with zone, coordinates and tick written out, so the looked-up
    // run must match a chart given by hand.
    std::vector<std::string> written = {"chart", "--json", "--name", "ANN", "--year", std::to_string(c.year),
                                        "--month", std::to_string(c.month), "--day", std::to_string(c.day),
                                        "--hour", std::to_string(c.hour), "--minute", std::to_string(c.minute),
                                        "--zone", std::to_string(c.zone), "--lon", c.lon, "--lat", c.lat};
    if (c.dst) written.push_back("--dst");
    json expected = json::parse(Cli(written).out);
    json fromFlags = json::parse(byFlags.out);
    // Only looked-up answers carry "place"; its name and zone are checked, then it is removed
    // before the rest is compared with the reference.
    const json place = fromFlags["place"];
    EXPECT_EQ(place["name"], c.name);
    EXPECT_EQ(place["time_zone"], c.timeZone);
    fromFlags.erase("place");
    EXPECT_EQ(fromFlags, expected);
    json fromLine = byLine[0];
    // JSON-line answers also carry "line", which the flag form lacks, so it is removed as well.
    EXPECT_EQ(fromLine["place"], place);
    fromLine.erase("place");
    fromLine.erase("line");
    EXPECT_EQ(fromLine, expected);
  }
}

TEST(Places, TimesThatCannotBeSettledAreErrors) {
  struct Case {
    const char* place;
    int year, month, day, hour, minute;
    std::vector<std::string> mentions;
  };
  // The spring skip and the autumn repeat in New York in 1980 must name both flags that settle
  // them; an unknown place is named in quotes. The two date messages differ by a space before "!"
  // and are matched as written.
  const Case cases[] = {
      {"New York", 1980, 4, 27, 2, 30, {"02:30 on 27 April 1980 did not exist in America/New_York", "--dst", "--no-dst"}},
      {"New York", 1980, 10, 26, 1, 30, {"01:30 on 26 October 1980 happened twice in America/New_York", "--dst", "--no-dst"}},
      {"Nowhereville Xq", 2020, 6, 1, 12, 0, {"no place \"Nowhereville Xq\""}},
      // An impossible date is the input window's date message, whatever the zone.
      {"Madrid", 2001, 2, 30, 12, 0, {"Please Enter Correct Date Or Month!"}},
      {"Madrid", 2001, 4, 31, 12, 0, {"Please Enter Correct Date Or Month !"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.place);
    const CliRun run = Cli(PlaceFlags(c.place, c.year, c.month, c.day, c.hour, c.minute));
    // Refused with the failure status and nothing on standard output; the messages go to standard
    // error.
    EXPECT_EQ(run.status, kExitFailed);
    EXPECT_EQ(run.out, "");
    for (const std::string& m : c.mentions) EXPECT_NE(run.err.find(m), std::string::npos) << run.err;

    json record = PlaceRecord(c.place, c.year, c.month, c.day, c.hour, c.minute);
    // An id on the record shows that an error answer still echoes it beside its line number.
    record["id"] = 42;
    const std::vector<json> answers = JsonLines(Cli({"chart", "--jsonl"}, Line(record)).out);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0]["line"], 1);
    EXPECT_EQ(answers[0]["id"], 42);
    const std::string error = answers[0]["error"];
    // Only the first mention is looked for in the line's error.
    EXPECT_NE(error.find(c.mentions[0]), std::string::npos) << error;
  }
}

// Births whose offset the zone list lacks are charted with it exactly: by
// place, by zone id and in records, the same chart as the offset in force
// given by hand. The offsets are Python's zoneinfo's for these births.
TEST(Places, OffsetsOutsideTheListAreChartedExactly) {
  struct Case {
    const char* place;
    const char* zone;
    int year, month, day, hour, minute;
    const char* inForce;  // zoneinfo's utcoffset()
  };
  // Offsets in force that the list lacks: quarter hours in Kathmandu and Chatham, Amsterdam's 1930
  // offset with seconds, and Apia's +14:00.
  const Case cases[] = {
      {"Kathmandu", "Asia/Kathmandu", 1990, 5, 1, 10, 0, "+05:45"},
      {"Waitangi, Chatham", "Pacific/Chatham", 1981, 2, 10, 12, 0, "+13:45"},
      {"Amsterdam", "Europe/Amsterdam", 1930, 7, 15, 12, 0, "+01:19:32"},
      {"Apia", "Pacific/Apia", 2012, 2, 17, 22, 14, "+14:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zone);
    const CliRun byPlace = Cli(PlaceFlags(c.place, c.year, c.month, c.day, c.hour, c.minute));
    ASSERT_EQ(byPlace.status, kExitOk) << byPlace.err;
    json placed = json::parse(byPlace.out);
    ASSERT_EQ(placed["place"]["time_zone"], c.zone);
    // The looked-up coordinates, written by std::to_string with six decimals, are passed back by
    // hand so that only the way of giving the zone differs between the runs.
    const std::string lat = std::to_string(placed["place"]["latitude"].get<double>());
    const std::string lon = std::to_string(placed["place"]["longitude"].get<double>());
    placed.erase("place");
    std::vector<std::string> given = {"chart", "--json", "--name", "ANN", "--year", std::to_string(c.year),
                                      "--month", std::to_string(c.month), "--day", std::to_string(c.day),
                                      "--hour", std::to_string(c.hour), "--minute", std::to_string(c.minute),
                                      "--lat", lat, "--lon", lon};
    // --tz and --utc-offset with the offset in force must each give the chart the place lookup
    // gave, its place object aside.
    std::vector<std::string> byTz = given, byOffset = given;
    byTz.insert(byTz.end(), {"--tz", c.zone});
    byOffset.insert(byOffset.end(), {"--utc-offset", c.inForce});
    const CliRun tz = Cli(byTz), offset = Cli(byOffset);
    ASSERT_EQ(tz.status, kExitOk) << tz.err;
    ASSERT_EQ(offset.status, kExitOk) << offset.err;
    EXPECT_EQ(json::parse(tz.out), placed);
    EXPECT_EQ(json::parse(offset.out), placed);

    json record = PlaceRecord(c.place, c.year, c.month, c.day, c.hour, c.minute);
    const std::vector<json> byLine = JsonLines(Cli({"chart", "--jsonl"}, Line(record)).out);
    ASSERT_EQ(byLine.size(), 1u);
    json line = byLine[0];
    line.erase("place");
    line.erase("line");
    EXPECT_EQ(line, placed);
  }
}

// Each line is tab separated: name, region, country, latitude, longitude, zone id, a number, and
// the name that matched; rfind at 0 checks that the best match is the first line.
TEST(Places, PlacesCommandListsMatchesBestFirst) {
  const CliRun run = Cli({"places", "Madrid"});
  EXPECT_EQ(run.status, kExitOk);
  EXPECT_EQ(run.out.rfind("Madrid\tMadrid\tSpain\t40.4165\t-3.7026\tEurope/Madrid\t3255944\tMadrid\n", 0), 0u) << run.out;
  // The name that matched, when it is not the place's own; countries by the names people use.
  const CliRun munich = Cli({"places", "München"});
  // Found by its local name, Munich's line ends with "München", the name that matched.
  EXPECT_EQ(munich.out.substr(0, munich.out.find('\n')), "Munich\tBavaria\tGermany\t48.1374\t11.5755\tEurope/Berlin\t1260391\tMünchen");
  // Countries written as people write them, such as UK or USA, must still find a place.
  for (const char* query : {"Prague, Czechia", "Seoul, South Korea", "Leeds, UK", "Boston, USA"}) {
    SCOPED_TRACE(query);
    EXPECT_EQ(Cli({"places", query}).status, kExitOk);
  }
  // "UK" is shown under the country's full name.
  EXPECT_NE(Cli({"places", "Leeds, UK"}).out.find("\tUnited Kingdom\t"), std::string::npos);
  EXPECT_EQ(Cli({"places", "Nowhereville Xq"}).status, kExitFailed);
}

// Degrees and minutes are compared as text, rounded to the nearest minute, and `negative` marks
// the second letter's hemisphere.
TEST(Coordinates, AsPeopleWriteThem) {
  struct Case {
    const char* text;
    char positive, negative;
    bool parses;
    const char* degrees;
    const char* minutes;
    bool negativeHemisphere;
  };
  // Worked: 40.7128 gives 0.7128 × 60 = 42.77, so 43; 40°42'46" gives the same 43; 33.9s takes a
  // lower-case letter and gives 54; 10.9999 gives 59.99, which rounds to 60 and carries, so 11:0.
  // Refused: minutes with no letter, a sign with a letter, 60 minutes, decimal degrees with
  // minutes, empty minutes, an exponent, an empty text.
  const Case cases[] = {
      {"40.7128", 'N', 'S', true, "40", "43", false},
      {"40.7128N", 'N', 'S', true, "40", "43", false},
      {"40:43N", 'N', 'S', true, "40", "43", false},
      {"40\xc2\xb0" "43'N", 'N', 'S', true, "40", "43", false},
      {"40 43 N", 'N', 'S', true, "40", "43", false},
      {"40\xc2\xb0" "42'46\"N", 'N', 'S', true, "40", "43", false},
      {"33.9s", 'N', 'S', true, "33", "54", true},
      {"-74.006", 'E', 'W', true, "74", "0", true},
      {"74.006W", 'E', 'W', true, "74", "0", true},
      {"74:0W", 'E', 'W', true, "74", "0", true},
      {"+2.35", 'E', 'W', true, "2", "21", false},
      {"10.9999", 'E', 'W', true, "11", "0", false},  // the minutes carry into the degrees
      {"179.9999W", 'E', 'W', true, "180", "0", true},  // left to the input checks to refuse
      {"40:43", 'N', 'S', false, "", "", false},      // degrees and minutes need the letter
      {"-40N", 'N', 'S', false, "", "", false},
      {"40:60N", 'N', 'S', false, "", "", false},
      {"40.5:10N", 'N', 'S', false, "", "", false},
      {"74:W", 'E', 'W', false, "", "", false},
      {"1e2", 'E', 'W', false, "", "", false},
      {"", 'E', 'W', false, "", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::optional<Angle> a = ParseAngle(c.text, c.positive, c.negative);
    ASSERT_EQ(a.has_value(), c.parses);
    if (!a) continue;
    EXPECT_EQ(a->degrees, c.degrees);
    EXPECT_EQ(a->minutes, c.minutes);
    EXPECT_EQ(a->negative, c.negativeHemisphere);
  }
  // Decimal "lat"/"lon" in a record give the reading of the same minutes.
  json decimal = ExampleRecord();
  for (const char* f : {"lon_deg", "lon_min", "east", "lat_deg", "lat_min", "south"}) decimal.erase(f);
  decimal["lon"] = -74.0041;
  decimal["lat"] = 40.7128;
  json a = JsonLines(Cli({"chart", "--jsonl"}, Line(decimal)).out).at(0);
  json b = JsonLines(Cli({"chart", "--jsonl"}, Line(ExampleRecord())).out).at(0);
  EXPECT_EQ(a, b);
}

TEST(Zones, ByUtcOffsetAndById) {
  struct Case {
    std::vector<std::string> given;  // replaces --zone 27
    std::vector<std::string> same;   // the list entry that must give the same reading
  };
  // An offset or a zone id must read as the list entry it matches; --tz takes daylight saving from
  // the June date itself, so it equals the entry with --dst.
  const Case cases[] = {
      {{"--utc-offset", "-05:00"}, {"--zone", "27"}},
      {{"--utc-offset", "+05:30"}, {"--zone", "34"}},
      {{"--utc-offset", "+0100", "--dst"}, {"--zone", "20", "--dst"}},
      {{"--tz", "Europe/Madrid"}, {"--zone", "20", "--dst"}},
      {{"--tz", "America/New_York"}, {"--zone", "27", "--dst"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given[1]);
    std::vector<std::string> args = ExampleFlags("chart");
    // The example's --zone and its value are dropped so that exactly one zone is given.
    const auto zone = std::find(args.begin(), args.end(), "--zone");
    args.erase(zone, zone + 2);
    std::vector<std::string> given = args, same = args;
    given.insert(given.end(), c.given.begin(), c.given.end());
    same.insert(same.end(), c.same.begin(), c.same.end());
    const CliRun run = Cli(given);
    EXPECT_EQ(run.status, kExitOk) << run.err;
    EXPECT_EQ(run.out, Cli(same).out);
  }
  // --zone 27 stays, so each offset makes two zones and is refused with the usage status; "+05:45"
  // given alone is accepted below.
  for (const char* bad : {"+05:45", "05:00", "+5", "+15:00", "+05:45:60"}) {
    SCOPED_TRACE(bad);
    std::vector<std::string> args = ExampleFlags("chart");
    *(std::find(args.begin(), args.end(), "--zone") + 1) = "27";
    args.insert(args.end(), {"--utc-offset", bad});
    EXPECT_EQ(Cli(args).status, kExitUsage);  // two zones given, or an offset that cannot be read
  }
  std::vector<std::string> kathmandu = ExampleFlags("chart");
  const auto zone = std::find(kathmandu.begin(), kathmandu.end(), "--zone");
  kathmandu.erase(zone, zone + 2);
  kathmandu.insert(kathmandu.end(), {"--utc-offset", "+05:45"});
  const CliRun run = Cli(kathmandu);
  EXPECT_EQ(run.status, kExitOk) << run.err;
  // The text answer shows the offset given, here one the zone list lacks.
  EXPECT_NE(run.out.find("  Zone              UTC+05:45\n"), std::string::npos) << run.out;
}

// Every answer names its input line and echoes the record's id.
TEST(LineMatching, EveryAnswerCarriesLineAndId) {
  // An id of each JSON kind, string, whole and fractional number, boolean and null, must be echoed
  // unchanged.
  const json ids[] = {"a-1", 7, -2.5, true, nullptr};
  std::string input;
  for (const json& id : ids) {
    json record = ExampleRecord();
    record["id"] = id;
    input += Line(record);
  }
  json refused = ExampleRecord();
  refused["id"] = "refused";
  refused["lat_deg"] = 95;
  json missing = ExampleRecord();
  missing["id"] = "missing";
  missing.erase("zone");
  input += "\n" + Line(refused) + Line(missing) + "{\"id\": 1,\n";
  // The report command must match its answers to lines the same way; its reports go to a fresh
  // folder.
  for (const auto& args : {std::vector<std::string>{"chart", "--jsonl"},
                           std::vector<std::string>{"report", "--jsonl", "--dir", FreshFolder("ids").string()}}) {
    SCOPED_TRACE(args[0]);
    const std::vector<json> answers = JsonLines(Cli(args, input).out);
    ASSERT_EQ(answers.size(), 9u);
    // Every line gets one answer, numbered from 1, the empty and broken lines included.
    for (std::size_t i = 0; i < answers.size(); ++i) EXPECT_EQ(answers[i]["line"], i + 1);
    for (std::size_t i = 0; i < 5; ++i) {
      EXPECT_EQ(answers[i]["id"], ids[i]);
      EXPECT_FALSE(answers[i].contains("error"));
    }
    // The empty line's answer holds only its line number and the error.
    EXPECT_EQ(answers[5], json({{"line", 6}, {"error", "empty line"}}));
    EXPECT_EQ(answers[6]["id"], "refused");
    EXPECT_EQ(answers[6]["error"], "Please Enter Value Between 0 And 89 in the Degree of Latitude");
    EXPECT_EQ(answers[7]["id"], "missing");
    // The missing-field message names the line itself as well.
    EXPECT_EQ(answers[7]["error"], "line 8: missing field \"zone\"");
    // The cut-off line starts with an id but is not valid JSON, so no id is echoed.
    EXPECT_FALSE(answers[8].contains("id"));  // not JSON: no id to read
    EXPECT_TRUE(answers[8].contains("error"));
  }
}

}  // namespace
}  // namespace quillora::cli
