#include "core/entry/signs.h"
#include "core/reading/reading.h"

namespace quillora {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::optional<int> DegreeNumber(std::string_view label) {
  if (label.size() < 6 || !IsDigit(label[0]) || !IsDigit(label[1]) || label[2] != ' ') return std::nullopt;
  const int degree = (label[0] - '0') * 10 + (label[1] - '0');
  if (degree > 29) return std::nullopt;
  const std::optional<int> sign = LabelSign(label);
  if (!sign) return std::nullopt;
  return 30 * *sign + degree + 1;
}

HouseReading BuildHouseReading(const PlanetLabels& planets, std::string_view ascendantLabel) {
  HouseReading houses;
  const std::optional<int> ascendant = DegreeNumber(ascendantLabel);
  if (!ascendant) return houses;
  houses.placed = true;

  // Houses are 30 whole degrees each from the ascendant's whole degree,
  // wrapping from 360 to 1; the minutes of either label play no part.
  for (int body = 0; body < kBodyCount; ++body) {
    const auto b = static_cast<std::size_t>(body);
    const std::optional<int> degree = DegreeNumber(planets[b]);
    if (!degree) continue;
    const int house = ((*degree - *ascendant + 360) % 360) / 30 + 1;
    const auto h = static_cast<std::size_t>(house - 1);
    houses.planetHouse[b] = house;
    houses.PlanetHouseName[b] = HouseNames[h];
    houses.HouseOccupied[h] = true;
    ++houses.HouseCount[h];
  }

  for (int body = 0; body < kBodyCount; ++body) {
    const auto b = static_cast<std::size_t>(body);
    const int house = houses.planetHouse[b];
    if (house == 0 || houses.HouseCount[static_cast<std::size_t>(house - 1)] < 2) continue;
    std::string& box = houses.boxes[static_cast<std::size_t>(house - 1)];
    box += "/ ";
    box += BodyNames[b];
  }
  return houses;
}

}  // namespace quillora
