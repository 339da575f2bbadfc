#include <gtest/gtest.h>

#include <string>

#include "core/entry/life_theme.h"
#include "core/entry/signs.h"

namespace quillora {
namespace {

TEST(SunSignByDate, BoundaryDays) {
  struct Case {
    const char* month;
    const char* day;
    const char* sign;
  };
  const Case cases[] = {
      {"January", "19", "Capricorn"}, {"January", "20", "Aquarius"}, {"February", "18", "Aquarius"},
      {"February", "19", "Pisces"},   {"March", "20", "Pisces"},     {"March", "21", "Aries"},
      {"July", "22", "Leo"},          {"August", "22", "Virgo"},     {"December", "20", "Sagittarius"},
      {"December", "21", "Capricorn"}, {"April", "1", "Aries"},      {"November", "30", "Sagittarius"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.month) + " " + c.day);
    EXPECT_EQ(SunSignByDate(c.month, c.day), c.sign);
  }
}

TEST(SunSignByDate, UnknownMonthNameKeepsTheCurrentSign) {
  EXPECT_EQ(SunSignByDate("january", "25", "Leo"), "Leo");  // letter case matters
  EXPECT_EQ(SunSignByDate("Smarch", "1", ""), "");
}

TEST(BirthSlot, HoursFallInTwoHourSlots) {
  const std::pair<int, const char*> cases[] = {
      {0, "midnight-2am"}, {5, "4am-6am"},   {6, "6am-8am"},   {11, "10am-noon"},
      {12, "noon-2pm"},    {13, "noon-2pm"}, {22, "10pm-midnight"}, {23, "10pm-midnight"}};
  for (auto [hour, slot] : cases) EXPECT_EQ(BirthSlotForHour(hour), slot) << hour;
  EXPECT_EQ(BirthSlotForHour(24), "");
  EXPECT_EQ(BirthSlotForHour(-1), "");
}

TEST(LifeThemeLookup, WrittenOutTableCases) {
  const std::pair<const char*, const char*> cases[] = {
      {"Aries-4am-6am", "Aries"},       {"Aries-6am-8am", "Taurus"},
      {"Aries-2am-4am", "Pisces"},      {"Aries-midnight-2am", "Aquarius"},
      {"Leo-10am-noon", "Scorpio"},     {"Pisces-10pm-midnight", "Sagittarius"},
      {"Capricorn-noon-2pm", "Taurus"}, {"Gemini-8pm-10pm", "Aquarius"},
  };
  for (auto [key, sign] : cases) EXPECT_EQ(LifeThemeLookup(key), sign) << key;
}

TEST(LifeThemeLookup, EveryKeyMovesTheSunSignByItsSlotShift) {
  // The 144 keys: each slot moves the sun sign on by a fixed number of signs.
  const std::pair<const char*, int> slots[] = {
      {"4am-6am", 0}, {"6am-8am", 1},  {"8am-10am", 2}, {"10am-noon", 3},
      {"noon-2pm", 4}, {"2pm-4pm", 5}, {"4pm-6pm", 6},  {"6pm-8pm", 7},
      {"8pm-10pm", 8}, {"10pm-midnight", 9}, {"midnight-2am", 10}, {"2am-4am", 11}};
  for (int sun = 0; sun < 12; ++sun)
    for (auto [slot, k] : slots) {
      const std::string key = std::string(Signs[sun].name) + "-" + slot;
      EXPECT_EQ(LifeThemeLookup(key), Signs[(sun + k) % 12].name) << key;
    }
}

// The life-theme table as it is written out, sun sign by birth slot; a
// source independent of the slot shifts above.
TEST(LifeThemeLookup, MatchesTheWrittenOutGrid) {
  const char* slots[] = {"midnight-2am", "2am-4am",  "4am-6am", "6am-8am", "8am-10am", "10am-noon",
                         "noon-2pm",     "2pm-4pm",  "4pm-6pm", "6pm-8pm", "8pm-10pm", "10pm-midnight"};
  const char* grid[12][13] = {
      {"Aries", "Aquarius", "Pisces", "Aries", "Taurus", "Gemini", "Cancer", "Leo", "Virgo", "Libra", "Scorpio", "Sagittarius", "Capricorn"},
      {"Taurus", "Pisces", "Aries", "Taurus", "Gemini", "Cancer", "Leo", "Virgo", "Libra", "Scorpio", "Sagittarius", "Capricorn", "Aquarius"},
      {"Gemini", "Aries", "Taurus", "Gemini", "Cancer", "Leo", "Virgo", "Libra", "Scorpio", "Sagittarius", "Capricorn", "Aquarius", "Pisces"},
      {"Cancer", "Taurus", "Gemini", "Cancer", "Leo", "Virgo", "Libra", "Scorpio", "Sagittarius", "Capricorn", "Aquarius", "Pisces", "Aries"},
      {"Leo", "Gemini", "Cancer", "Leo", "Virgo", "Libra", "Scorpio", "Sagittarius", "Capricorn", "Aquarius", "Pisces", "Aries", "Taurus"},
      {"Virgo", "Cancer", "Leo", "Virgo", "Libra", "Scorpio", "Sagittarius", "Capricorn", "Aquarius", "Pisces", "Aries", "Taurus", "Gemini"},
      {"Libra", "Leo", "Virgo", "Libra", "Scorpio", "Sagittarius", "Capricorn", "Aquarius", "Pisces", "Aries", "Taurus", "Gemini", "Cancer"},
      {"Scorpio", "Virgo", "Libra", "Scorpio", "Sagittarius", "Capricorn", "Aquarius", "Pisces", "Aries", "Taurus", "Gemini", "Cancer", "Leo"},
      {"Sagittarius", "Libra", "Scorpio", "Sagittarius", "Capricorn", "Aquarius", "Pisces", "Aries", "Taurus", "Gemini", "Cancer", "Leo", "Virgo"},
      {"Capricorn", "Scorpio", "Sagittarius", "Capricorn", "Aquarius", "Pisces", "Aries", "Taurus", "Gemini", "Cancer", "Leo", "Virgo", "Libra"},
      {"Aquarius", "Sagittarius", "Capricorn", "Aquarius", "Pisces", "Aries", "Taurus", "Gemini", "Cancer", "Leo", "Virgo", "Libra", "Scorpio"},
      {"Pisces", "Capricorn", "Aquarius", "Pisces", "Aries", "Taurus", "Gemini", "Cancer", "Leo", "Virgo", "Libra", "Scorpio", "Sagittarius"},
  };
  for (const auto& row : grid)
    for (int slot = 0; slot < 12; ++slot) {
      const std::string key = std::string(row[0]) + "-" + slots[slot];
      EXPECT_EQ(LifeThemeLookup(key), row[slot + 1]) << key;
    }
}

TEST(LifeThemeLookup, UnknownKeyKeepsTheCurrentSign) {
  EXPECT_EQ(LifeThemeLookup("-4am-6am", "Leo"), "Leo");
  EXPECT_EQ(LifeThemeLookup("aries-4am-6am", ""), "");
  EXPECT_EQ(LifeThemeLookup("Aries-4am-6amx", "Virgo"), "Virgo");
}

// The reading works on indexes; they must give what the named lookups give
// for every date and hour.
TEST(SignIndexes, AgreeWithTheNamedLookupsEverywhere) {
  const char* months[] = {"January", "February", "March",     "April",   "May",      "June",
                          "July",    "August",   "September", "October", "November", "December"};
  for (int month = 1; month <= 12; ++month) {
    for (int day = 1; day <= 31; ++day) {
      SCOPED_TRACE(std::to_string(month) + "/" + std::to_string(day));
      const std::string sun = SunSignByDate(months[month - 1], std::to_string(day));
      const std::optional<int> sunIndex = SunSignIndex(month, day);
      ASSERT_TRUE(sunIndex.has_value());
      ASSERT_EQ(Signs[static_cast<std::size_t>(*sunIndex)].name, sun);
      for (int hour = 0; hour < 24; ++hour) {
        const std::string theme = LifeThemeLookup(sun + "-" + std::string(BirthSlotForHour(hour)));
        const std::optional<int> themeIndex = LifeThemeSignIndex(*sunIndex, hour);
        ASSERT_TRUE(themeIndex.has_value()) << hour;
        ASSERT_EQ(Signs[static_cast<std::size_t>(*themeIndex)].name, theme) << hour;
        ASSERT_EQ(MidheavenSignIndex(*themeIndex), MidheavenSignIndex(theme)) << hour;
      }
    }
  }
  EXPECT_FALSE(SunSignIndex(0, 1).has_value());
  EXPECT_FALSE(SunSignIndex(13, 1).has_value());
  EXPECT_FALSE(LifeThemeSignIndex(12, 0).has_value());
  EXPECT_FALSE(LifeThemeSignIndex(0, 24).has_value());
  EXPECT_FALSE(MidheavenSignIndex(-1).has_value());
}

TEST(Midheaven, NineSignsOnFromTheLifeTheme) {
  const std::pair<const char*, const char*> cases[] = {
      {"Aries", "Capricorn"}, {"Taurus", "Aquarius"}, {"Cancer", "Aries"},
      {"Pisces", "Sagittarius"}, {"Aquarius", "Scorpio"}};
  for (auto [theme, mh] : cases) {
    const auto index = MidheavenSignIndex(theme);
    ASSERT_TRUE(index) << theme;
    EXPECT_EQ(Signs[*index].name, mh);
  }
  EXPECT_FALSE(MidheavenSignIndex(""));
  EXPECT_EQ(Signs[*MidheavenSignIndex("Aries")].picture, 4);
}

TEST(Signs, PicturesNumberTheNamesAlphabetically) {
  for (const SignInfo& a : Signs)
    for (const SignInfo& b : Signs)
      EXPECT_EQ(a.name < b.name, a.picture < b.picture) << a.name << " " << b.name;
  for (int i = 0; i < 12; ++i) EXPECT_EQ(SignAbbreviations.substr(3 * i, 3), Signs[i].abbreviation);
}

}  // namespace
}  // namespace quillora
