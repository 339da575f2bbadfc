/*
 * Tallies planets per sign from their sign numbers; a number outside the sign range is not
 * counted.
 */
#include "core/entry/signs.h"
#include "core/reading/reading.h"

namespace quillora {

SignChart BuildSignChart(const PlanetSigns& planets) {
  SignChart chart;
  for (const int sign : planets)
    if (sign >= 0 && sign < kSignCount) ++chart.SignPlanetCount[static_cast<std::size_t>(sign)];
  return chart;
}

}  // namespace quillora
