/*
 * Tests how the ten planets are placed into twelve 30-degree houses counted from the ascendant's
 * whole ecliptic degree, and the house box texts drawn from that placing. Positions are written as
 * labels such as "15 Can 20" (degree, sign, minutes) and reduced to whole degrees from 0 to 359,
 * with the minutes dropped. ReadingOf builds a full Reading from ten planet labels and an
 * ascendant through a sample form.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/astro/position_label.h"
#include "core/reading/reading.h"
#include "core/reading/reading_texts.h"
#include "support/chart_labels.h"
#include "support/sample_form.h"

namespace quillora {
namespace {

// The sign's start plus the degree, with the minutes dropped: "15 Can 20" is Cancer's 90 plus 15,
// so 105.
int Degree(std::string_view label) { return ToSignPosition(LongitudeOfLabel(label)).eclipticDegree(); }

PlanetDegrees AllAt(std::string_view label) {
  PlanetDegrees p;
  // Every planet sits at the same degree, so each case checks that all ten land in one house.
  p.fill(Degree(label));
  return p;
}

Reading ReadingOf(const std::array<std::string_view, 10>& planets, std::string_view ascendant) {
  std::array<std::string_view, 11> all{};
  for (std::size_t i = 0; i < planets.size(); ++i) all[i] = planets[i];
  // The ascendant goes in the eleventh slot, after the ten planets.
  all[10] = ascendant;
  return ReadingFromPositions(SampleLeedsForm(), {}, ChartOfLabels(all));
}

TEST(SignPosition, WholeEclipticDegreeFromSignAndDegree) {
  const std::pair<const char*, int> cases[] = {
      {"00 Ari 00", 0}, {"29 Ari 59", 29}, {"00 Tau 00", 30}, {"15 Can 20", 105},
      {"29 Pis 59", 359}, {"00 Leo 10", 120},
  };
  for (auto [label, degree] : cases) EXPECT_EQ(Degree(label), degree) << label;
}

TEST(BuildHouseReading, HousesCountFromTheAscendantsWholeDegree) {
  struct Case {
    const char* ascendant;
    const char* planet;
    int house;
  };
  // Every case follows house = ((planet − ascendant + 360) mod 360) / 30 + 1 on whole degrees:
  // with the ascendant at 105, 05 Ari (5) gives 260 / 30 = 8, so house 9, and 14 Can 59 (104)
  // gives 359 / 30 = 11, so house 12.
  const Case cases[] = {
      // House 9 of a 15 Can ascendant crosses from 359 to 0.
      {"15 Can 20", "05 Ari 40", 9},
      {"15 Can 20", "29 Pis 59", 9},
      {"15 Can 20", "14 Ari 59", 9},
      {"15 Can 20", "15 Ari 00", 10},
      {"15 Can 20", "14 Can 59", 12},
      {"15 Can 20", "15 Can 59", 1},
      {"15 Can 02", "15 Can 01", 1},  // same whole degree, earlier minutes
      {"15 Can 20", "14 Leo 00", 1},
      {"15 Can 20", "15 Leo 00", 2},
      {"00 Leo 10", "00 Ari 05", 9},
      {"00 Leo 10", "29 Can 59", 12},
      {"00 Leo 10", "00 Leo 00", 1},
      {"00 Ari 00", "00 Ari 30", 1},
      {"00 Ari 00", "29 Ari 59", 1},
      {"00 Ari 00", "00 Tau 00", 2},
      {"00 Ari 00", "29 Pis 59", 12},
      {"29 Pis 59", "00 Ari 00", 1},
      {"29 Pis 59", "28 Pis 00", 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("ascendant ") + c.ascendant + ", planet " + c.planet);
    const HouseReading h = BuildHouseReading(AllAt(c.planet), Degree(c.ascendant));
    ASSERT_TRUE(h.placed);
    EXPECT_EQ(h.planetHouse[0], c.house);
    EXPECT_EQ(h.planetHouse[9], c.house);
    // All ten planets share the house, so its count is 10.
    EXPECT_EQ(h.HouseCount[static_cast<std::size_t>(c.house - 1)], 10);
  }
}

TEST(BuildHouseReading, ThreePlanetsInOneHouseAreListedInPlanetOrder) {
  // Ascendant 00 Ari: house 2 is Taurus. Pluto lies earliest in the house but
  // is listed last.
  const Reading r = ReadingOf({"10 Ari 00", "20 Tau 00", "10 Gem 00", "10 Can 00", "10 Tau 00",
                               "10 Leo 00", "10 Vir 00", "10 Lib 00", "10 Sco 00", "01 Tau 00"},
                              "00 Ari 00");
  const HouseReading& h = r.houses;
  ASSERT_TRUE(h.placed);
  // Moon, Mars and Pluto are entries 1, 4 and 9 of the input, and the text follows that order, not
  // their order in the house.
  EXPECT_EQ(HouseBoxText(r, 2), "/ Moon/ Mars/ Pluto");
  EXPECT_EQ(h.HouseCount[1], 3);
  for (int house : {1, 3, 4}) {
    SCOPED_TRACE(house);
    EXPECT_EQ(h.HouseCount[static_cast<std::size_t>(house - 1)], 1);
    EXPECT_TRUE(h.HouseOccupied[static_cast<std::size_t>(house - 1)]);
    EXPECT_EQ(HouseBoxText(r, house), "");  // a single planet is not a life-theme house
  }
  // House 12 (index 11) holds no planet.
  EXPECT_FALSE(h.HouseOccupied[11]);
  // Entry 9, Pluto at 01 Tau, is placed in house 2.
  EXPECT_EQ(h.planetHouse[9], 2);
}

TEST(BuildHouseReading, EveryPlanetAloneLeavesAllBoxesEmpty) {
  const Reading r = ReadingOf({"10 Ari 00", "10 Tau 00", "10 Gem 00", "10 Can 00", "10 Leo 00",
                               "10 Vir 00", "10 Lib 00", "10 Sco 00", "10 Sag 00", "10 Cap 00"},
                              "00 Ari 00");
  for (std::size_t i = 0; i < 12; ++i) {
    SCOPED_TRACE(i + 1);
    EXPECT_EQ(HouseBoxText(r, static_cast<int>(i) + 1), "");
    // With ten planets in the first ten signs, houses 1 to 10 each hold one planet and houses 11
    // and 12 stay empty.
    EXPECT_EQ(r.houses.HouseOccupied[i], i < 10);
    EXPECT_EQ(r.houses.HouseCount[i], i < 10 ? 1 : 0);
  }
}

TEST(BuildHouseReading, NoAscendantPlacesNothing) {
  // An ascendant of -1 marks the ascendant as unknown.
  const HouseReading h = BuildHouseReading(AllAt("10 Ari 00"), -1);
  EXPECT_FALSE(h.placed);
  for (std::size_t i = 0; i < 12; ++i) {
    EXPECT_EQ(h.HouseCount[i], 0);
    EXPECT_FALSE(h.HouseOccupied[i]);
  }
  // Houses are numbered 1 to 12, so house 0 means the planet was placed in no house.
  for (std::size_t b = 0; b < 10; ++b) EXPECT_EQ(h.planetHouse[b], 0);
}

}  // namespace
}  // namespace quillora
