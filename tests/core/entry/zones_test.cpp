/*
 * Checks the fixed list of zone rows and the helpers built on it; list offsets count hours west of
 * Greenwich, so Eastern Standard Time is 5.0 and Central European Time -1.0. ZonePositionByText
 * finds a row by its whole text, ListZoneOffset turns a position into a signed hours and minutes
 * pair, and the preferred and nearest lookups go back from east-positive seconds to a row. Exact
 * zones hold offsets that are on no row, as seconds and as "UTC±HH:MM[:SS]" text, and BirthZone
 * gives the exact pair when it has one.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/entry/zones.h"

namespace quillora {
namespace {

TEST(ZoneTable, HasSeventyOneRowsWhoseOffsetMatchesTheListText) {
  ASSERT_EQ(ZoneTable.size(), 71u);
  for (const ZoneRow& row : ZoneTable) {
    SCOPED_TRACE(std::string(row.text));
    // The number at the end of the text, with the odd "2#" spellings.
    std::string tail(row.text.substr(row.text.rfind(',') + 1));
    if (!tail.empty() && tail.back() == '#') tail.pop_back();
    // std::stod skips the space left after the comma in rows such as "Azores Time, AT, 2#".
    const double listed = std::stod(tail);
    // A fraction is kept as minutes: -5.5 is stored as -5 hours and -30 minutes, and -5 + -30 /
    // 60.0 gives back -5.5.
    EXPECT_DOUBLE_EQ(row.SignedZoneHours + row.SignedZoneMinutes / 60.0, listed);
    // Nonzero minutes take the sign of the hours, so -5.5 is never stored as -6 and +30.
    EXPECT_TRUE(row.SignedZoneMinutes == 0 || (row.SignedZoneMinutes > 0) == (row.SignedZoneHours > 0));
  }
  EXPECT_EQ(ZoneTable[kDefaultZonePosition].text, "Greenwich Mean Time,GMT,0.0");
  EXPECT_EQ(ZoneTable[11].text, "Azores Time, AT, 2#");
  EXPECT_EQ(ZoneTable[70].text, "Yukon War Time,YWT,8.0");
}

TEST(ZoneCalculation, StoresTheSignedPairOfTheChosenRow) {
  struct Case {
    std::string_view text;
    int hours, minutes;
  };
  const Case cases[] = {
      {"Eastern Standard Time,EST,5.0", 5, 0},
      {"Central European Time,CET,-1.0", -1, 0},
      {"Indian Time, IST, -5.5", -5, -30},
      {"Australian Central Standard Time,ACST,-9.5", -9, -30},
      {"Newfoundland Standard Time,NST,3.5", 3, 30},
      {"Universal Time, UT, 0#", 0, 0},
      {"Greenwich Mean Time,GMT,0.0", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text));
    const int position = ZonePositionByText(c.text);
    ASSERT_GE(position, 0);
    // The previous pair {7, 7} is passed only to show that a valid position ignores it.
    const ZoneOffset z = ListZoneOffset(position, {7, 7});
    EXPECT_EQ(z.SignedZoneHours, c.hours);
    EXPECT_EQ(z.SignedZoneMinutes, c.minutes);
  }
}

TEST(ZoneCalculation, NoChoiceKeepsThePreviousPair) {
  // Position -1, and 71 (one past the last row), both return the previous pair unchanged.
  EXPECT_EQ(ListZoneOffset(-1, {}), (ZoneOffset{0, 0}));
  EXPECT_EQ(ListZoneOffset(-1, {-5, -30}), (ZoneOffset{-5, -30}));
  EXPECT_EQ(ListZoneOffset(71, {3, 30}), (ZoneOffset{3, 30}));
}

TEST(ZoneCalculation, SameTextRowsStaySeparate) {
  // Two rows read "South Australia Daylight Time" and two abbreviations "NST".
  EXPECT_EQ(ZonePositionByText("South Australia Daylight Time,SAD,-10.5"), 56);
  // The lookup compares the whole row text, so the abbreviation or the rest of the text tells
  // apart rows that share a name.
  EXPECT_EQ(ZonePositionByText("South Australia Daylight Time,SDT,-10.5"), 57);
  EXPECT_EQ(ZonePositionByText("North Sumatra Time,NST,-6.5"), 52);
  EXPECT_EQ(ZonePositionByText("no such zone"), -1);
}

TEST(ZonePreference, EveryListOffsetMapsToAnEntryWithThatOffset) {
  std::set<int> offsets;
  // Rows count west-positive hours, so negating their seconds gives the east-positive seconds the
  // lookups take: EST 5.0 becomes -18000.
  for (const ZoneRow& row : ZoneTable) offsets.insert(-(row.SignedZoneHours * 3600 + row.SignedZoneMinutes * 60));
  // The empty string stands for no zone identifier; with each identifier, every offset on the list
  // must still give a row with exactly that offset.
  for (const char* zone : {"", "Australia/Perth", "Europe/London", "Pacific/Guam", "Asia/Novosibirsk"}) {
    for (int east : offsets) {
      SCOPED_TRACE(std::string(zone) + " " + std::to_string(east));
      const int p = PreferredZonePosition(east, zone);
      ASSERT_GE(p, 0);
      EXPECT_EQ(EastSeconds(ListZoneOffset(p, {})), east);
      // Where the offset is on the list, the nearest row is the preferred row.
      EXPECT_EQ(NearestZonePosition(east, zone), p);
    }
  }
  // +05:45 (20700 s) is on no row, so there is no preferred position.
  EXPECT_EQ(PreferredZonePosition(20700), -1);
}

TEST(ExactZone, OffsetsToTheSecondAndBack) {
  struct Case {
    int east;
    const char* text;
    ZoneOffset west;
    const char* nearest;  // the list entry a 17-line reader falls back on
  };
  const Case cases[] = {
      {20700, "UTC+05:45", {-5, -45, 0}, "Indian Time, IST, -5.5"},  // halfway: the smaller offset
      {1172, "UTC+00:19:32", {0, -19, -32}, "Greenwich Mean Time,GMT,0.0"},
      {-16200, "UTC-04:30", {4, 30, 0}, "Eastern Standard Time,EST,5.0"},
      {-36000 - 1800 - 25, "UTC-10:30:25", {10, 30, 25}, "Hawaiian Standard Time,HST,10.5"},
      {50400, "UTC+14:00", {-14, 0, 0}, "New Zealand Std Summer Time,NZST,-13.0"},
      {-43200 - 1800, "UTC-12:30", {12, 30, 0}, "Int'l Date Line West,IDLW,12.0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The text has a sign, two-digit hours and minutes, and seconds only when they are nonzero:
    // -37825 seconds prints as UTC-10:30:25.
    EXPECT_EQ(FormatUtcOffset(c.east), c.text);
    // FindUtcOffset picks the offset out of a longer label.
    EXPECT_EQ(FindUtcOffset(std::string("local mean time, ") + c.text + " (Somewhere/Else)"), c.east);
    // The west pair negates the east seconds and splits them with one sign for every part: -37825
    // gives {10, 30, 25}.
    EXPECT_EQ(ZoneOffsetFromEastSeconds(c.east), c.west);
    EXPECT_EQ(EastSeconds(c.west), c.east);
    // Beyond the ends of the list, +14:00 falls back on NZST -13.0 and -12:30 on IDLW 12.0.
    EXPECT_EQ(NearestZonePosition(c.east), ZonePositionByText(c.nearest));
    const BirthZone zone{NearestZonePosition(c.east), ExactZone{c.east, c.text}};
    // With an exact zone the birth offset is the exact pair, not the rounded one of the row.
    EXPECT_EQ(zone.offset(), c.west);
  }
  // Refused: one-digit hours, no minutes, hours of 16, minutes or seconds of 60, a third minute
  // digit, and a GMT prefix.
  for (const char* bad : {"", "UTC", "UTC+5:45", "UTC+05", "UTC+16:00", "UTC+05:60", "UTC+05:45:60", "UTC+05:456",
                          "GMT+05:45"})
    EXPECT_FALSE(FindUtcOffset(bad)) << bad;
  // Neither a row nor an exact zone gives a zero offset.
  EXPECT_EQ((BirthZone{-1, std::nullopt}).offset(), ZoneOffset{});
}

}  // namespace
}  // namespace quillora
