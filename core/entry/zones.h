#pragma once
// The fixed time-zone list of the input window.
#include <array>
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
ZoneOffset Zone_Calculation(int position, ZoneOffset previous);

// Position of the row whose text is exactly `text`, or -1.
int ZonePositionByText(std::string_view text);

}  // namespace quillora
