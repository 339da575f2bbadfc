#include <gtest/gtest.h>

#include <string>

#include "core/reading/reading.h"
#include "core/reading/reading_texts.h"
#include "support/chart_labels.h"
#include "support/sample_form.h"

namespace quillora {
namespace {

// A reading of ten planets at `labels`, with the ascendant at 00 Ari.
Reading ReadingOf(const std::array<std::string_view, 10>& labels) {
  std::array<std::string_view, 11> all{};
  for (std::size_t i = 0; i < labels.size(); ++i) all[i] = labels[i];
  all[10] = "00 Ari 00";
  return ReadingFromPositions(SampleLeedsForm(), {}, ChartOfLabels(all));
}

TEST(BuildSignChart, BoxesListLifeThemeSignsInPlanetOrder) {
  // Saturn lies earlier in Pisces than Moon and Venus but is listed last;
  // Sun alone in Aries and nobody in Taurus both read "Not Present".
  const Reading r = ReadingOf({"05 Ari 00", "29 Pis 00", "10 Leo 00", "20 Pis 00", "29 Leo 59",
                               "00 Lib 00", "00 Pis 00", "12 Cap 00", "13 Cap 00", "14 Cap 00"});
  const std::pair<int, const char*> boxes[] = {
      {0, "Not Present"}, {1, "Not Present"}, {4, "/ Mercury/ Mars"}, {6, "Not Present"},
      {9, "/ Uranus/ Neptune/ Pluto"}, {11, "/ Moon/ Venus/ Saturn"}};
  for (auto [sign, box] : boxes) EXPECT_EQ(SignBoxText(r, sign), box) << "sign " << sign;
  EXPECT_EQ(r.signs.SignPlanetCount[0], 1);
  EXPECT_EQ(r.signs.SignPlanetCount[1], 0);
  EXPECT_EQ(r.signs.SignPlanetCount[9], 3);
  EXPECT_EQ(r.signs.SignPlanetCount[11], 3);
}

TEST(BuildSignChart, AllTenInOneSign) {
  std::array<std::string_view, 10> planets;
  planets.fill("15 Sco 30");
  const Reading r = ReadingOf(planets);
  EXPECT_EQ(SignBoxText(r, 7), "/ Sun/ Moon/ Mercury/ Venus/ Mars/ Jupiter/ Saturn/ Uranus/ Neptune/ Pluto");
  // The longest box there is fits the room the writers are promised.
  EXPECT_LE(SignBoxText(r, 7).size(), kBoxTextRoom);
  EXPECT_EQ(r.signs.SignPlanetCount[7], 10);
  for (int s = 0; s < 12; ++s) {
    if (s == 7) continue;
    EXPECT_EQ(SignBoxText(r, s), "Not Present") << s;
  }
}

TEST(BuildSignChart, TenSignsOfOnePlanetEachAreAllNotPresent) {
  const Reading r = ReadingOf({"01 Ari 00", "01 Tau 00", "01 Gem 00", "01 Can 00", "01 Leo 00",
                               "01 Vir 00", "01 Lib 00", "01 Sco 00", "01 Sag 00", "01 Cap 00"});
  for (int s = 0; s < 12; ++s) EXPECT_EQ(SignBoxText(r, s), "Not Present") << s;
}

// Signs without a chart count nowhere.
TEST(BuildSignChart, SignIndexesOutsideTheTableCountNowhere) {
  PlanetSigns planets;
  planets.fill(2);
  planets[1] = kNoSign;
  planets[3] = 12;
  const SignChart c = BuildSignChart(planets);
  EXPECT_EQ(c.SignPlanetCount[2], 8);
  int total = 0;
  for (auto n : c.SignPlanetCount) total += n;
  EXPECT_EQ(total, 8);
}

}  // namespace
}  // namespace quillora
