#pragma once
// The fixed time-zone list of the input window, and the zones beyond it: an
// offset the list has no entry for, kept to the second.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/entry/birth_data.h"

namespace quillora {

struct ZoneRow {
  std::string_view text;           // the list text exactly as shown
  std::int16_t SignedZoneHours;    // hours west of Greenwich
  std::int16_t SignedZoneMinutes;  // 0 or +-30, same sign as the hours
};

inline constexpr int kZoneCount = 71;
inline constexpr int kDefaultZonePosition = 29;  // "Greenwich Mean Time,GMT,0.0"

extern const std::array<ZoneRow, kZoneCount> ZoneTable;

// The signed offset of the list entry at `position`. With no entry chosen
// (position out of range, -1 in the window) the previous offset is kept.
ZoneOffset ListZoneOffset(int position, ZoneOffset previous);

// Position of the row whose text is exactly `text`, or -1.
int ZonePositionByText(std::string_view text);

// A zone the list has no entry for: Nepal's UTC+05:45, Chatham's UTC+12:45,
// a local mean time before standard time came in ("UTC+00:19:32").
struct ExactZone {
  int eastSeconds = 0;  // east of Greenwich positive; standard time when daylight saving is ticked
  std::string label;    // as the zone box shows it: "UTC+05:45 (Asia/Kathmandu)"

  bool operator==(const ExactZone&) const = default;
};

// The zone of a birth: an entry of the list, or an exact offset. With an
// exact offset `position` is the list entry nearest to it, for readers that
// know only the list.
struct BirthZone {
  int position = kDefaultZonePosition;  // -1: none chosen, and no offset before
  std::optional<ExactZone> exact;

  // The offset the engine takes: the exact one, else the list entry's (0 h
  // with no entry).
  ZoneOffset offset() const;
  bool operator==(const BirthZone&) const = default;
};

// West-positive parts of an offset given in seconds east of Greenwich.
ZoneOffset ZoneOffsetFromEastSeconds(int eastSeconds);
// Seconds east of Greenwich of a west-positive offset.
int EastSeconds(ZoneOffset offset);

// "UTC+05:45", "UTC-05:00", "UTC+00:19:32" (seconds only where there are some).
std::string FormatUtcOffset(int eastSeconds);
// The first "UTC+hh:mm" or "UTC+hh:mm:ss" in `text` (any sign), in seconds
// east; nothing when there is none or it is out of range (beyond 15 hours).
std::optional<int> FindUtcOffset(std::string_view text);

// The entry the list would show for an offset: the exact one where the list
// has it (standard-time names first, a regional name for `zoneId` where one
// fits), else the nearest one. Seconds east of Greenwich.
int NearestZonePosition(int eastSeconds, std::string_view zoneId = {});
// The entry with exactly this offset, or -1.
int PreferredZonePosition(int eastSeconds, std::string_view zoneId = {});

}  // namespace quillora
