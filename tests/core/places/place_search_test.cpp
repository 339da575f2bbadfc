#include "core/places/place_search.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillora::places {
namespace {

TEST(FoldForSearch, FoldsCaseDiacriticsLigaturesAndPunctuation) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"Zürich", "zurich"},
      {"São Paulo", "sao paulo"},
      {"ZÜRICH", "zurich"},
      {"Straße", "strasse"},
      {"Tromsø", "tromso"},
      {"Æbeltoft", "aebeltoft"},
      {"Łódź", "lodz"},
      {"Hà Nội", "ha noi"},
      {"Cluj-Napoca", "cluj napoca"},
      {"L'Aquila", "laquila"},
      {"  Saint-Étienne  ", "saint etienne"},
      {"Reykjavík", "reykjavik"},
      {"Þórshöfn", "thorshofn"},
      {"Москва", "москва"},
      {"Zu\xCC\x88rich", "zurich"},  // decomposed input: u + combining diaeresis
      {"bad\xFF" "byte", "bad byte"},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(FoldForSearch(c.in), c.out);
  }
}

// A small table in the generated format: the same name in several regions
// and countries, a zone carried over from the line before, other names, and
// bad lines. Springfield IL and MA have the same population: the region's
// seat goes first.
constexpr const char* kFixture =
    "# test table\n"
    "\tZ\tAmerica/Chicago\tAmerica/New_York\tEurope/Berlin\tEurope/Paris\tEurope/Vienna\n"
    "\tR\tUS\tIllinois\tIL\n"
    "Springfield\t397990\t-896440\t120000a\t0\n"
    "Springdale\t400000\t-890000\t2000\n"
    "\tR\tUS\tMassachusetts\tMA\n"
    "Springfield\t421015\t-725898\t120000\t1\n"
    "\tR\tUS\tOhio\tOH\n"
    "Springfield\t399242\t-838088\t60000b\t1\n"
    "Springfield Heights\t399000\t-838000\t500\n"
    "\tR\tFR\tÎle-de-France\n"
    "Paris\t488534\t23488\t2138551c\t3\n"
    "\tA\tLutetia\tParigi\n"
    "Parisot\t480000\t20000\t600\n"
    "no coordinates\tx\ty\t1\n"
    "\tA\tOther names of a line that was skipped\n"
    "Bad Zone\t1\t1\t1\t99\n"
    "Bad Size\t1\t1\tc\n"
    "\tR\tUS\tTexas\tTX\n"
    "\tA\tOther names without a place\n"
    "Paris\t336609\t-955555\t24782b\t0\n"
    "Parisville\t330000\t-950000\t900000\n"
    "\tR\tDE\tBavaria\tBY\n"
    "Munich\t481374\t115755\t1260391a\t2\n"
    "\tA\tMonaco di Baviera\tMünchen\tMunich ed Baviera\n"
    "\tR\tAT\tLower Austria\n"
    "Münchendorf\t480333\t163833\t2992b\t4\n"
    // Made up, to weigh an exact other name against a larger place.
    "\tR\tUS\tNew York\tNY\n"
    "New York City\t407143\t-740060\t8804190\t1\n"
    "\tA\tNew York\n"
    "New Yorkshire\t407000\t-740000\t9000000\n"
    "\tR\tIT\tLazio\n"
    "Parigi\t420000\t120000\t800000\t2\n"
    "Lutetia\t420000\t120000\t1000\n";

CountryNames TestCountries() {
  CountryNames names;
  names.Add("FR", "France");
  names.Add("US", "United States");
  names.Add("GB", "Britain (UK)");
  names.Add("GB", "United Kingdom");
  return names;
}

