#include <gtest/gtest.h>

#include <string>

#include "core/texts/texts.h"
#include "core/entry/signs.h"
#include "core/reading/reading.h"
#include "support/sample_form.h"

namespace quillora {
namespace {

InputForm Form(int month, int day, int hour) {
  InputForm f = SampleLeedsForm();
  f.month = month;
  f.day = day;
  f.year = 1980;
  f.hour = hour;
  return f;
}

const ChartPositions kChart = {"10 Tau 05", "03 Aqu 59", "28 Tau 00", "11 Ari 12", "00 Vir 00", "17 Sag 40",
                               "02 Cap 33", "20 Sco 08", "21 Sag 17", "19 Lib 02", "15 Can 20"};

TEST(ReadingFromPositions, ChartCellsListBodiesOneALineInBodyOrder) {
  const Reading r = ReadingFromPositions(Form(3, 25, 5), {}, kChart);
  const std::pair<std::size_t, const char*> cells[] = {
      {0, "\r\nVenus"},   {1, "\r\nSun\r\nMercury"},     {2, ""},       {3, ""},
      {5, "\r\nMars"},    {6, "\r\nPluto"},              {7, "\r\nUranus"},
      {8, "\r\nJupiter\r\nNeptune"}, {9, "\r\nSaturn"}, {10, "\r\nMoon"}, {11, ""}};
  for (auto [sign, text] : cells) EXPECT_EQ(r.chartCells[sign], text) << "sign " << sign;
  EXPECT_EQ(r.chartCells[3], "");  // the ascendant is never listed
}

TEST(ReadingFromPositions, HeadlineSignsAndKeywords) {
  const Reading r = ReadingFromPositions(Form(3, 25, 5), {}, kChart);
  EXPECT_EQ(r.MoonSign, "Aquarius");
  EXPECT_EQ(r.moonSignPicture, 1);
  EXPECT_EQ(r.AscendantSign, "Cancer");
  EXPECT_EQ(r.BodyKeywords[0], "Determined, Stable, Sensual");
  EXPECT_EQ(r.BodyKeywords[9], "Pleasant, Sociable, Diplomatic");
  EXPECT_EQ(r.BodyKeywords[10], "");
  for (std::size_t b = 0; b < 10; ++b)
    EXPECT_EQ(r.BodyKeywords[b], SignKeywords(*LabelSign(kChart[b]))) << b;
  EXPECT_EQ(r.signs.boxes[1], "/ Sun/ Mercury");
  // House 6 of a 15 Can ascendant runs from 15 Sag to 14 Cap.
  EXPECT_EQ(r.houses.boxes[5], "/ Jupiter/ Saturn/ Neptune");
}

TEST(ReadingFromPositions, LifeThemeAndMidheavenComeFromTheLocalDateAndHour) {
  const Reading r = ReadingFromPositions(Form(3, 25, 5), {}, kChart);
  EXPECT_EQ(r.SunSign, "Aries");
  EXPECT_EQ(r.BirthSlot, "4am-6am");
  EXPECT_EQ(r.LifeThemeKey, "Aries-4am-6am");
  EXPECT_EQ(r.LifeThemeSign, "Aries");
  EXPECT_EQ(r.MidheavenSign, "Capricorn");
  EXPECT_EQ(r.midheavenPicture, 4);
  EXPECT_EQ(r.midheavenText, texts::MidheavenDescription(9));
  EXPECT_TRUE(r.midheavenText.starts_with(
      "Often tagged as perfectionists, Capricorn Midheaven people have an insatiable urge for power, "
      "authority and status."));

  struct Case {
    int month, day, hour;
    const char* key;
    const char* midheaven;
    int picture;
  };
  const Case cases[] = {
      {1, 19, 0, "Capricorn-midnight-2am", "Leo", 6},       // life theme Scorpio
      {1, 20, 23, "Aquarius-10pm-midnight", "Leo", 6},      // life theme Scorpio
      {5, 1, 7, "Taurus-6am-8am", "Pisces", 8},             // life theme Gemini
      {2, 19, 22, "Pisces-10pm-midnight", "Virgo", 12},     // life theme Sagittarius
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    const Reading x = ReadingFromPositions(Form(c.month, c.day, c.hour), {}, kChart);
    EXPECT_EQ(x.LifeThemeKey, c.key);
    EXPECT_EQ(x.MidheavenSign, c.midheaven);
    EXPECT_EQ(x.midheavenPicture, c.picture);
  }
}

TEST(ReadingFromPositions, UnreadableLabelsLeaveTheirFieldsEmpty) {
  ChartPositions chart = kChart;
  chart[1] = "03 aqu 59";
  chart[4] = "";
  chart[10] = "15 Ca";
  const Reading r = ReadingFromPositions(Form(3, 25, 5), {}, chart);
  EXPECT_EQ(r.MoonSign, "");
  EXPECT_EQ(r.moonSignPicture, 0);
  EXPECT_EQ(r.AscendantSign, "");
  EXPECT_EQ(r.BodyKeywords[1], "");
  EXPECT_EQ(r.BodyKeywords[4], "");
  EXPECT_EQ(r.chartCells[5], "");
  EXPECT_EQ(r.chartCells[10], "");
  EXPECT_FALSE(r.houses.placed);
  EXPECT_EQ(r.MidheavenSign, "Capricorn");  // needs no position

  const Reading empty = ReadingFromPositions(Form(3, 25, 5), {}, ChartPositions{});
  for (const std::string& cell : empty.chartCells) EXPECT_EQ(cell, "");
  for (const std::string& box : empty.signs.boxes) EXPECT_EQ(box, "Not Present");
}

TEST(CopyBirthData, CopiesTheFormWithZoneMagnitudes) {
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
  const BirthData b = CopyBirthData(f, ZoneOffset{-5, -30});
  BirthData expected;
  expected.Name = "  Ann Lee ";
  expected.Month = 12;
  expected.Day = 31;
  expected.Year = 1980;
  expected.Hour = 23;
  expected.Minute = 59;
  expected.ZoneHours = 5;
  expected.ZoneMinutes = 30;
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

  f.zonePosition = 4;
  const Reading r = ReadingFromPositions(f, ZoneOffset{-5, -30}, kChart);
  EXPECT_EQ(r.zonePosition, 4);
  EXPECT_EQ(r.zone, (ZoneOffset{-5, -30}));
  EXPECT_EQ(r.birth, expected);
}

}  // namespace
}  // namespace quillora
