#include "core/places/zone_choice.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>

#include "core/entry/zones.h"

namespace quillora::places {

namespace {

struct Preference {
  int westMinutes;
  int position;
};

// One entry per offset. Where the list has a standard-time name for an
// offset it wins over daylight and war-time rows; where several standard
// names share an offset, the one most people at that offset would know.
constexpr std::array<Preference, 38> kPreferred = {{
    {720, 36},   // Int'l Date Line West
    {660, 13},   // Bering Standard Time
    {630, 32},   // Hawaiian Standard Time
    {600, 1},    // Alaska/Hawaii Standard Time
    {570, 31},   // Hawaiian Daylight Time: the only entry at 9.5
    {540, 69},   // Yukon Standard Time
    {480, 54},   // Pacific Standard Time
    {420, 44},   // Mountain Standard Time
    {360, 21},   // Central Standard Time
    {300, 27},   // Eastern Standard Time
    {240, 3},    // Atlantic Standard Time
    {210, 50},   // Newfoundland Standard Time
    {180, 14},   // Brazil Zone 2
    {120, 11},   // Azores Time
    {60, 67},    // West Africa Time
    {0, 29},     // Greenwich Mean Time
    {-60, 20},   // Central European Time
    {-120, 26},  // Eastern European Time
    {-180, 12},  // Baghdad Time
    {-210, 37},  // Iran Time
    {-240, 63},  // USSR Zone 3
    {-300, 64},  // USSR Zone 4
    {-330, 34},  // Indian Time
    {-360, 65},  // USSR Zone 5
    {-390, 52},  // North Sumatra Time
    {-420, 60},  // South Sumatra Time
    {-450, 39},  // Java Time
    {-480, 23},  // China Coast Time
    {-510, 42},  // Moluccas Time
    {-540, 38},  // Japan Standard Time
    {-570, 6},   // Australian Central Standard Time
    {-600, 8},   // Australian Eastern Standard Time
    {-630, 5},   // Australian Central Daylight Time: the only name at -10.5
    {-660, 62},  // USSR Zone 10
    {-690, 49},  // New Zealand Time
    {-720, 47},  // New Zealand Std Time
    {-750, 48},  // New Zealand Summer Time: the only entry at -12.5
    {-780, 46},  // New Zealand Std Summer Time: the only entry at -13
}};

struct RegionalPreference {
  std::string_view zonePrefix;  // a zone id, or a prefix ending in '/'
  int westMinutes;
  int position;
};

// Names that fit a region better than the general choice above.
constexpr RegionalPreference kRegional[] = {
    {"Australia/", -480, 10},          // Australian Western Standard Time
    {"Pacific/Guam", -600, 30},        // Guam Standard Time
    {"Pacific/Saipan", -600, 30},
    {"Europe/London", -60, 16},        // British (Standard/Summer) Time
    {"Europe/London", -120, 15},       // British Double Summer Time
    {"Europe/Belfast", -60, 16},
    {"Europe/Belfast", -120, 15},
    {"Europe/Guernsey", -60, 16},
    {"Europe/Jersey", -60, 16},
    {"Europe/Isle_of_Man", -60, 16},
    {"Asia/Novosibirsk", -420, 66},    // USSR Zone 6
    {"Asia/Krasnoyarsk", -420, 66},
    {"Asia/Barnaul", -420, 66},
    {"Asia/Tomsk", -420, 66},
    {"Asia/Novokuznetsk", -420, 66},
};

bool ZoneMatches(std::string_view id, std::string_view prefix) {
  return prefix.back() == '/' ? id.substr(0, prefix.size()) == prefix : id == prefix;
}

}  // namespace

int PreferredZonePosition(int westMinutes, std::string_view ianaId) {
  if (!ianaId.empty()) {
    for (const auto& r : kRegional)
      if (r.westMinutes == westMinutes && ZoneMatches(ianaId, r.zonePrefix)) return r.position;
  }
  for (const auto& p : kPreferred)
    if (p.westMinutes == westMinutes) return p.position;
  return -1;
}

}  // namespace quillora::places