TEST(PlaceIndex, ReadsTheGeneratedFormatAndSkipsBadLines) {
  PlaceIndex index(kFixture);
  EXPECT_EQ(index.size(), 15u);
  EXPECT_EQ(index.skippedLines(), 5u);
  const Place& springdale = index.at(1);
  EXPECT_EQ(springdale.name, "Springdale");
  EXPECT_EQ(springdale.zoneId, "America/Chicago");  // carried over
  EXPECT_EQ(springdale.regionCode, "IL");
  EXPECT_DOUBLE_EQ(springdale.latitude, 40.0);
  EXPECT_DOUBLE_EQ(springdale.longitude, -89.0);
  EXPECT_EQ(springdale.population, 2000u);
  EXPECT_EQ(springdale.seat, Place::Seat::None);
  EXPECT_TRUE(index.otherNames(1).empty());
  const Place& paris = index.at(5);
  EXPECT_EQ(paris.region, "Île-de-France");
  EXPECT_EQ(paris.regionCode, "");
  EXPECT_EQ(paris.population, 2138551u);
  EXPECT_EQ(paris.seat, Place::Seat::Country);
  EXPECT_EQ(paris.rank, 12);  // twice the decimal logarithm
  ASSERT_EQ(index.otherNames(5).size(), 2u);
  EXPECT_EQ(index.otherNames(5)[1], "Parigi");
  EXPECT_TRUE(index.otherNames(6).empty());  // Parisot: the skipped line's names are not its own
  EXPECT_EQ(index.at(0).seat, Place::Seat::Region);
  EXPECT_EQ(index.at(3).seat, Place::Seat::District);
  EXPECT_EQ(index.at(4).rank, 5);
}

// Name/region code, with the other name that matched in parentheses.
std::string Describe(const std::vector<PlaceMatch>& hits) {
  std::string s;
  for (const PlaceMatch& m : hits) {
    const Place* p = m.place;
    s += std::string(p->name);
    if (!m.otherName.empty()) s += "(" + std::string(m.otherName) + ")";
    s += "/" + std::string(p->regionCode.empty() ? p->countryCode : p->regionCode) + " ";
  }
  return s;
}

TEST(PlaceIndex, NarrowsAndRanks) {
  PlaceIndex index(kFixture);
  const CountryNames countries = TestCountries();
  const struct {
    PlaceQuery query;
    const char* expected;
  } cases[] = {
      // exact names first, the more populous place first among them, the
      // region's seat on a tie, then prefixes
      {{"springfield", "", ""}, "Springfield/IL Springfield/MA Springfield/OH Springfield Heights/OH "},
      {{"SPRING", "", ""}, "Springfield/IL Springfield/MA Springfield/OH Springdale/IL Springfield Heights/OH "},
      {{"springfield", "mass", ""}, "Springfield/MA "},
      {{"springfield", "oh", ""}, "Springfield/OH Springfield Heights/OH "},
      {{"springfield", "ohio", "united"}, "Springfield/OH Springfield Heights/OH "},
      {{"paris", "", ""}, "Paris/FR Paris/TX Parisville/TX Parisot/FR "},
      {{"paris", "", "fr"}, "Paris/FR Parisot/FR "},
      {{"paris", "", "states"}, "Paris/TX Parisville/TX "},
      {{"paris", "france", ""}, "Paris/FR Parisot/FR "},  // a word of the region name
      {{"paris", "", "uk"}, ""},
      {{"", "Illinois", "US"}, ""},
      {{"springfield", "", "Germany"}, ""},
      // other names: matched like the place's own, shown when they matched
      {{"München", "", ""}, "Munich(München)/BY Münchendorf/AT "},  // exact before prefix
      {{"munch", "", ""}, "Munich(München)/BY Münchendorf/AT "},    // the larger place
      {{"monaco", "", ""}, "Munich(Monaco di Baviera)/BY "},
      {{"munich", "", ""}, "Munich/BY "},  // own name first, and each place once
      {{"lutetia", "", "states"}, ""},
      // exact either way: another name weighs a third of the population
      {{"parigi", "", ""}, "Parigi/IT Paris(Parigi)/FR "},
      {{"lutetia", "", ""}, "Paris(Lutetia)/FR Lutetia/IT "},
      {{"other names", "", ""}, ""},  // those of skipped lines belong to no place
      // exact by another name, shown by its own as that matches too
      {{"new york", "", ""}, "New York City/NY New Yorkshire/NY "},
      {{"new yor", "", ""}, "New Yorkshire/NY New York City/NY "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.query.city + " | " + c.query.region + " | " + c.query.country);
    EXPECT_EQ(Describe(index.SearchMatches(c.query, 50, countries)), c.expected);
    // The plain search gives the same places.
    std::vector<const Place*> places;
    for (const PlaceMatch& m : index.SearchMatches(c.query, 50, countries)) places.push_back(m.place);
    EXPECT_EQ(index.Search(c.query, 50, countries), places);
  }
  EXPECT_EQ(index.Search({"spring", "", ""}, 2, countries).size(), 2u);
}

