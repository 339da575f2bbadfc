/*
 * Checks that the tables hold the expected number of records, that each indexed accessor returns
 * the same text as a lookup by table and key, that an index without a record gives empty text, and
 * that SignKeywords returns each sign's keyword phrase.
 */
#include <gtest/gtest.h>

#include "core/texts/texts.h"
#include "core/entry/signs.h"

namespace quillora {
namespace {

TEST(Texts, EveryTableIsCompleteAndInCanonicalOrder) {
  EXPECT_EQ(texts::AllEntries().size(), 12u + 12u + 12u + 10u + 84u + 165u);
  // Planet and sign indices count from 0 (Saturn 6, Pisces 11, Capricorn 9, Pluto 9), while house
  // numbers count from 1.
  EXPECT_EQ(texts::Lookup("planet_in_sign", "Saturn Pisces"), texts::PlanetInSignText(6, 11));
  EXPECT_EQ(texts::Lookup("houses", "7"), texts::HouseDescription(7));
  EXPECT_EQ(texts::Lookup("midheaven", "Capricorn"), texts::MidheavenDescription(9));
  EXPECT_EQ(texts::Lookup("planets", "Pluto"), texts::PlanetDescription(9));
  EXPECT_EQ(texts::PlanetInSignText(7, 0), "");  // Uranus has no sign paragraphs
  EXPECT_EQ(texts::HouseDescription(13), "");
}

TEST(Texts, SignKeywords) {
  EXPECT_EQ(SignKeywords(0), "Pioneer, Assertive, Energetic");
  EXPECT_EQ(SignKeywords(7), "Secretive, Possessive, Investigative");
  EXPECT_EQ(SignKeywords(11), "Sensitive, Compassionate, Introspective");
}

}  // namespace
}  // namespace quillora
