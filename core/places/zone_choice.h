#pragma once
// The one zone resolver: how a zone id's clocks read a local date and time,
// from the system's compiled zone files, and the input window's zone (a list
// entry and the daylight-saving tick, or an exact offset the list lacks) that
// expresses each reading. Find Place, the companion's --place, --tz and
// records all go through here.
#include <string>
#include <string_view>
#include <vector>

#include "core/entry/input_validation.h"
#include "core/entry/zones.h"
#include "core/places/zone_file.h"

namespace quillora::tz {

// One way of reading a local time.
struct ZoneChoice {
  int utcOffsetSeconds = 0;       // in force, east of Greenwich positive, saving included
  int standardOffsetSeconds = 0;  // east positive
  bool daylightSaving = false;    // the list's tick: one hour ahead of standard time
  int zonePosition = -1;          // list entry with the offset the zone box stands for, -1 when none
  bool localMeanTime = false;     // before the zone had a standard time
  std::string zoneId;             // the zone it was read in

  // The offset the zone box stands for: standard time under the tick, else
  // the offset in force.
  int expressedSeconds() const { return daylightSaving ? standardOffsetSeconds : utcOffsetSeconds; }
  // The zone to put into the input window: the list entry, or the exact offset.
  BirthZone zone() const;
  bool operator==(const ZoneChoice&) const = default;
};

struct LocalZone {
  enum class Status {
    Settled,      // one reading
    NonExistent,  // the clocks skipped this local time: two choices
    Repeated,     // the local time happened twice: two choices
    UnknownZone,  // no zone file for the id
    NoSuchDate,   // the date is not in the calendar (30 February)
  };
  Status status = Status::UnknownZone;
  std::vector<ZoneChoice> choices;  // one, or two (the earlier reading first)
};

// The resolver. Every local time from 1900 to 2050 in every zone gives one
// reading or two.
LocalZone ZoneAtLocalTime(std::string_view zoneId, const LocalTime& local,
                          std::string_view folder = kSystemZoneFolder);

// The label of an exact zone: "UTC+05:45 (Asia/Kathmandu)", or "local mean
// time, UTC+00:19:32".
std::string ExactZoneLabel(int eastSeconds, std::string_view zoneId, bool localMeanTime);

// The zone of `choice` by name: "Central European Time" (the list's), or its
// exact label.
std::string ChoiceZoneName(const ZoneChoice& choice);

// "Central European Time, daylight saving in force: UTC+02:00",
// "UTC+05:45 (Asia/Kathmandu), no daylight saving: UTC+05:45". The offset
// at the end is the one in force.
std::string DescribeChoice(const ZoneChoice& choice);

// The zone, tick and exact offset of `choice` into the form.
void ApplyChoice(InputForm& form, const ZoneChoice& choice);

// "14:30 on 6 April 1980", for messages about a local time.
std::string DescribeLocalTime(const LocalTime& local);

}  // namespace quillora::tz