TEST(CountryNames, MatchesCodeNameAndWords) {
  const CountryNames countries = TestCountries();
  EXPECT_EQ(countries.Name("GB"), "Britain (UK)");
  EXPECT_EQ(countries.Name("XX"), "XX");
  const struct {
    const char* code;
    const char* text;
    bool match;
  } cases[] = {
      {"GB", "gb", true},      {"GB", "uk", true},   {"GB", "united kingdom", true},
      {"GB", "brit", true},    {"US", "united", true}, {"US", "kingdom", false},
      {"FR", "f", true},       {"FR", "fra", true},  {"FR", "rance", false},
      {"XX", "xx", true},      {"XX", "x", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.code) + " " + c.text);
    EXPECT_EQ(countries.Matches(c.code, c.text), c.match);
  }
}

// The one country list: the common English name shown, and the names and
// codes people type, tzdata's among them.
TEST(CountryNames, TheProgramsListNamesCountriesAsPeopleDo) {
  const CountryNames& countries = Countries();
  const struct {
    const char* code;
    const char* shown;
    std::vector<const char*> typed;
  } cases[] = {
      {"GB", "United Kingdom", {"uk", "united kingdom", "great britain", "britain uk", "england", "gb"}},
      {"US", "United States", {"usa", "u s a", "united states of america", "america", "us"}},
      {"KR", "South Korea", {"south korea", "korea south", "republic of korea", "kr"}},
      {"CZ", "Czechia", {"czechia", "czech republic", "cz"}},
      {"RU", "Russia", {"russia", "russian federation"}},
      {"CI", "Ivory Coast", {"cote divoire", "ivory coast"}},
      {"NL", "Netherlands", {"holland", "the netherlands"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(countries.Name(c.code), c.shown);
    for (const char* typed : c.typed) EXPECT_TRUE(countries.Matches(c.code, typed)) << typed;
  }
  EXPECT_FALSE(countries.Matches("KR", "north korea"));
  EXPECT_FALSE(countries.Matches("AT", "australia"));
}

// The table compiled into the program.
TEST(BuiltinPlaces, WellKnownPlacesComeFirst) {
  const PlaceIndex& index = PlaceIndex::Builtin();
  EXPECT_GT(index.size(), 190000u);
  EXPECT_EQ(index.skippedLines(), 0u);
  const struct {
    PlaceQuery query;
    const char* name;
    const char* country;
    const char* region;
    const char* zone;
  } cases[] = {
      {{"paris", "", ""}, "Paris", "FR", "Île-de-France", "Europe/Paris"},
      {{"london", "", ""}, "London", "GB", "England", "Europe/London"},
      {{"zurich", "", ""}, "Zürich", "CH", "Zurich", "Europe/Zurich"},
      {{"sao paulo", "", ""}, "São Paulo", "BR", "São Paulo", "America/Sao_Paulo"},
      {{"MADRID", "", ""}, "Madrid", "ES", "Madrid", "Europe/Madrid"},
      {{"new york", "", ""}, "New York City", "US", "New York", "America/New_York"},
      {{"kathmandu", "", ""}, "Kathmandu", "NP", "Bagmati Province", "Asia/Kathmandu"},
      {{"springfield", "illinois", ""}, "Springfield", "US", "Illinois", "America/Chicago"},
      {{"springfield", "MA", ""}, "Springfield", "US", "Massachusetts", "America/New_York"},
      {{"london", "ontario", ""}, "London", "CA", "Ontario", "America/Toronto"},
      {{"paris", "", "united states"}, "Paris", "US", "", ""},
      {{"cambridge", "", ""}, "Cambridge", "GB", "England", "Europe/London"},
      {{"springfield", "", ""}, "Springfield", "US", "", ""},
      // the English name of a big city before a small place of that name
      {{"geneva", "", ""}, "Genève", "CH", "Geneva", "Europe/Zurich"},
      {{"bruges", "", ""}, "Brugge", "BE", "Flanders", "Europe/Brussels"},
      {{"zaragoza", "", ""}, "Zaragoza", "ES", "Aragon", "Europe/Madrid"},
      {{"rome", "", ""}, "Rome", "IT", "Lazio", "Europe/Rome"},
      // other scripts, folded as typed
      {{"Москва", "", ""}, "Moscow", "RU", "", "Europe/Moscow"},
      {{"москва", "", ""}, "Moscow", "RU", "", "Europe/Moscow"},
      {{"Київ", "", ""}, "Kyiv", "UA", "", "Europe/Kyiv"},
      {{"Αθήνα", "", ""}, "Athens", "GR", "", "Europe/Athens"},
      {{"ΑΘΗΝΑ", "", ""}, "Athens", "GR", "", "Europe/Athens"},
      {{"東京", "", ""}, "Tokyo", "JP", "", "Asia/Tokyo"},
      // regions of the dump's own time: Vietnam's were read with today's codes
      {{"hanoi", "", ""}, "Hanoi", "VN", "Hanoi", "Asia/Bangkok"},
      {{"ho chi minh city", "", ""}, "Ho Chi Minh City", "VN", "Ho Chi Minh", "Asia/Ho_Chi_Minh"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.query.city + " | " + c.query.region + " | " + c.query.country);
    auto hits = index.Search(c.query, 10);
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits[0]->name, c.name);
    EXPECT_EQ(hits[0]->countryCode, c.country);
    if (*c.region) {
      EXPECT_EQ(hits[0]->region, c.region);
    }
    if (*c.zone) {
      EXPECT_EQ(hits[0]->zoneId, c.zone);
    }
  }
}

// Typed as people there write them: the big city comes first, found by its
// local name, even where smaller places begin with the same letters
// (Münchendorf, Wiener Neustadt, Kölleda).
TEST(BuiltinPlaces, LocalNamesFindTheBigCity) {
  const PlaceIndex& index = PlaceIndex::Builtin();
  const struct {
    const char* typed;
    const char* country;
    const char* zone;
  } cases[] = {
      {"München", "DE", "Europe/Berlin"},      {"Wien", "AT", "Europe/Vienna"},
      {"Praha", "CZ", "Europe/Prague"},        {"Lisboa", "PT", "Europe/Lisbon"},
      {"Milano", "IT", "Europe/Rome"},         {"Warszawa", "PL", "Europe/Warsaw"},
      {"Napoli", "IT", "Europe/Rome"},         {"Genève", "CH", "Europe/Zurich"},
      {"Bruxelles", "BE", "Europe/Brussels"},  {"København", "DK", "Europe/Copenhagen"},
      {"Göteborg", "SE", "Europe/Stockholm"},  {"Köln", "DE", "Europe/Berlin"},
      {"Den Haag", "NL", "Europe/Amsterdam"},  {"muenchen", "DE", "Europe/Berlin"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    auto hits = index.SearchMatches({c.typed, "", ""}, 10);
    ASSERT_FALSE(hits.empty());
    const Place& first = *hits[0].place;
    EXPECT_EQ(first.countryCode, c.country);
    EXPECT_EQ(first.zoneId, c.zone);
    EXPECT_GT(first.population, 180000u) << first.name;
    // Shown as the name typed, or as the place's own name when that is it.
    const std::string_view shown = hits[0].otherName.empty() ? first.name : hits[0].otherName;
    EXPECT_EQ(FoldForSearch(shown), FoldForSearch(c.typed));
  }
  auto munich = index.SearchMatches({"München", "", ""}, 1);
  ASSERT_EQ(munich.size(), 1u);
  EXPECT_EQ(munich[0].place->name, "Munich");
  EXPECT_EQ(munich[0].otherName, "München");
}

// Speed is measured by bench_places; tests assert no timings.
TEST(BuiltinPlaces, WidestSearchesFindPlaces) {
  const PlaceIndex& index = PlaceIndex::Builtin();
  // The widest searches: one letter, with and without narrowing.
  const PlaceQuery queries[] = {{"s", "", ""}, {"b", "", "germany"}, {"san", "", ""}, {"springfield", "il", ""}};
  for (const auto& q : queries) {
    SCOPED_TRACE(q.city);
    EXPECT_FALSE(index.Search(q, 50).empty());
  }
}

}  // namespace
}  // namespace quillora::places
