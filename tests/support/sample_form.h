#pragma once
// An input form the checks accept, for tests of the core: ANN, born in Leeds
// (1°33' W, 53°48' N) on 25 March 1990 at 05:00 Greenwich Mean Time. Tests
// change the fields they are about.
#include "entry/input_validation.h"
#include "entry/zones.h"

namespace quillora {

inline InputForm SampleLeedsForm() {
  InputForm f;
  f.name = "ANN";
  f.month = 3;
  f.day = 25;
  f.year = 1990;
  f.hour = 5;
  f.minute = 0;
  f.city = "Leeds";
  f.state = "Yorkshire";
  f.country = "England";
  f.lonDeg = "1";
  f.lonMin = "33";
  f.east = false;
  f.latDeg = "53";
  f.latMin = "48";
  f.zonePosition = kDefaultZonePosition;
  return f;
}

}  // namespace quillora