namespace quillora::tz {

namespace {

// The choice a reading of the clock stands for. `winterStandard`: the
// zone's winter offset, where tzdata counts winter as "negative" saving
// (Ireland's legal standard time is its summer time).
ZoneChoice MakeChoice(const Offset& offset, std::string_view zoneId, std::optional<int> winterStandard) {
  ZoneChoice c;
  c.utcOffsetSeconds = offset.utcSeconds;
  c.standardOffsetSeconds = winterStandard ? *winterStandard : offset.standardSeconds;
  const int daylight = c.utcOffsetSeconds - c.standardOffsetSeconds;
  // The list's daylight-saving tick stands for one hour ahead of the zone's
  // standard time; any other saving (double summer time, half an hour) is
  // expressed by the entry of the whole offset.
  c.daylightSaving = daylight == 3600;
  const int expressed = c.daylightSaving ? c.standardOffsetSeconds : c.utcOffsetSeconds;
  if (expressed % 60 == 0) c.zonePosition = places::PreferredZonePosition(-expressed / 60, zoneId);
  return c;
}

std::optional<int> NegativeSavingStandard(const ZoneFile& zone, int year) {
  const Offset jan = zone.At(SecondsFromCivil(year, 1, 15, 12, 0));
  const Offset jul = zone.At(SecondsFromCivil(year, 7, 15, 12, 0));
  if (jan.utcSeconds >= jan.standardSeconds && jul.utcSeconds >= jul.standardSeconds) return std::nullopt;
  return std::min(jan.utcSeconds, jul.utcSeconds);
}

bool IsRealDate(const LocalTime& t) {
  static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > kDays[t.month - 1]) return false;
  const bool leap = (t.year % 4 == 0 && t.year % 100 != 0) || t.year % 400 == 0;
  return (t.month != 2 || t.day <= 28 || leap) && t.hour >= 0 && t.hour < 24 && t.minute >= 0 && t.minute < 60;
}

}  // namespace

LocalZone ZoneAtLocalTime(std::string_view zoneId, const LocalTime& local, std::string_view folder) {
  LocalZone result;
  const std::optional<ZoneFile> zone = IsRealDate(local) ? ZoneFile::Load(zoneId, folder) : std::nullopt;
  if (!zone) return result;  // UnknownZone
  const std::optional<int> winterStandard = NegativeSavingStandard(*zone, local.year);
  const std::vector<Offset> readings = ReadingsOfLocalTime(*zone, local);
  if (readings.size() == 1) {
    result.choices.push_back(MakeChoice(readings.front(), zoneId, winterStandard));
    result.status = result.choices.front().zonePosition >= 0 ? LocalZone::Status::Settled : LocalZone::Status::NoListEntry;
  } else if (readings.empty()) {
    const auto [before, after] = OffsetsAround(*zone, local);
    result.status = LocalZone::Status::NonExistent;
    result.choices = {MakeChoice(before, zoneId, winterStandard), MakeChoice(after, zoneId, winterStandard)};
  } else {
    result.status = LocalZone::Status::Repeated;
    result.choices = {MakeChoice(readings[0], zoneId, winterStandard), MakeChoice(readings[1], zoneId, winterStandard)};
  }
  return result;
}

std::string FormatUtcOffset(int eastSeconds) {
  const int s = eastSeconds < 0 ? -eastSeconds : eastSeconds;
  char text[24];
  if (s % 60)
    std::snprintf(text, sizeof text, "UTC%c%02d:%02d:%02d", eastSeconds < 0 ? '-' : '+', s / 3600, s / 60 % 60, s % 60);
  else
    std::snprintf(text, sizeof text, "UTC%c%02d:%02d", eastSeconds < 0 ? '-' : '+', s / 3600, s / 60 % 60);
  return text;
}

std::string DescribeChoice(const ZoneChoice& c) {
  std::string zone;
  if (c.zonePosition >= 0 && c.zonePosition < kZoneCount) {
    const std::string_view row = ZoneTable[static_cast<std::size_t>(c.zonePosition)].text;
    zone = std::string(row.substr(0, row.find(',')));
  } else {
    zone = FormatUtcOffset(c.daylightSaving ? c.standardOffsetSeconds : c.utcOffsetSeconds);
  }
  return zone + (c.daylightSaving ? ", daylight saving in force" : ", no daylight saving");
}

}  // namespace quillora::tz
