// Where the reading's positions come from, its sign-edge marks, time-span
// line and Sun-sign note.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "core/astro/position_label.h"
#include "core/entry/signs.h"
#include "core/reading/reading.h"
#include "core/reading/reading_texts.h"
#include "support/sample_form.h"

namespace quillora {
namespace {

// 20 March 1950, 12:00 GMT, 0 W, 51 30 N: the J2000 Sun stands at 00 Ari 00
// while the date table gives Pisces; the Sun of that date was at 29 18 Pisces.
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

Reading ReadingOf(const InputForm& form, PositionSource source) {
  return *RunReading(form, {}, source).reading;
}

TEST(SunSign, SkyTakesTheSunsOwnSignAndClassicNamesTheFrameIn1950) {
  const Reading sky = ReadingOf(Equinox1950(), PositionSource::Sky);
  EXPECT_EQ(sky.source(), PositionSource::Sky);
  EXPECT_EQ(PositionsText(sky), kPositionsSky);
  EXPECT_EQ(PositionLabel(sky.chart.longitudeDeg[0]), "29 Pis 18");
  EXPECT_EQ(sky.sunSign, 11);
  EXPECT_EQ(SunSignNoteOf(sky).cause, SunSignCause::None);
  EXPECT_EQ(sky.signAcrossEdge[0], kNoSign);

  const Reading classic = ReadingOf(Equinox1950(), PositionSource::Classic);
  EXPECT_EQ(PositionsText(classic), kPositionsClassic);
  EXPECT_EQ(PositionLabel(classic.chart.longitudeDeg[0]), "00 Ari 00");
  EXPECT_EQ(classic.sunSign, 11);  // the date table
  EXPECT_EQ(classic.bodySign[0], 0);
  EXPECT_EQ(classic.sunSignOfDate, 11);
  // The table and the Sun agree on Pisces; the J2000 frame put it in Aries.
  const SunSignNote note = SunSignNoteOf(classic);
  EXPECT_EQ(note.cause, SunSignCause::Frame);
  EXPECT_EQ(note.tableSign, 11);
  EXPECT_EQ(note.stoodInSign, 11);
  EXPECT_EQ(note.classicSign, 0);
  // The formulas' measured 0.02 degrees and fifty years of precession, 0.70.
  EXPECT_EQ(classic.signAcrossEdge[0], 11);
  const SignEdgeNote edge = SignEdgeNoteOf(classic, 0);
  EXPECT_EQ(edge.cause, SignEdgeCause::NearBoundary);
  EXPECT_EQ(edge.sign, 0);
  EXPECT_EQ(edge.acrossSign, 11);
  EXPECT_EQ(StatedErrorText(edge.errorDeg), "0.72\u00b0");
  // The Moon and the ascendant are of the date in both.
  EXPECT_LT(std::fabs(std::remainder(classic.chart.longitudeDeg[1] - sky.chart.longitudeDeg[1], 360.0)), 0.05);
}

TEST(SunSign, ClassicBlamesTheTableWhereTheTableIsWrong) {
  // 20 March 2016, 12:00 GMT: the equinox was at 04:30, so the Sun stood in
  // Aries while the date table still says Pisces.
  InputForm f = Equinox1950();
  f.year = 2016;
  const Reading classic = ReadingOf(f, PositionSource::Classic);
  EXPECT_EQ(classic.sunSign, 11);
  EXPECT_EQ(classic.bodySign[0], 0);
  const SunSignNote note = SunSignNoteOf(classic);
  EXPECT_EQ(note.cause, SunSignCause::Table);
  EXPECT_EQ(note.tableSign, 11);
  EXPECT_EQ(note.stoodInSign, 0);
  const Reading sky = ReadingOf(f, PositionSource::Sky);
  EXPECT_EQ(sky.sunSign, 0);
  EXPECT_EQ(SunSignNoteOf(sky).cause, SunSignCause::None);
  // The life theme follows the Sun sign.
  EXPECT_NE(sky.lifeThemeSign, classic.lifeThemeSign);
}

TEST(SignEdgeMarks, NoClassicPositionInASignTheSkyDidNotHaveGoesUnmarked) {
  // Births over 1900-2050 at latitudes to 80 degrees: wherever a classic
  // position's sign differs from the sky's, the reading marks it and names
  // the sky's sign; in Sky the marks are rare.
  std::uint32_t x = 77;
  const auto next = [&](std::uint32_t n) {
    x = x * 1664525u + 1013904223u;
    return static_cast<int>((x >> 8) % n);
  };
  int differing = 0, settingAscendants = 0, skyMarks = 0;
  for (int i = 0; i < 600; ++i) {
    InputForm f = SampleLeedsForm();
    f.year = 1900 + next(151);
    f.month = 1 + next(12);
    f.day = 1 + next(28);
    f.hour = next(24);
    f.minute = next(60);
    f.lonDeg = std::to_string(next(180));
    f.east = next(2) == 0;
    f.latDeg = std::to_string(next(81));
    f.south = next(2) == 0;
    const Reading classic = ReadingOf(f, PositionSource::Classic);
    const Reading sky = ReadingOf(f, PositionSource::Sky);
    for (std::size_t body = 0; body <= kAscendantIndex; ++body) {
      skyMarks += sky.signAcrossEdge[body] != kNoSign;
      if (classic.bodySign[body] == sky.bodySign[body]) continue;
      ++differing;
      SCOPED_TRACE(std::to_string(f.year) + "-" + std::to_string(f.month) + "-" + std::to_string(f.day) + " body " +
                   std::to_string(body) + " lat " + f.latDeg);
      EXPECT_EQ(classic.signAcrossEdge[body], sky.bodySign[body]);
      EXPECT_NE(SignEdgeNoteOf(classic, static_cast<int>(body)).cause, SignEdgeCause::None);
    }
    settingAscendants += classic.ascendantIsSetting;
    EXPECT_FALSE(sky.ascendantIsSetting);
  }
  EXPECT_GT(differing, 50);
  EXPECT_GT(settingAscendants, 5);
  EXPECT_LT(skyMarks, 3);
}

TEST(StatedErrorText, DegreesOrSecondsOfArc) {
  const struct {
    double deg;
    const char* text;
  } cases[] = {{0.78, "0.78\u00b0"}, {1.4753, "1.48\u00b0"}, {0.01, "0.01\u00b0"}, {0.003, "11\u2033"}, {0.0003, "2\u2033"}};
  for (const auto& c : cases) EXPECT_EQ(StatedErrorText(c.deg), c.text) << c.deg;
}

TEST(ReadingDriver, ClassicReadingIsTheClassicChart) {
  for (int year : {1900, 1937, 1990, 2050}) {
    InputForm f = SampleLeedsForm();
    f.year = year;
    const Reading r = ReadingOf(f, PositionSource::Classic);
    EXPECT_EQ(r.chart, ComputeClassicChart(EngineInput{r.birth, r.zone.offset()}));
    EXPECT_EQ(ReadingOf(f, kDefaultPositionSource).source(), PositionSource::Sky);
  }
}

TEST(AscendantSpan, ReadingHoldsTheEngineSpan) {
  const InputForm f = SampleLeedsForm();
  const Reading r = *RunReading(f).reading;
  EXPECT_EQ(r.ascendantSpan, AscendantSignSpan(EngineInput{r.birth, r.zone.offset()}, r.chart.source));
  EXPECT_LE(r.ascendantSpan.earlier + r.ascendantSpan.later, 2 * kMaxSpanMinutes);
  EXPECT_GT(r.ascendantSpan.earlier + r.ascendantSpan.later, 0);
}

}  // namespace
}  // namespace quillora
