#pragma once
// Input forms the checks accept, for tests and benchmarks of the core. Tests
// change the fields they are about.
#include "core/entry/input_validation.h"
#include "core/entry/zones.h"

namespace quillora {

// The least a form needs to pass the checks: a name and the four coordinate
// boxes; every list keeps the window's start-up choice.
inline InputForm MinimalValidForm() {
  InputForm f;
  f.name = "ANN";
  f.lonDeg = "74";
  f.lonMin = "0";
  f.latDeg = "40";
  f.latMin = "43";
  return f;
}

// ANN, born in Leeds (1°33' W, 53°48' N) on 25 March 1990 at 05:00 Greenwich
// Mean Time.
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

// RAVI, born in New Delhi (77°12' E, 28°36' N) on 4 February 1962 at noon,
// Indian time: seven planets share Aquarius and the ninth house, the longest
// texts the life-theme boxes ever show.
inline InputForm DelhiForm() {
  InputForm f;
  f.name = "RAVI";
  f.month = 2;
  f.day = 4;
  f.year = 1962;
  f.hour = 12;
  f.minute = 0;
  f.city = "New Delhi";
  f.state = "Delhi";
  f.country = "India";
  f.lonDeg = "77";
  f.lonMin = "12";
  f.east = true;
  f.latDeg = "28";
  f.latMin = "36";
  f.zonePosition = ZonePositionByText("Indian Time, IST, -5.5");
  return f;
}

namespace testing {

// The complete example: 15 June 1980, 10:30, New York's zone and place,
// 74 W 0, 40 N 43; a chart where several houses and signs are shared.
inline InputForm ExampleForm() {
  InputForm form;
  form.name = "ANN";
  form.month = 6;
  form.day = 15;
  form.year = 1980;
  form.hour = 10;
  form.minute = 30;
  form.city = "New York";
  form.state = "NY";
  form.country = "USA";
  form.lonDeg = "74";
  form.lonMin = "0";
  form.east = false;
  form.latDeg = "40";
  form.latMin = "43";
  form.zonePosition = ZonePositionByText("Eastern Standard Time,EST,5.0");
  return form;
}

}  // namespace testing
}  // namespace quillora
