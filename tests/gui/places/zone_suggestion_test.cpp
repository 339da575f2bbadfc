#include "gui/places/zone_suggestion.h"

#include <gtest/gtest.h>

#include <QTimeZone>

#include <optional>
#include <random>

#include "cli/birth_place.h"
#include "core/entry/zones.h"
#include "core/places/place_search.h"
#include "core/reading/reading.h"

namespace quillora::places {
namespace {

using Status = tz::LocalZone::Status;

int Position(std::string_view text) { return ZonePositionByText(text); }

TEST(ZoneSuggestion, SettledDatesMapOntoTheList) {
  const struct {
    const char* zone;
    tz::LocalTime local;
    const char* entry;
    bool dst;
  } cases[] = {
      {"Europe/Madrid", {1980, 6, 15, 12, 0}, "Central European Time,CET,-1.0", true},
      {"America/New_York", {1943, 1, 15, 12, 0}, "Eastern Standard Time,EST,5.0", true},  // war time
      {"Australia/Perth", {2000, 1, 1, 0, 0}, "Australian Western Standard Time,AWST,-8.0", false},
      {"Europe/London", {1944, 6, 6, 6, 30}, "British Double Summer Time,BDST,-2.0", false},
      {"America/St_Johns", {1985, 12, 25, 12, 0}, "Newfoundland Standard Time,NST,3.5", false},
      // tzdata counts Irish winter time as saving below standard time; people
      // there call summer time daylight saving.
      {"Europe/Dublin", {1990, 7, 1, 12, 0}, "Greenwich Mean Time,GMT,0.0", true},
      {"Europe/Zurich", {1980, 6, 15, 12, 0}, "Central European Time,CET,-1.0", false},  // no summer time before 1981
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.zone) + " " + std::to_string(c.local.year));
    const ZoneSuggestion s = SuggestZone(c.zone, c.local);
    ASSERT_EQ(s.zone.status, Status::Settled) << s.message.toStdString();
    EXPECT_TRUE(s.message.isEmpty());
    InputForm form;
    ApplySuggestion(form, s, 0);
    EXPECT_EQ(form.zonePosition, Position(c.entry));
    EXPECT_EQ(form.dst, c.dst);
    EXPECT_FALSE(form.exactZone);
  }
}

TEST(ZoneSuggestion, ClockChangesAndOddDatesAreSaidPlainly) {
  const ZoneSuggestion gap = SuggestZone("Europe/Madrid", {1980, 4, 6, 2, 30});
  EXPECT_EQ(gap.zone.status, Status::NonExistent);
  EXPECT_EQ(gap.message.toStdString(),
            "02:30 on 6 April 1980 did not exist in Europe/Madrid: the clocks were put forward that night. Was the "
            "time read by the clocks before the change or after it? Choose below.");
  // A doubled Chatham time: both readings are exact offsets, and both work.
  const ZoneSuggestion twice = SuggestZone("Pacific/Chatham", {1981, 3, 1, 3, 0});
  ASSERT_EQ(twice.zone.status, Status::Repeated);
  EXPECT_TRUE(twice.message.contains(QStringLiteral("happened twice")));
  InputForm first, second;
  ApplySuggestion(first, twice, 0);
  ApplySuggestion(second, twice, 1);
  ASSERT_TRUE(first.exactZone && second.exactZone);
  EXPECT_EQ(EastSeconds(ZoneOfForm(first, {}).offset()) + (first.dst ? 3600 : 0), 13 * 3600 + 45 * 60);
  EXPECT_EQ(EastSeconds(ZoneOfForm(second, {}).offset()) + (second.dst ? 3600 : 0), 12 * 3600 + 45 * 60);

  EXPECT_EQ(SuggestZone("Nowhere/Atlantis", {2000, 1, 1, 0, 0}).zone.status, Status::UnknownZone);
  const ZoneSuggestion noDate = SuggestZone("Europe/Madrid", {1901, 2, 29, 0, 0});
  EXPECT_EQ(noDate.zone.status, Status::NoSuchDate);
  EXPECT_EQ(noDate.message.toStdString(), messages::kBadFebruary);
  InputForm untouched;
  untouched.zonePosition = 3;
  ApplySuggestion(untouched, noDate, 0);
  EXPECT_EQ(untouched.zonePosition, 3);
}

// A local time within half an hour of a change of the zone's clocks in
// `year`, so that skipped and doubled times come up; nothing when the
// clocks did not change that year.
std::optional<tz::LocalTime> NearAClockChange(const tz::ZoneFile& zone, int year, int shiftMinutes) {
  std::int64_t t = tz::SecondsFromCivil(year, 1, 1, 0, 0);
  const std::int64_t end = tz::SecondsFromCivil(year + 1, 1, 1, 0, 0);
  for (; t < end; t += 6 * 3600) {
    if (zone.At(t).utcSeconds == zone.At(t + 6 * 3600).utcSeconds) continue;
    std::int64_t before = t, after = t + 6 * 3600;  // the change lies after `before`, by `after`
    while (after - before > 1) {
      const std::int64_t mid = before + (after - before) / 2;
      (zone.At(mid).utcSeconds == zone.At(before).utcSeconds ? before : after) = mid;
    }
    const std::int64_t local = after + zone.At(before).utcSeconds + shiftMinutes * 60;
    const std::int64_t days = local >= 0 ? local / 86400 : (local - 86399) / 86400;
    const int secondOfDay = static_cast<int>(local - days * 86400);
    // Civil date of `days` since 1970 by stepping from the year's first day.
    tz::LocalTime out{year, 1, 1, secondOfDay / 3600, secondOfDay / 60 % 60};
    std::int64_t left = days - tz::SecondsFromCivil(year, 1, 1, 0, 0) / 86400;
    if (left < 0 || left > 365) return std::nullopt;
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    while (true) {
      const int length = kDays[out.month - 1] + (out.month == 2 && IsLeapYear(year) ? 1 : 0);
      if (left < length) break;
      left -= length;
      if (++out.month > 12) return std::nullopt;
    }
    out.day = static_cast<int>(left) + 1;
    return out;
  }
  return std::nullopt;
}

