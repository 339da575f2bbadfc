#pragma once
// The system's compiled time-zone files (TZif, as zic writes them under
// /usr/share/zoneinfo), read with the standard library alone: the offset from
// universal time and the daylight-saving flag of a zone at any moment, the
// POSIX rule in the file's footer covering the years after its last
// transition; and which readings a local clock time has in a zone (none when
// the clocks skipped it, two when they went back over it).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillora::tz {

inline constexpr std::string_view kSystemZoneFolder = "/usr/share/zoneinfo";

// What a zone's clocks showed at one moment.
struct Offset {
  int utcSeconds = 0;       // east of Greenwich positive, saving included
  int standardSeconds = 0;  // the zone's standard time then, east positive
  bool daylightSaving = false;  // as the file flags it
  std::string abbreviation;     // "EDT", "+0545"
};

// The rule of a TZif footer: "EST5EDT,M3.2.0,M11.1.0". Only the "M" and
// Julian-day date forms are known; a footer with a name but no rule is a
// zone without daylight saving.
struct PosixRule {
  struct When {
    char kind = 'M';  // 'M' month.week.weekday, 'J' Julian day 1..365 without Feb 29, 'D' day 0..365
    int month = 0, week = 0, weekday = 0, day = 0;
    int seconds = 7200;  // local time of the change, may be negative or past 24 h
  };
  std::string standardName, daylightName;
  int standardSeconds = 0;  // east positive (the rule text counts west positive)
  int daylightSeconds = 0;
  bool hasDaylight = false;
  When start, end;

  static std::optional<PosixRule> Parse(std::string_view text);
  Offset At(std::int64_t utcSeconds) const;
};

class ZoneFile {
 public:
  // "Europe/Madrid" under `folder`. Nothing for an id that is no zone name
  // (empty, absolute, with "..") or a file that is not a readable TZif.
  static std::optional<ZoneFile> Load(std::string_view zoneId, std::string_view folder = kSystemZoneFolder);
  static std::optional<ZoneFile> Parse(std::string_view bytes);

  Offset At(std::int64_t utcSeconds) const;

 private:
  struct Type {
    int utcSeconds = 0;
    bool daylightSaving = false;
    std::string abbreviation;
  };
  Offset FromType(std::size_t type, std::size_t transition) const;

  std::vector<std::int64_t> transitions_;  // universal seconds, ascending
  std::vector<std::uint8_t> typeAfter_;    // type in force from each transition on
  std::vector<Type> types_;
  std::optional<PosixRule> footer_;
};

// Seconds of a proleptic Gregorian date and time taken as universal time.
std::int64_t SecondsFromCivil(int year, int month, int day, int hour, int minute, int second = 0);

struct LocalTime {
  int year = 1900, month = 1, day = 1, hour = 0, minute = 0;
};

// The offsets under which the local clock reading happened, earlier moment
// first: one normally, none when the clocks jumped over it, two when they
// were put back over it.
std::vector<Offset> ReadingsOfLocalTime(const ZoneFile& zone, const LocalTime& local);

// The offsets in force a day before and a day after the local time: the two
// ways of reading a time the clocks skipped.
std::pair<Offset, Offset> OffsetsAround(const ZoneFile& zone, const LocalTime& local);

}  // namespace quillora::tz
