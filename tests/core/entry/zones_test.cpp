#include <gtest/gtest.h>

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
    const double listed = std::stod(tail);
    EXPECT_DOUBLE_EQ(row.SignedZoneHours + row.SignedZoneMinutes / 60.0, listed);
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
    const ZoneOffset z = Zone_Calculation(position, {7, 7});
    EXPECT_EQ(z.SignedZoneHours, c.hours);
    EXPECT_EQ(z.SignedZoneMinutes, c.minutes);
  }
}

TEST(ZoneCalculation, NoChoiceKeepsThePreviousPair) {
  EXPECT_EQ(Zone_Calculation(-1, {}), (ZoneOffset{0, 0}));
  EXPECT_EQ(Zone_Calculation(-1, {-5, -30}), (ZoneOffset{-5, -30}));
  EXPECT_EQ(Zone_Calculation(71, {3, 30}), (ZoneOffset{3, 30}));
}

TEST(ZoneCalculation, SameTextRowsStaySeparate) {
  // Two rows read "South Australia Daylight Time" and two abbreviations "NST".
  EXPECT_EQ(ZonePositionByText("South Australia Daylight Time,SAD,-10.5"), 56);
  EXPECT_EQ(ZonePositionByText("South Australia Daylight Time,SDT,-10.5"), 57);
  EXPECT_EQ(ZonePositionByText("North Sumatra Time,NST,-6.5"), 52);
  EXPECT_EQ(ZonePositionByText("no such zone"), -1);
}

}  // namespace
}  // namespace quillora
