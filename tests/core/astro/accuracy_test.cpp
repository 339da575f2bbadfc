#include <gtest/gtest.h>

#include "core/astro/accuracy.h"
#include "core/entry/signs.h"

namespace quillora {
namespace {

TEST(SignAcrossNearEdge, MarksBothSidesOfABoundaryWithinTheAccuracy) {
  struct Case {
    double longitude, accuracy;
    int expected;
  };
  const Case cases[] = {
      {29.95, 0.08, 1},    // end of Aries, Taurus across
      {30.05, 0.08, 0},    // start of Taurus, Aries across
      {29.90, 0.08, -1},   // further than the accuracy
      {30.10, 0.08, -1},
      {29.95, 0.03, -1},   // the ascendant's smaller figure
      {30.02, 0.03, 0},
      {359.97, 0.05, 0},   // end of Pisces, Aries across the year's turn
      {0.01, 0.05, 11},    // start of Aries, Pisces across
      {15.0, 0.2, -1},     // middle of a sign
      {209.85, 0.2, 7},    // Saturn's figure: Libra into Scorpio
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.longitude);
    EXPECT_EQ(SignAcrossNearEdge(c.longitude, c.accuracy), c.expected);
  }
}

}  // namespace
}  // namespace quillora
