/*
 * Runs ReadingFromPositions on one fixed chart of eleven labelled positions and changes only the
 * form's month, day and hour. The chart cells, sign and house boxes, keywords, Moon sign and
 * ascendant come from those positions. The Sun sign, birth slot, life theme and Midheaven follow
 * the local date and hour. A chart marked DateNotInCalendar empties every field that needs a
 * position. The last tests check CopyBirthData against ValidateInput's coordinates, and the
 * heading lines RunReading produces for three forms.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/texts/texts.h"
#include "core/entry/signs.h"
#include "core/reading/reading.h"
#include "core/reading/reading_texts.h"
#include "support/chart_labels.h"
#include "support/sample_form.h"

namespace quillora {
namespace {

// The year is fixed at 1980 and the minute and place come from SampleLeedsForm, so the cases below
// differ only in month, day and hour.
InputForm Form(int month, int day, int hour) {
  InputForm f = SampleLeedsForm();
  f.month = month;
  f.day = day;
  f.year = 1980;
  f.hour = hour;
  return f;
}

// Positions are in body order, Sun through Pluto, with the ascendant last. Each label is degrees,
// a three-letter sign and minutes; for example, "10 Tau 05" puts the Sun in Taurus.
const std::array<std::string_view, 11> kLabels = {"10 Tau 05", "03 Aqu 59", "28 Tau 00", "11 Ari 12",
                                                  "00 Vir 00", "17 Sag 40", "02 Cap 33", "20 Sco 08",
                                                  "21 Sag 17", "19 Lib 02", "15 Can 20"};
// Built once and shared by every test here, so the tests differ only in their forms.
const ChartPositions kChart = ChartOfLabels(kLabels);

TEST(ReadingFromPositions, ChartCellsListBodiesOneALineInBodyOrder) {
  const Reading r = ReadingFromPositions(Form(3, 25, 5), {}, kChart);
  // Each body in a cell is preceded by "\r\n", and bodies in one sign keep body order: Sun (10
  // Tau) before Mercury (28 Tau), and Jupiter before Neptune. Sign 4 holds no body, and sign 3
  // holds only the ascendant.
  const std::pair<int, const char*> cells[] = {
      {0, "\r\nVenus"},   {1, "\r\nSun\r\nMercury"},     {2, ""},       {3, ""},
      {5, "\r\nMars"},    {6, "\r\nPluto"},              {7, "\r\nUranus"},
      {8, "\r\nJupiter\r\nNeptune"}, {9, "\r\nSaturn"}, {10, "\r\nMoon"}, {11, ""}};
  for (auto [sign, text] : cells) EXPECT_EQ(ChartCellText(r, sign), text) << "sign " << sign;
  EXPECT_EQ(ChartCellText(r, 3), "");  // the ascendant is never listed
}

TEST(ReadingFromPositions, HeadlineSignsAndKeywords) {
  const Reading r = ReadingFromPositions(Form(3, 25, 5), {}, kChart);
  // The Moon at 03 Aqu gives Aquarius, and 15 Can 20 gives a Cancer ascendant.
  EXPECT_EQ(SignName(r.moonSign()), "Aquarius");
  EXPECT_EQ(SignPicture(r.moonSign()), 1);
  EXPECT_EQ(SignName(r.ascendantSign()), "Cancer");
  EXPECT_EQ(BodyKeywordsText(r, 0), "Determined, Stable, Sensual");
  EXPECT_EQ(BodyKeywordsText(r, 9), "Pleasant, Sociable, Diplomatic");
  // The label's sign is found by taking the abbreviation's offset in SignAbbreviations and
  // dividing by 3. Each planet's keywords must then be its own sign's keywords.
  for (int b = 0; b < 10; ++b)
    EXPECT_EQ(BodyKeywordsText(r, b),
              SignKeywords(static_cast<int>(SignAbbreviations.find(kLabels[static_cast<std::size_t>(b)].substr(3, 3)) / 3)))
        << b;
  // A sign box writes "/ " before each body's name.
  EXPECT_EQ(SignBoxText(r, 1), "/ Sun/ Mercury");
  // House 6 of a 15 Can ascendant runs from 15 Sag to 14 Cap.
  EXPECT_EQ(HouseBoxText(r, 6), "/ Jupiter/ Saturn/ Neptune");
}

// None of these values depend on kChart. Form(3, 25, 5) gives Aries by the date and the 4am-6am
// slot by hour 5.
TEST(ReadingFromPositions, LifeThemeAndMidheavenComeFromTheLocalDateAndHour) {
  const Reading r = ReadingFromPositions(Form(3, 25, 5), {}, kChart);
  EXPECT_EQ(SignName(r.sunSign), "Aries");
  EXPECT_EQ(BirthSlotText(r), "4am-6am");
  EXPECT_EQ(SignName(r.lifeThemeSign), "Aries");
  EXPECT_EQ(SignName(r.midheavenSign), "Capricorn");
  EXPECT_EQ(SignPicture(r.midheavenSign), 4);
  EXPECT_EQ(MidheavenText(r), texts::MidheavenDescription(9));
  EXPECT_TRUE(MidheavenText(r).starts_with(
      "Often tagged as perfectionists, Capricorn Midheaven people have an insatiable urge for power, "
      "authority and status."));

  struct Case {
    int month, day, hour;
    const char* sun;
    const char* slot;
    const char* lifeTheme;
    const char* midheaven;
    int picture;
  };
  // Slots are two hours wide: hour 0 falls in midnight-2am, 7 in 6am-8am, and 22 or 23 in
  // 10pm-midnight. 19 and 20 January straddle the Capricorn–Aquarius edge, yet both give Scorpio
  // and Leo at those hours.
  const Case cases[] = {
      {1, 19, 0, "Capricorn", "midnight-2am", "Scorpio", "Leo", 6},
      {1, 20, 23, "Aquarius", "10pm-midnight", "Scorpio", "Leo", 6},
      {5, 1, 7, "Taurus", "6am-8am", "Gemini", "Pisces", 8},
      {2, 19, 22, "Pisces", "10pm-midnight", "Sagittarius", "Virgo", 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.sun) + "-" + c.slot);
    const Reading x = ReadingFromPositions(Form(c.month, c.day, c.hour), {}, kChart);
    EXPECT_EQ(SignName(x.sunSign), c.sun);
    EXPECT_EQ(BirthSlotText(x), c.slot);
    EXPECT_EQ(SignName(x.lifeThemeSign), c.lifeTheme);
    EXPECT_EQ(SignName(x.midheavenSign), c.midheaven);
    EXPECT_EQ(SignPicture(x.midheavenSign), c.picture);
  }
}

// With no positions, the Moon sign is kNoSign and its picture 0, the ascendant name is empty, the
// sign boxes read "Not Present" and no houses are placed.
TEST(ReadingFromPositions, ChartNotComputedLeavesItsFieldsEmpty) {
  ChartPositions chart = kChart;
  chart.status = ChartStatus::DateNotInCalendar;
  const Reading r = ReadingFromPositions(Form(3, 25, 5), {}, chart);
  EXPECT_EQ(r.moonSign(), kNoSign);
  EXPECT_EQ(SignPicture(r.moonSign()), 0);
  EXPECT_EQ(SignName(r.ascendantSign()), "");
  for (int b = 0; b < 10; ++b) EXPECT_EQ(BodyKeywordsText(r, b), "") << b;
  for (int sign = 0; sign < 12; ++sign) {
    EXPECT_EQ(ChartCellText(r, sign), "") << sign;
    EXPECT_EQ(SignBoxText(r, sign), "Not Present") << sign;
    EXPECT_EQ(HouseBoxText(r, sign + 1), "") << sign;
  }
  EXPECT_FALSE(r.houses.placed);
  EXPECT_EQ(SignName(r.midheavenSign), "Capricorn");  // needs no position
}

// The name keeps its spaces. City, state and country are trimmed, " 58" reads as 58, and East
// stays false because SampleLeedsForm leaves east unset.
TEST(CopyBirthData, CopiesTheForm) {
  InputForm f = Form(12, 31, 23);
  f.name = "  Ann Lee ";
  f.minute = 59;
  f.city = "  New York ";
  f.state = " NY";
  f.country = "USA  ";
  f.lonDeg = "73";
  f.lonMin = " 58";
  f.latDeg = "40";
  f.latMin = "47";
  f.south = true;
  f.dst = true;
  const ValidationResult checked = ValidateInput(f);
  ASSERT_TRUE(checked.ok);
  const BirthData b = CopyBirthData(f, checked.coordinates);
  BirthData expected;
  expected.Name = "  Ann Lee ";
  expected.Month = 12;
  expected.Day = 31;
  expected.Year = 1980;
  expected.Hour = 23;
  expected.Minute = 59;
  expected.LonDeg = 73;
  expected.LonMin = 58;
  expected.LatDeg = 40;
  expected.LatMin = 47;
  expected.East = false;
  expected.South = true;
  expected.DST = true;
  expected.City = "New York";
  expected.State = "NY";
  expected.Country = "USA";
  EXPECT_EQ(b, expected);

  // With no previous zone, ZoneOfForm takes the list position as chosen. The reading's birth data
  // is the same copy CopyBirthData made.
  f.zonePosition = 4;
  const Reading r = ReadingFromPositions(f, ZoneOfForm(f, {}), kChart);
  EXPECT_EQ(r.zone, (BirthZone{4, std::nullopt}));
  EXPECT_EQ(r.birth, expected);
}

}  // namespace
}  // namespace quillora

namespace quillora {
namespace {

// Universal time is local time less the zone and any daylight hour. 02:05 at IST, labelled -5.5,
// gives 20:35 the day before, and 05:00 GMT with daylight saving gives 04:00. With no place names,
// only the coordinates remain.
TEST(ReadingHeadingLines, SayWhoseReadingWhenAndWhere) {
  struct Case {
    const char* what;
    InputForm form;
    std::vector<std::string> lines;
  };
  InputForm early = DelhiForm();
  early.hour = 2;
  early.minute = 5;
  early.city.clear();
  early.state.clear();
  early.country.clear();
  InputForm summer = SampleLeedsForm();
  summer.dst = true;
  summer.latMin = "8";
  summer.south = true;
  const std::vector<Case> cases = {
      {"Delhi at noon",
       DelhiForm(),
       {"RAVI", "Born 4 February 1962, 12:00 local time (Indian Time, IST, -5.5)",
        "Universal time 4 February 1962, 06:30", "New Delhi, Delhi, India, 77\u00B012' E, 28\u00B036' N"}},
      {"universal time on the day before, no place names",
       early,
       {"RAVI", "Born 4 February 1962, 02:05 local time (Indian Time, IST, -5.5)",
        "Universal time 3 February 1962, 20:35", "77\u00B012' E, 28\u00B036' N"}},
      {"daylight saving taken off, west and south",
       summer,
       {"ANN", "Born 25 March 1990, 05:00 local time (Greenwich Mean Time,GMT,0.0, daylight saving)",
        "Universal time 25 March 1990, 04:00", "Leeds, Yorkshire, England, 1\u00B033' W, 53\u00B008' S"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ReadingOutcome outcome = RunReading(c.form);
    ASSERT_TRUE(outcome.reading.has_value()) << outcome.validation.message;
    EXPECT_EQ(ReadingHeadingLines(*outcome.reading), c.lines);
  }
}

}  // namespace
}  // namespace quillora