// The window's path (what Find Place puts into the form) and the
// companion's (--tz, --place and records) over random zones and local
// times: the same zone, tick and exact offset every time, or for a time that
// reads two ways, the companion refusing it and taking each reading on
// request. The offsets in force are checked against Qt's own reading of the
// zone files as well.
TEST(ZoneSuggestion, WindowAndCompanionAgreeOnRandomBirths) {
  const std::vector<std::string_view>& zones = PlaceIndex::Builtin().zoneIds();
  ASSERT_GT(zones.size(), 300u);
  std::mt19937 random(20240611);
  std::uniform_int_distribution<int> zone(0, static_cast<int>(zones.size()) - 1), year(1900, 2050), month(1, 12),
      day(1, 31), hour(0, 23), minute(0, 59);
  const cli::DstWords words{"--dst", "--no-dst"};
  int twoWays = 0, exact = 0, checkedWithQt = 0;
  for (int i = 0; i < 100000; ++i) {
    const std::string id(zones[static_cast<std::size_t>(zone(random))]);
    tz::LocalTime local{year(random), month(random), day(random), hour(random), minute(random)};
    // One birth in five is put next to a change of the clocks.
    if (i % 5 == 0) {
      const std::optional<tz::ZoneFile> file = tz::ZoneFile::Load(id);
      ASSERT_TRUE(file);
      if (const auto near = NearAClockChange(*file, local.year, minute(random) - 30)) local = *near;
    }
    InputForm base;
    base.year = local.year, base.month = local.month, base.day = local.day;
    base.hour = local.hour, base.minute = local.minute;
    base.zonePosition = 3;
    SCOPED_TRACE(id + " " + tz::DescribeLocalTime(local));

    const ZoneSuggestion s = SuggestZone(id, local);
    InputForm window = base;
    ApplySuggestion(window, s, 0);
    InputForm companion = base;
    const std::string error = cli::ApplyZoneId(companion, id, std::nullopt, words);

    if (s.zone.status == Status::NoSuchDate) {
      ASSERT_EQ(error, s.message.toStdString());
      ASSERT_EQ(error, std::string(DateValidation(base.year, base.month, base.day).message));
      continue;
    }
    ASSERT_EQ(s.zone.status == Status::Settled, error.empty()) << error;
    if (s.zone.status == Status::Settled) {
      ASSERT_EQ(companion.zonePosition, window.zonePosition);
      ASSERT_EQ(companion.exactZone, window.exactZone);
      ASSERT_EQ(companion.dst, window.dst);
      exact += window.exactZone.has_value();
    } else {
      ++twoWays;
      ASSERT_EQ(s.zone.choices.size(), 2u);
      for (int k = 0; k < 2; ++k) {
        const tz::ZoneChoice& c = s.zone.choices[static_cast<std::size_t>(k)];
        InputForm chosen = base;
        ApplySuggestion(chosen, s, k);
        InputForm asked = base;
        if (s.zone.choices[0].daylightSaving != s.zone.choices[1].daylightSaving) {
          ASSERT_EQ(cli::ApplyZoneId(asked, id, c.daylightSaving, words), "");
        } else {
          // Neither reading is told apart by the tick: the companion takes
          // the offset itself.
          asked.dst = false;
          cli::ApplyUtcOffset(asked, c.utcOffsetSeconds);
          chosen.exactZone.reset();
          chosen.zonePosition = -1;
        }
        ASSERT_EQ(EastSeconds(ZoneOfForm(asked, {}).offset()) + (asked.dst ? 3600 : 0), c.utcOffsetSeconds);
        if (chosen.zonePosition >= 0) {
          ASSERT_EQ(asked.zonePosition, chosen.zonePosition);
          ASSERT_EQ(asked.exactZone, chosen.exactZone);
          ASSERT_EQ(asked.dst, chosen.dst);
        }
      }
    }

    // Qt reads the same files its own way; every 10th birth is checked against it.
    if (i % 10 == 0 && s.zone.status == Status::Settled) {
      const QTimeZone qt(QByteArray::fromStdString(id));
      const QDateTime when(QDate(local.year, local.month, local.day), QTime(local.hour, local.minute), qt);
      ASSERT_EQ(qt.offsetFromUtc(when), s.zone.choices[0].utcOffsetSeconds);
      ++checkedWithQt;
    }
  }
  // The sample reaches the cases that matter.
  EXPECT_GT(twoWays, 1000);
  EXPECT_GT(exact, 100);
  EXPECT_GT(checkedWithQt, 5000);
}

TEST(PlaceTable, EveryZoneIdIsKnownToQt) {
  const PlaceIndex& index = PlaceIndex::Builtin();
  ASSERT_GT(index.zoneIds().size(), 300u);
  for (std::string_view id : index.zoneIds()) {
    EXPECT_TRUE(QTimeZone(QByteArray(id.data(), static_cast<qsizetype>(id.size()))).isValid()) << id;
  }
}

}  // namespace
}  // namespace quillora::places
