/*
 * Tests the conversion of decimal degrees into whole degree and minute boxes, and FillPlace, which
 * copies a found Place into an InputForm. The form is first filled with unrelated values, so the
 * test can show that FillPlace changes only the place boxes.
 */
#include "core/places/place_fill.h"

#include <gtest/gtest.h>

namespace quillora::places {
namespace {

TEST(ToDegreesMinutes, RoundsToTheNearestMinuteWithCarry) {
  const struct {
    double value;
    int max;
    DegreesMinutes expected;
  } cases[] = {
      {40.4165, 89, {40, 25, false}},    // 24.99' rounds up
      {-3.7026, 179, {3, 42, true}},
      {51.9999, 89, {52, 0, false}},     // 59.994' carries into the degrees
      {-0.0083, 179, {0, 0, true}},      // 0.498': rounds down, still west
      {12.5083, 89, {12, 30, false}},    // 30.498'
      {12.5084, 89, {12, 31, false}},    // 30.504'
      {179.9999, 179, {179, 59, false}}, // would be 180°00', which the window refuses
      {-179.995, 179, {179, 59, true}},
      {0.0, 179, {0, 0, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    // The sign goes to the negative flag and the size is rounded to whole minutes; 60 rounded
    // minutes carry into the degrees, and a result past max degrees is held at max°59'.
    const DegreesMinutes dm = ToDegreesMinutes(c.value, c.max);
    EXPECT_EQ(dm.degrees, c.expected.degrees);
    EXPECT_EQ(dm.minutes, c.expected.minutes);
    EXPECT_EQ(dm.negative, c.expected.negative);
  }
}

TEST(FillPlace, FillsThePlaceBoxesAndLeavesTheRest) {
  InputForm form;
  form.name = "ANA";
  form.year = 1980;
  form.zonePosition = 3;
  form.dst = true;
  form.city = "old";
  Place sydney;
  sydney.name = "Sydney";
  sydney.region = "New South Wales";
  sydney.countryCode = "AU";
  sydney.latitude = -33.86785;
  sydney.longitude = 151.20732;
  // The caller passes the country name; it is not looked up from countryCode.
  FillPlace(form, sydney, "Australia");
  EXPECT_EQ(form.city, "Sydney");
  EXPECT_EQ(form.state, "New South Wales");
  EXPECT_EQ(form.country, "Australia");
  // -33.86785: 0.86785 × 60 = 52.07 minutes, which rounds to 52, and the minus sign becomes the
  // south flag.
  EXPECT_EQ(form.latDeg, "33");
  EXPECT_EQ(form.latMin, "52");
  EXPECT_TRUE(form.south);
  // 151.20732: 0.20732 × 60 = 12.44 minutes, which rounds to 12.
  EXPECT_EQ(form.lonDeg, "151");
  EXPECT_EQ(form.lonMin, "12");
  EXPECT_TRUE(form.east);
  EXPECT_EQ(form.name, "ANA");
  EXPECT_EQ(form.zonePosition, 3);
  EXPECT_TRUE(form.dst);
  // The filled boxes must pass the form's own validation.
  EXPECT_TRUE(ValidateInput(form).ok);
}

}  // namespace
}  // namespace quillora::places
