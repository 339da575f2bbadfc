#pragma once
// The birth data of one reading, as the reading driver copies it out of the
// input window. Field order and widths are those the saved-reading file and
// the engine rely on.
#include <cstdint>
#include <string>

namespace quillora {

struct BirthData {
  std::string Name;          // as typed, not trimmed
  std::int16_t Month = 1;    // 1..12
  std::int16_t Day = 1;      // 1..31
  std::int16_t Year = 1900;  // 1900..2050 from the input window
  std::int16_t Hour = 0;     // local clock time, 0..23
  std::int16_t Minute = 0;   // 0..59
  std::int16_t LonDeg = 0;   // 0..179
  std::int16_t LonMin = 0;   // 0..59
  std::int16_t LatDeg = 0;   // 0..89
  std::int16_t LatMin = 0;   // 0..59
  bool East = true;          // longitude hemisphere
  bool South = false;        // latitude hemisphere
  bool DST = false;          // daylight saving was in force
  std::string City;          // trimmed
  std::string State;         // trimmed
  std::string Country;       // trimmed

  bool operator==(const BirthData&) const = default;
};

// Offset of a time zone in hours west of Greenwich: universal time = local
// time + SignedZoneHours h + SignedZoneMinutes min + SignedZoneSeconds s. All
// parts carry the sign. The list's zones are whole half hours; seconds are
// there for local mean time ("UTC+00:19:32"), which zone data keeps to the
// second.
struct ZoneOffset {
  std::int16_t SignedZoneHours = 0;
  std::int16_t SignedZoneMinutes = 0;
  std::int16_t SignedZoneSeconds = 0;

  bool operator==(const ZoneOffset&) const = default;
};

// Everything the astronomical engine reads for one chart.
struct EngineInput {
  BirthData birth;
  ZoneOffset zone;
};

}  // namespace quillora
