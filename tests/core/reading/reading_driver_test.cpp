#include <gtest/gtest.h>

#include <string>

#include "core/entry/zones.h"
#include "core/astro/position_label.h"
#include "core/astro/time_base.h"
#include "core/reading/reading.h"
#include "core/reading/reading_texts.h"
#include "support/sample_form.h"

namespace quillora {
namespace {

InputForm ValidForm() { return SampleLeedsForm(); }

TEST(RunReading, RefusedFormGivesTheMessageAndNoReading) {
  InputForm f = ValidForm();
  f.name = "";
  const ReadingOutcome out = RunReading(f);
  EXPECT_FALSE(out.validation.ok);
  EXPECT_EQ(out.validation.message, messages::kEnterName);
  EXPECT_FALSE(out.reading.has_value());

  f = ValidForm();
  f.latDeg = "90";
  EXPECT_FALSE(RunReading(f).reading.has_value());
}

TEST(RunReading, CompleteReadingFromTheEngine) {
  const ReadingOutcome out = RunReading(ValidForm());
  ASSERT_TRUE(out.validation.ok);
  ASSERT_TRUE(out.reading.has_value());
  const Reading& r = *out.reading;

  EXPECT_EQ(SignName(r.sunSign), "Aries");
  EXPECT_EQ(BirthSlotText(r), "4am-6am");
  EXPECT_EQ(SignName(r.lifeThemeSign), "Aries");
  EXPECT_EQ(SignName(r.midheavenSign), "Capricorn");

  // Everything after the engine works on its numbers: each body has its
  // sign, and the reading must be the one those numbers give.
  ASSERT_TRUE(r.chart.ok());
  for (std::size_t i = 0; i < r.bodySign.size(); ++i)
    EXPECT_EQ(r.bodySign[i], ToSignPosition(r.chart.longitudeDeg[i]).sign) << i;
  EXPECT_TRUE(r.houses.placed);
  const Reading again = ReadingFromPositions(ValidForm(), r.zone, r.chart);
  EXPECT_EQ(r.bodySign, again.bodySign);
  EXPECT_EQ(r.houses.planetHouse, again.houses.planetHouse);
  EXPECT_EQ(r.signs.SignPlanetCount, again.signs.SignPlanetCount);
}

TEST(RunReading, ZoneComesFromTheListOrStaysWhenNoneIsChosen) {
  InputForm f = ValidForm();
  f.zonePosition = -1;
  const BirthZone previous{34, std::nullopt};
  const ReadingOutcome kept = RunReading(f, previous);
  ASSERT_TRUE(kept.reading.has_value());
  EXPECT_EQ(kept.reading->zone, previous);
  EXPECT_EQ(kept.reading->zone.offset(), (ZoneOffset{-5, -30}));

  for (int position : {0, kDefaultZonePosition, kZoneCount - 1}) {
    SCOPED_TRACE(position);
    f.zonePosition = position;
    const ReadingOutcome out = RunReading(f, previous);
    ASSERT_TRUE(out.reading.has_value());
    const ZoneRow& row = ZoneTable[static_cast<std::size_t>(position)];
    EXPECT_EQ(out.reading->zone.offset(), (ZoneOffset{row.SignedZoneHours, row.SignedZoneMinutes}));
    EXPECT_EQ(out.reading->zone, (BirthZone{position, std::nullopt}));
  }
}

// A zone the list lacks is charted with its exact offset, to the second:
// the same chart as the list entry of that offset would give where there is
// one, and the universal time moved by the seconds of a local mean time.
TEST(RunReading, ExactZonesAreChartedWithTheirOffset) {
  InputForm f = ValidForm();
  f.zonePosition = ZonePositionByText("Indian Time, IST, -5.5");
  const Reading listed = *RunReading(f).reading;
  f.zonePosition = 0;
  f.exactZone = ExactZone{5 * 3600 + 1800, "UTC+05:30"};
  const Reading exact = *RunReading(f).reading;
  EXPECT_EQ(exact.chart, listed.chart);
  EXPECT_EQ(exact.zone, (BirthZone{0, f.exactZone}));

  f.exactZone = ExactZone{5 * 3600 + 1800 + 59, "UTC+05:30:59"};
  const Reading seconds = *RunReading(f).reading;
  const UniversalTime a = UniversalTimeOf({listed.birth, listed.zone.offset()});
  const UniversalTime b = UniversalTimeOf({seconds.birth, seconds.zone.offset()});
  EXPECT_NEAR((a.daysSinceJ2000 - b.daysSinceJ2000) * 86400, 59, 1e-3);
  EXPECT_NEAR((a.hours - b.hours) * 3600, 59, 1e-6);
  EXPECT_NE(seconds.chart.longitudeDeg[1], listed.chart.longitudeDeg[1]);  // the Moon moves half a second of arc a second
}

}  // namespace
}  // namespace quillora
