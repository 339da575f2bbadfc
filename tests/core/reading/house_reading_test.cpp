#include <gtest/gtest.h>

#include <string>

#include "core/reading/reading.h"

namespace quillora {
namespace {

PlanetLabels AllAt(const std::string& label) {
  PlanetLabels p;
  p.fill(label);
  return p;
}

TEST(DegreeNumber, ReadsWholeDegreeAndSign) {
  const std::pair<const char*, int> cases[] = {
      {"00 Ari 00", 1}, {"29 Ari 59", 30}, {"00 Tau 00", 31}, {"15 Can 20", 106},
      {"29 Pis 59", 360}, {"00 Leo 10", 121}, {"05 Ari", 6},  // the minutes are not needed
  };
  for (auto [label, number] : cases) EXPECT_EQ(DegreeNumber(label), number) << label;
}

// Labels the engine never writes: none may be placed, and none may be read
// past its end.
TEST(DegreeNumber, RefusesLabelsTheEngineCannotProduce) {
  const std::string cases[] = {
      "",           "0",          "05 Ar",         "5 Ari 30",     " 5 Ari 30", "30 Ari 00", "99 Leo 00",
      "-1 Ari 00",  "05Ari 30",   "05 ari 30",     "05 ARI 30",    "05 Xyz 30", "05\tAri 30", "0x Ari 00",
      "05-Ari 30",  "\xef\xbc\x90\x35 Ari", "05 \xc3\xa9ri 30", std::string("05 A\0i 30", 9),
  };
  for (const std::string& label : cases) {
    SCOPED_TRACE("label \"" + label + "\"");
    EXPECT_EQ(DegreeNumber(label), std::nullopt);
  }
}

TEST(BuildHouseReading, HousesCountFromTheAscendantsWholeDegree) {
  struct Case {
    const char* ascendant;
    const char* planet;
    int house;
  };
  const Case cases[] = {
      // House 9 of a 15 Can ascendant crosses from 360 to 1.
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
    const HouseReading h = BuildHouseReading(AllAt(c.planet), c.ascendant);
    ASSERT_TRUE(h.placed);
    EXPECT_EQ(h.planetHouse[0], c.house);
    EXPECT_EQ(h.PlanetHouseName[9], HouseNames[static_cast<std::size_t>(c.house - 1)]);
    EXPECT_EQ(h.HouseCount[static_cast<std::size_t>(c.house - 1)], 10);
  }
}

TEST(BuildHouseReading, ThreePlanetsInOneHouseAreListedInPlanetOrder) {
  // Ascendant 00 Ari: house 2 is Taurus. Pluto lies earliest in the house but
  // is listed last.
  const PlanetLabels planets = {"10 Ari 00", "20 Tau 00", "10 Gem 00", "10 Can 00", "10 Tau 00",
                                "10 Leo 00", "10 Vir 00", "10 Lib 00", "10 Sco 00", "01 Tau 00"};
  const HouseReading h = BuildHouseReading(planets, "00 Ari 00");
  ASSERT_TRUE(h.placed);
  EXPECT_EQ(h.boxes[1], "/ Moon/ Mars/ Pluto");
  EXPECT_EQ(h.HouseCount[1], 3);
  for (std::size_t house : {0u, 2u, 3u}) {
    SCOPED_TRACE(house + 1);
    EXPECT_EQ(h.HouseCount[house], 1);
    EXPECT_TRUE(h.HouseOccupied[house]);
    EXPECT_EQ(h.boxes[house], "");  // a single planet is not a life-theme house
  }
  EXPECT_FALSE(h.HouseOccupied[11]);
  EXPECT_EQ(h.PlanetHouseName[9], "Second House");
}

TEST(BuildHouseReading, EveryPlanetAloneLeavesAllBoxesEmpty) {
  const PlanetLabels planets = {"10 Ari 00", "10 Tau 00", "10 Gem 00", "10 Can 00", "10 Leo 00",
                                "10 Vir 00", "10 Lib 00", "10 Sco 00", "10 Sag 00", "10 Cap 00"};
  const HouseReading h = BuildHouseReading(planets, "00 Ari 00");
  for (std::size_t i = 0; i < 12; ++i) {
    SCOPED_TRACE(i + 1);
    EXPECT_EQ(h.boxes[i], "");
    EXPECT_EQ(h.HouseOccupied[i], i < 10);
    EXPECT_EQ(h.HouseCount[i], i < 10 ? 1 : 0);
  }
}

TEST(BuildHouseReading, UnreadablePlanetIsSkippedOthersArePlaced) {
  PlanetLabels planets = AllAt("10 Ari 00");
  planets[3] = "1O Ari 00";
  planets[7] = "";
  const HouseReading h = BuildHouseReading(planets, "00 Ari 00");
  ASSERT_TRUE(h.placed);
  EXPECT_EQ(h.HouseCount[0], 8);
  EXPECT_EQ(h.planetHouse[3], 0);
  EXPECT_EQ(h.PlanetHouseName[3], "");
  EXPECT_EQ(h.planetHouse[7], 0);
  EXPECT_EQ(h.boxes[0], "/ Sun/ Moon/ Mercury/ Mars/ Jupiter/ Saturn/ Neptune/ Pluto");
}

TEST(BuildHouseReading, UnreadableAscendantPlacesNothing) {
  for (const char* ascendant : {"", "Leo", "30 Leo 00", "1 Leo 00 ", "00 leo 00"}) {
    SCOPED_TRACE(ascendant);
    const HouseReading h = BuildHouseReading(AllAt("10 Ari 00"), ascendant);
    EXPECT_FALSE(h.placed);
    for (std::size_t i = 0; i < 12; ++i) {
      EXPECT_EQ(h.HouseCount[i], 0);
      EXPECT_FALSE(h.HouseOccupied[i]);
      EXPECT_EQ(h.boxes[i], "");
    }
    for (std::size_t b = 0; b < 10; ++b) {
      EXPECT_EQ(h.planetHouse[b], 0);
      EXPECT_EQ(h.PlanetHouseName[b], "");
    }
  }
}

}  // namespace
}  // namespace quillora
