#include <gtest/gtest.h>

#include <string>

#include "core/entry/zones.h"
#include "core/reading/reading.h"
#include "support/sample_form.h"

namespace quillora {
namespace {

InputForm ValidForm() { return SampleLeedsForm(); }

TEST(Reading_Driver, RefusedFormGivesTheMessageAndNoReading) {
  InputForm f = ValidForm();
  f.name = "";
  const ReadingOutcome out = Reading_Driver(f);
  EXPECT_FALSE(out.validation.ok);
  EXPECT_EQ(out.validation.message, messages::kEnterName);
  EXPECT_FALSE(out.reading.has_value());

  f = ValidForm();
  f.latDeg = "90";
  EXPECT_FALSE(Reading_Driver(f).reading.has_value());
}

TEST(Reading_Driver, CompleteReadingFromTheEngine) {
  const ReadingOutcome out = Reading_Driver(ValidForm());
  ASSERT_TRUE(out.validation.ok);
  ASSERT_TRUE(out.reading.has_value());
  const Reading& r = *out.reading;

  EXPECT_EQ(r.SunSign, "Aries");
  EXPECT_EQ(r.LifeThemeKey, "Aries-4am-6am");
  EXPECT_EQ(r.LifeThemeSign, "Aries");
  EXPECT_EQ(r.MidheavenSign, "Capricorn");
  EXPECT_EQ(r.midheavenPicture, 4);

  // Everything after the engine reads its labels: each must be placeable,
  // and the reading must be the one those labels give.
  for (const std::string& label : r.positions) EXPECT_TRUE(DegreeNumber(label).has_value()) << label;
  EXPECT_TRUE(r.houses.placed);
  EXPECT_FALSE(r.MoonSign.empty());
  EXPECT_FALSE(r.AscendantSign.empty());
  const Reading again = ReadingFromPositions(ValidForm(), r.zone, r.positions);
  EXPECT_EQ(r.chartCells, again.chartCells);
  EXPECT_EQ(r.BodyKeywords, again.BodyKeywords);
  EXPECT_EQ(r.houses.boxes, again.houses.boxes);
  EXPECT_EQ(r.signs.boxes, again.signs.boxes);
}

TEST(Reading_Driver, ZoneComesFromTheListOrStaysWhenNoneIsChosen) {
  InputForm f = ValidForm();
  f.zonePosition = -1;
  const ReadingOutcome kept = Reading_Driver(f, ZoneOffset{-5, -30});
  ASSERT_TRUE(kept.reading.has_value());
  EXPECT_EQ(kept.reading->zone, (ZoneOffset{-5, -30}));
  EXPECT_EQ(kept.reading->birth.ZoneHours, 5);
  EXPECT_EQ(kept.reading->birth.ZoneMinutes, 30);
  EXPECT_EQ(kept.reading->zonePosition, -1);

  for (int position : {0, kDefaultZonePosition, kZoneCount - 1}) {
    SCOPED_TRACE(position);
    f.zonePosition = position;
    const ReadingOutcome out = Reading_Driver(f, ZoneOffset{-5, -30});
    ASSERT_TRUE(out.reading.has_value());
    const ZoneRow& row = ZoneTable[static_cast<std::size_t>(position)];
    EXPECT_EQ(out.reading->zone, (ZoneOffset{row.SignedZoneHours, row.SignedZoneMinutes}));
    EXPECT_EQ(out.reading->zonePosition, position);
  }
}

}  // namespace
}  // namespace quillora
