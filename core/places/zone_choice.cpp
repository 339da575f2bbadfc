/*
 * Turns a zone id and a local date and time into one or two readings of the clock, each a
 * ZoneChoice, and expresses each reading as the input window's zone, tick and labels.
 * ZoneAtLocalTime checks the date, loads the zone file and finds a winter standard for years whose
 * saving runs negative. It then passes each reading through MakeChoice. A choice's zone(), name
 * and description all start from expressedSeconds, and ApplyChoice writes the choice into the
 * form.
 */
#include "core/places/zone_choice.h"

#include <algorithm>
#include <array>
#include <optional>

#include "core/entry/months.h"

namespace quillora::tz {

namespace {

// The choice a reading of the clock stands for. `winterStandard`: the
// zone's winter offset, where tzdata counts winter as "negative" saving
// (Ireland's legal standard time is its summer time).
ZoneChoice MakeChoice(const Offset& offset, std::string_view zoneId, std::optional<int> winterStandard) {
  ZoneChoice c;
  c.zoneId = std::string(zoneId);
  c.utcOffsetSeconds = offset.utcSeconds;
  c.standardOffsetSeconds = winterStandard ? *winterStandard : offset.standardSeconds;
  // The saving in force decides the tick. For example, 7200 in force over a 3600 standard gives
  // 3600, so the tick is set and the box stands for 3600. A saving of 1800 leaves the tick off,
  // and the box stands for the whole 5400.
  const int daylight = c.utcOffsetSeconds - c.standardOffsetSeconds;
  // The list's daylight-saving tick stands for one hour ahead of the zone's
  // standard time; any other saving (double summer time, half an hour) is
  // expressed by the whole offset.
  c.daylightSaving = daylight == 3600;
  // This must follow the daylightSaving assignment, because expressedSeconds reads it.
  c.zonePosition = PreferredZonePosition(c.expressedSeconds(), zoneId);
  // A mean time keeps its meridian's seconds (Amsterdam's +00:19:32 until
  // 1937); zone data calls the oldest ones LMT.
  c.localMeanTime = offset.abbreviation == "LMT" || c.expressedSeconds() % 60 != 0;
  return c;
}

// Samples noon on 15 January and 15 July. If either reading runs behind its standard offset, the
// smaller offset in force becomes standard. For example, a January reading of 0 against a standard
// of 3600 returns min(0, 3600) = 0.
std::optional<int> NegativeSavingStandard(const ZoneFile& zone, int year) {
  const Offset jan = zone.At(SecondsFromCivil(year, 1, 15, 12, 0));
  const Offset jul = zone.At(SecondsFromCivil(year, 7, 15, 12, 0));
  if (jan.utcSeconds >= jan.standardSeconds && jul.utcSeconds >= jul.standardSeconds) return std::nullopt;
  return std::min(jan.utcSeconds, jul.utcSeconds);
}

bool IsRealDate(const LocalTime& t) {
  return IsCalendarDate(t.year, t.month, t.day) && t.hour >= 0 && t.hour < 24 && t.minute >= 0 && t.minute < 60;
}

}  // namespace

BirthZone ZoneChoice::zone() const {
  // With no list entry, the box takes the nearest entry and carries the exact offset with its
  // label.
  if (zonePosition >= 0) return {zonePosition, std::nullopt};
  const int expressed = expressedSeconds();
  return {NearestZonePosition(expressed, zoneId), ExactZone{expressed, ExactZoneLabel(expressed, zoneId, localMeanTime)}};
}

LocalZone ZoneAtLocalTime(std::string_view zoneId, const LocalTime& local, std::string_view folder) {
  LocalZone result;
  // A date that is not in the calendar is rejected before any zone file is read.
  if (!IsRealDate(local)) {
    result.status = LocalZone::Status::NoSuchDate;
    return result;
  }
  const std::optional<ZoneFile> zone = ZoneFile::Load(zoneId, folder);
  if (!zone) return result;  // UnknownZone
  const std::optional<int> winterStandard = NegativeSavingStandard(*zone, local.year);
  const std::vector<Offset> readings = ReadingsOfLocalTime(*zone, local);
  if (readings.size() == 1) {
    result.choices.push_back(MakeChoice(readings.front(), zoneId, winterStandard));
    result.status = LocalZone::Status::Settled;
  } else if (readings.empty()) {
    // A skipped time has no reading, so the offsets just before and after the gap are offered, the
    // earlier first.
    const auto [before, after] = OffsetsAround(*zone, local);
    result.status = LocalZone::Status::NonExistent;
    result.choices = {MakeChoice(before, zoneId, winterStandard), MakeChoice(after, zoneId, winterStandard)};
  } else {
    result.status = LocalZone::Status::Repeated;
    // Only the first two readings are kept.
    result.choices = {MakeChoice(readings[0], zoneId, winterStandard), MakeChoice(readings[1], zoneId, winterStandard)};
  }
  return result;
}

std::string ExactZoneLabel(int eastSeconds, std::string_view zoneId, bool localMeanTime) {
  if (localMeanTime) return "local mean time, " + FormatUtcOffset(eastSeconds);
  std::string label = FormatUtcOffset(eastSeconds);
  if (!zoneId.empty()) label += " (" + std::string(zoneId) + ")";
  return label;
}

std::string ChoiceZoneName(const ZoneChoice& c) {
  // The position is checked against the table before indexing. The name is the row up to its first
  // comma, or the whole row when it has none.
  if (c.zonePosition >= 0 && c.zonePosition < kZoneCount) {
    const std::string_view row = ZoneTable[static_cast<std::size_t>(c.zonePosition)].text;
    return std::string(row.substr(0, row.find(',')));
  }
  return ExactZoneLabel(c.expressedSeconds(), c.zoneId, c.localMeanTime);
}

std::string DescribeChoice(const ZoneChoice& c) {
  return ChoiceZoneName(c) + (c.daylightSaving ? ", daylight saving in force: " : ", no daylight saving: ") +
         FormatUtcOffset(c.utcOffsetSeconds);
}

void ApplyChoice(InputForm& form, const ZoneChoice& choice) {
  BirthZone zone = choice.zone();
  form.zonePosition = zone.position;
  form.exactZone = std::move(zone.exact);
  form.dst = choice.daylightSaving;
}

std::string DescribeLocalTime(const LocalTime& t) {
  const auto two = [](int n) {
    std::string digits = std::to_string(n);
    // Pads 0 to 9 to two digits; other values, including negative ones, are left as they are.
    if (n >= 0 && n < 10) digits.insert(digits.begin(), '0');
    return digits;
  };
  return two(t.hour) + ":" + two(t.minute) + " on " + std::to_string(t.day) + " " + std::string(MonthName(t.month)) +
         " " + std::to_string(t.year);
}

}  // namespace quillora::tz
