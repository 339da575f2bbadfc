#include <gtest/gtest.h>

#include <string>

#include "core/reading/reading.h"

namespace quillora {
namespace {

TEST(BuildSignChart, BoxesListLifeThemeSignsInPlanetOrder) {
  // Saturn lies earlier in Pisces than Moon and Venus but is listed last;
  // Sun alone in Aries and nobody in Taurus both read "Not Present".
  const PlanetLabels planets = {"05 Ari 00", "29 Pis 00", "10 Leo 00", "20 Pis 00", "29 Leo 59",
                                "00 Lib 00", "00 Pis 00", "12 Cap 00", "13 Cap 00", "14 Cap 00"};
  const SignChart c = BuildSignChart(planets);
  const std::pair<std::size_t, const char*> boxes[] = {
      {0, "Not Present"}, {1, "Not Present"}, {4, "/ Mercury/ Mars"}, {6, "Not Present"},
      {9, "/ Uranus/ Neptune/ Pluto"}, {11, "/ Moon/ Venus/ Saturn"}};
  for (auto [sign, box] : boxes) EXPECT_EQ(c.boxes[sign], box) << "sign " << sign;
  EXPECT_EQ(c.SignPlanetList[0], "/ Sun");
  EXPECT_EQ(c.SignPlanetCount[0], 1);
  EXPECT_EQ(c.SignPlanetCount[9], 3);
  EXPECT_EQ(c.SignPlanetCount[11], 3);
  EXPECT_EQ(c.SignPlanetList[1], "");
}

TEST(BuildSignChart, AllTenInOneSign) {
  PlanetLabels planets;
  planets.fill("15 Sco 30");
  const SignChart c = BuildSignChart(planets);
  EXPECT_EQ(c.boxes[7], "/ Sun/ Moon/ Mercury/ Venus/ Mars/ Jupiter/ Saturn/ Uranus/ Neptune/ Pluto");
  EXPECT_EQ(c.SignPlanetCount[7], 10);
  for (std::size_t s = 0; s < 12; ++s) {
    if (s == 7) continue;
    EXPECT_EQ(c.boxes[s], "Not Present") << s;
  }
}

TEST(BuildSignChart, TenSignsOfOnePlanetEachAreAllNotPresent) {
  const PlanetLabels planets = {"01 Ari 00", "01 Tau 00", "01 Gem 00", "01 Can 00", "01 Leo 00",
                                "01 Vir 00", "01 Lib 00", "01 Sco 00", "01 Sag 00", "01 Cap 00"};
  const SignChart c = BuildSignChart(planets);
  for (std::size_t s = 0; s < 12; ++s) EXPECT_EQ(c.boxes[s], "Not Present") << s;
}

// Only characters 4 to 6 name the sign here; a label whose sign cannot be
// read counts nowhere.
TEST(BuildSignChart, UnreadableSignCountsNowhere) {
  PlanetLabels planets;
  planets.fill("10 Gem 00");
  planets[1] = "10 gem 00";
  planets[2] = "10 Ge";
  planets[3] = "";
  planets[4] = "10 Gemini";  // still "Gem" in characters 4 to 6
  const SignChart c = BuildSignChart(planets);
  EXPECT_EQ(c.SignPlanetCount[2], 7);
  EXPECT_EQ(c.boxes[2], "/ Sun/ Mars/ Jupiter/ Saturn/ Uranus/ Neptune/ Pluto");
  int total = 0;
  for (auto n : c.SignPlanetCount) total += n;
  EXPECT_EQ(total, 7);
}

}  // namespace
}  // namespace quillora
