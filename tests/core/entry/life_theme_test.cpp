/*
 * Checks the sun-sign lookup by month and day, the two-hour birth slots, the life-theme sign built
 * from sun sign and hour, and the midheaven sign nine places on from the life theme. Signs are
 * written out by name and turned into indexes through the Signs table, so the cases read as
 * printed while the code is tested by index. Out-of-range months, hours and sign indexes must give
 * no value rather than a wrapped one.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "core/entry/life_theme.h"
#include "core/entry/signs.h"

namespace quillora {
namespace {

// The index of a sign written out by name, so the tables below read as the
// printed ones do; -1 for a name that is not a sign.
int Sign(std::string_view name) {
  // A linear search of Signs by exact name; a misspelt name gives -1, which the functions under
  // test reject.
  for (int i = 0; i < kSignCount; ++i)
    if (Signs[static_cast<std::size_t>(i)].name == name) return i;
  return -1;
}

TEST(SunSignIndex, BoundaryDays) {
  struct Case {
    int month;
    int day;
    const char* sign;
  };
  // Pairs sit either side of a change of sign, fixing both the last day of one sign and the first
  // of the next: 20 March is still Pisces, 21 March is Aries.
  const Case cases[] = {
      {1, 19, "Capricorn"},   {1, 20, "Aquarius"},  {2, 18, "Aquarius"}, {2, 19, "Pisces"},
      {3, 20, "Pisces"},      {3, 21, "Aries"},     {7, 22, "Leo"},      {8, 22, "Virgo"},
      {12, 20, "Sagittarius"}, {12, 21, "Capricorn"}, {4, 1, "Aries"},   {11, 30, "Sagittarius"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.month) + "/" + std::to_string(c.day));
    const std::optional<int> sign = SunSignIndex(c.month, c.day);
    ASSERT_TRUE(sign.has_value());
    EXPECT_EQ(Signs[static_cast<std::size_t>(*sign)].name, c.sign);
  }
  EXPECT_FALSE(SunSignIndex(0, 1).has_value());
  EXPECT_FALSE(SunSignIndex(13, 1).has_value());
}

TEST(BirthSlot, HoursFallInTwoHourSlots) {
  // Slots start at even hours: 13 shares noon-2pm with 12, and 23 shares the last slot with 22.
  const std::pair<int, const char*> cases[] = {
      {0, "midnight-2am"}, {5, "4am-6am"},   {6, "6am-8am"},   {11, "10am-noon"},
      {12, "noon-2pm"},    {13, "noon-2pm"}, {22, "10pm-midnight"}, {23, "10pm-midnight"}};
  for (auto [hour, slot] : cases) EXPECT_EQ(BirthSlotForHour(hour), slot) << hour;
  EXPECT_EQ(BirthSlotForHour(24), "");
  EXPECT_EQ(BirthSlotForHour(-1), "");
}

// The life-theme table as it is written out, sun sign by birth slot: an
// independent source for the slot shifts the program computes with. Both
// hours of every slot must give the slot's sign.
TEST(LifeThemeSignIndex, MatchesTheWrittenOutGrid) {
  // Column 0 is the sun sign; columns 1 to 12 are the slots from midnight. Each row starts two
  // signs before the sun sign and moves on one sign per slot, so Aries at hour 5 reads column 5 /
  // 2 + 1 = 3, which is Aries again.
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
    for (int hour = 0; hour < 24; ++hour) {
      SCOPED_TRACE(std::string(row[0]) + " at " + std::to_string(hour));
      const std::optional<int> theme = LifeThemeSignIndex(Sign(row[0]), hour);
      ASSERT_TRUE(theme.has_value());
      // hour / 2 + 1 maps both hours of a slot to the same column, so the slot shift and the
      // hour-to-slot division are checked together.
      EXPECT_EQ(*theme, Sign(row[hour / 2 + 1]));
    }
  // 12 and -1 lie outside the sign indexes 0 to 11, 24 and -1 outside the hours.
  EXPECT_FALSE(LifeThemeSignIndex(12, 0).has_value());
  EXPECT_FALSE(LifeThemeSignIndex(-1, 0).has_value());
  EXPECT_FALSE(LifeThemeSignIndex(0, 24).has_value());
  EXPECT_FALSE(LifeThemeSignIndex(0, -1).has_value());
}

TEST(Midheaven, NineSignsOnFromTheLifeTheme) {
  // Nine signs on, wrapping past Pisces: Aries at 0 gives 9, Capricorn; Cancer at 3 gives 3 + 9 =
  // 12, which wraps to 0, Aries.
  const std::pair<const char*, const char*> cases[] = {
      {"Aries", "Capricorn"}, {"Taurus", "Aquarius"}, {"Cancer", "Aries"},
      {"Pisces", "Sagittarius"}, {"Aquarius", "Scorpio"}};
  for (auto [theme, mh] : cases) {
    const auto index = MidheavenSignIndex(Sign(theme));
    ASSERT_TRUE(index) << theme;
    EXPECT_EQ(Signs[static_cast<std::size_t>(*index)].name, mh);
  }
  EXPECT_FALSE(MidheavenSignIndex(-1).has_value());
  EXPECT_FALSE(MidheavenSignIndex(12).has_value());
  // Capricorn, the midheaven for Aries, must carry picture 4.
  EXPECT_EQ(Signs[static_cast<std::size_t>(*MidheavenSignIndex(Sign("Aries")))].picture, 4);
}

TEST(Signs, PicturesNumberTheNamesAlphabetically) {
  // For every pair, names and pictures sort the same way, so pictures follow alphabetical order of
  // the names.
  for (const SignInfo& a : Signs)
    for (const SignInfo& b : Signs)
      EXPECT_EQ(a.name < b.name, a.picture < b.picture) << a.name << " " << b.name;
  // SignAbbreviations holds the three-letter abbreviations back to back in sign order; sign i's
  // starts at 3 * i.
  for (int i = 0; i < 12; ++i) EXPECT_EQ(SignAbbreviations.substr(3 * i, 3), Signs[i].abbreviation);
}

}  // namespace
}  // namespace quillora
