#include "core/entry/signs.h"
#include "core/reading/reading.h"

namespace quillora {

HouseReading BuildHouseReading(const PlanetDegrees& planets, int ascendantDegree) {
  HouseReading houses;
  if (ascendantDegree < 0) return houses;
  houses.placed = true;

  // A chart has all eleven positions or none, so a placed ascendant means
  // every planet has its degree. Houses are 30 whole degrees each from the ascendant's whole degree,
  // wrapping from 359 to 0; the minutes play no part.
  for (int body = 0; body < kBodyCount; ++body) {
    const auto b = static_cast<std::size_t>(body);
    const int house = HouseOfDegree(planets[b], ascendantDegree);
    const auto h = static_cast<std::size_t>(house - 1);
    houses.planetHouse[b] = house;
    houses.HouseOccupied[h] = true;
    ++houses.HouseCount[h];
  }
  return houses;
}

}  // namespace quillora
