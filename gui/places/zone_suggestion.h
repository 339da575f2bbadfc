#pragma once
// Which entry of the zone list, and whether daylight saving, fit a place's
// time zone at a given local date and time, from the system's tzdata.
#include <QByteArray>
#include <QString>

#include <string_view>
#include <vector>

#include "core/places/zone_choice.h"  // PreferredZonePosition

namespace quillora::places {

struct LocalDateTime {
  int year = 1900;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
};

// One way of reading a local time: the clock offsets in force and the list
// entry and daylight-saving tick that express them.
struct ZoneChoice {
  int utcOffsetSeconds = 0;       // east of Greenwich positive, daylight saving included
  int standardOffsetSeconds = 0;  // east positive
  bool daylightSaving = false;    // the tick for the input window
  int zonePosition = -1;          // entry of the zone list, -1 when none has the offset
  QString abbreviation;           // as tzdata names it ("CEST"), may be empty

  // "Central European Time, daylight saving in force", or the offset when
  // no list entry has it.
  QString describe() const;
};

struct ZoneSuggestion {
  enum class Status {
    Settled,       // one reading, with a list entry
    NoListEntry,   // one reading, but no list entry has its offset
    NonExistent,   // the clocks skipped this local time: two choices
    Repeated,      // the local time happened twice: two choices
    UnknownZone,   // the system's tzdata does not know the zone id
  };
  Status status = Status::UnknownZone;
  std::vector<ZoneChoice> choices;  // one, or two (the earlier reading first)
  QString message;                  // one plain line for the user
};

ZoneSuggestion SuggestZone(const QByteArray& ianaId, const LocalDateTime& local);

// "UTC+05:45", "UTC-05:00", "UTC+00:19:32".
QString FormatUtcOffset(int eastSeconds);

}  // namespace quillora::places
