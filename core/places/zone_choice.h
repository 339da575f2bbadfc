#pragma once
// Which entry of the zone list, and whether the daylight-saving tick, express
// a time zone's clocks: by the offset alone, or for a zone id at a local date
// and time from the system's compiled zone files. The Find Place dialog and
// the companion share these rules.
#include <string>
#include <string_view>
#include <vector>

#include "core/places/zone_file.h"

namespace quillora::places {

// The list entry chosen for an offset of `westMinutes` (hours west of
// Greenwich, as the list counts them) in zone `ianaId`, or -1. One entry per
// offset, standard-time names before daylight or war-time ones.
int PreferredZonePosition(int westMinutes, std::string_view ianaId = {});

}  // namespace quillora::places

namespace quillora::tz {

// One way of reading a local time.
struct ZoneChoice {
  int utcOffsetSeconds = 0;       // east of Greenwich positive, saving included
  int standardOffsetSeconds = 0;  // east positive
  bool daylightSaving = false;    // the list's tick: one hour ahead of standard time
  int zonePosition = -1;          // entry of the zone list, -1 when none has the offset
};

struct LocalZone {
  enum class Status {
    Settled,      // one reading, with a list entry
    NoListEntry,  // one reading, but no list entry has its offset
    NonExistent,  // the clocks skipped this local time: two choices
    Repeated,     // the local time happened twice: two choices
    UnknownZone,  // no zone file for the id, or no such date
  };
  Status status = Status::UnknownZone;
  std::vector<ZoneChoice> choices;  // one, or two (the earlier reading first)
};

LocalZone ZoneAtLocalTime(std::string_view zoneId, const LocalTime& local,
                          std::string_view folder = kSystemZoneFolder);

// "UTC+05:45", "UTC-05:00", "UTC+00:19:32".
std::string FormatUtcOffset(int eastSeconds);

// "Central European Time, daylight saving in force", or the offset when no
// list entry has it.
std::string DescribeChoice(const ZoneChoice& choice);

}  // namespace quillora::tz
