// The reading's frame, sign-edge marks, time-span line and Sun-sign note.
#include <gtest/gtest.h>

#include <string>

#include "core/astro/position_label.h"
#include "core/entry/signs.h"
#include "core/reading/reading.h"
#include "core/reading/reading_texts.h"
#include "support/sample_form.h"

namespace quillora {
namespace {

// 20 March 1950, 12:00 GMT, 0 W, 51 30 N: the J2000 Sun stands at 00 Ari 00
// while the date table gives Pisces; the Sun of that date was at 29 19 Pisces.
InputForm Equinox1950() {
  InputForm f = SampleLeedsForm();
  f.month = 3;
  f.day = 20;
  f.year = 1950;
  f.hour = 12;
  f.minute = 0;
  f.lonDeg = "0";
  f.lonMin = "0";
  f.latDeg = "51";
  f.latMin = "30";
  return f;
}

TEST(ReadingFrame, SunOfTheDateAgreesWithTheDateTableIn1950) {
  const Reading classic = *Reading_Driver(Equinox1950()).reading;
  EXPECT_EQ(classic.frame, PositionFrame::J2000);
  EXPECT_EQ(PositionLabel(classic.chart.longitudeDeg[0]), "00 Ari 00");
  EXPECT_EQ(classic.sunSign, 11);
  EXPECT_EQ(classic.bodySign[0], 0);
  EXPECT_EQ(SunSignNoteText(classic),
            "Sun sign Pisces by the date table, but the Sun stood in Aries: the table changes signs on fixed "
            "calendar days, while the Sun's entry into a sign moves by up to a day or two from year to year.");
  // 00 Ari 00 is within the Sun's 0.08 degrees of Pisces.
  EXPECT_EQ(classic.signAcrossEdge[0], 11);
  EXPECT_NE(SignEdgeText(classic, 0).find("between Aries and Pisces"), std::string::npos);

  const Reading ofDate = *Reading_Driver(Equinox1950(), {}, PositionFrame::OfDate).reading;
  EXPECT_EQ(ofDate.frame, PositionFrame::OfDate);
  EXPECT_EQ(PositionLabel(ofDate.chart.longitudeDeg[0]), "29 Pis 19");
  EXPECT_EQ(ofDate.bodySign[0], 11);
  EXPECT_EQ(SunSignNoteText(ofDate), "");
  EXPECT_EQ(ofDate.signAcrossEdge[0], kNoSign);
  EXPECT_EQ(SignEdgeText(ofDate, 0), "");
  // The Moon and the ascendant do not move with the frame.
  EXPECT_EQ(ofDate.chart.longitudeDeg[1], classic.chart.longitudeDeg[1]);
  EXPECT_EQ(ofDate.chart.longitudeDeg[kAscendantIndex], classic.chart.longitudeDeg[kAscendantIndex]);
  EXPECT_EQ(ofDate.ascendantSpan, classic.ascendantSpan);
}

TEST(ReadingFrame, ClassicReadingIsTheSameWithOrWithoutTheFrameArgument) {
  for (int year : {1900, 1937, 1990, 2050}) {
    InputForm f = SampleLeedsForm();
    f.year = year;
    const Reading a = *Reading_Driver(f).reading;
    const Reading b = *Reading_Driver(f, {}, PositionFrame::J2000).reading;
    EXPECT_EQ(a.chart, b.chart);
    EXPECT_EQ(a.bodySign, b.bodySign);
    EXPECT_EQ(a.houses.planetHouse, b.houses.planetHouse);
  }
}

TEST(AscendantSpanText, WordsBothSidesAndTheFourHourLimit) {
  Reading r = *Reading_Driver(SampleLeedsForm()).reading;
  r.bodySign[kAscendantIndex] = 5;  // Virgo
  struct Case {
    AscendantSpan span;
    const char* text;
  };
  const Case cases[] = {
      {{12, 75, 4, 6}, "Ascendant Virgo; Leo if born 13 minutes earlier, Libra if born 76 minutes later"},
      {{0, 239, 4, 6}, "Ascendant Virgo; Leo if born 1 minute earlier, Libra if born 240 minutes later"},
      {{kMaxSpanMinutes, 3, -1, 6},
       "Ascendant Virgo; no other sign within 4 hours earlier, Libra if born 4 minutes later"},
  };
  for (const Case& c : cases) {
    r.ascendantSpan = c.span;
    EXPECT_EQ(AscendantSpanText(r), c.text);
  }
  r.bodySign[kAscendantIndex] = kNoSign;
  EXPECT_EQ(AscendantSpanText(r), "");
}

TEST(AscendantSpan, ReadingHoldsTheEngineSpan) {
  const InputForm f = SampleLeedsForm();
  const Reading r = *Reading_Driver(f).reading;
  EXPECT_EQ(r.ascendantSpan, AscendantSignSpan(EngineInput{r.birth, r.zone}, r.chart.source));
  EXPECT_LE(r.ascendantSpan.earlier + r.ascendantSpan.later, 2 * kMaxSpanMinutes);
  EXPECT_GT(r.ascendantSpan.earlier + r.ascendantSpan.later, 0);
}

}  // namespace
}  // namespace quillora
