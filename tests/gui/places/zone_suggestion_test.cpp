#include "gui/places/zone_suggestion.h"

#include <gtest/gtest.h>

#include <QTimeZone>

#include <set>

#include "core/entry/zones.h"
#include "core/places/place_search.h"

namespace quillora::places {
namespace {

using Status = ZoneSuggestion::Status;

int Position(std::string_view text) { return ZonePositionByText(text); }

TEST(ZoneSuggestion, SettledDatesMapOntoTheList) {
  const struct {
    const char* zone;
    LocalDateTime local;
    const char* entry;
    bool dst;
  } cases[] = {
      {"Europe/Madrid", {1980, 6, 15, 12, 0}, "Central European Time,CET,-1.0", true},
      {"Europe/Madrid", {1980, 1, 15, 12, 0}, "Central European Time,CET,-1.0", false},
      {"America/New_York", {1950, 1, 15, 12, 0}, "Eastern Standard Time,EST,5.0", false},
      {"America/New_York", {1943, 1, 15, 12, 0}, "Eastern Standard Time,EST,5.0", true},  // war time
      {"America/Chicago", {1990, 7, 4, 9, 0}, "Central Standard Time,CST,6.0", true},
      {"Asia/Kolkata", {1990, 7, 4, 9, 0}, "Indian Time, IST, -5.5", false},
      {"Australia/Perth", {2000, 1, 1, 0, 0}, "Australian Western Standard Time,AWST,-8.0", false},
      {"Asia/Shanghai", {2000, 1, 1, 0, 0}, "China Coast Time,CCT,-8.0", false},
      {"Europe/London", {1944, 6, 6, 6, 30}, "British Double Summer Time,BDST,-2.0", false},
      {"Europe/London", {1985, 12, 25, 12, 0}, "Greenwich Mean Time,GMT,0.0", false},
      {"America/St_Johns", {1985, 12, 25, 12, 0}, "Newfoundland Standard Time,NST,3.5", false},
      // tzdata counts Irish winter time as saving below standard time; people
      // there call summer time daylight saving.
      {"Europe/Dublin", {1990, 7, 1, 12, 0}, "Greenwich Mean Time,GMT,0.0", true},
      {"Europe/Dublin", {1990, 1, 1, 12, 0}, "Greenwich Mean Time,GMT,0.0", false},
      {"Europe/Zurich", {1980, 6, 15, 12, 0}, "Central European Time,CET,-1.0", false},  // no summer time before 1981
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.zone) + " " + std::to_string(c.local.year));
    const ZoneSuggestion s = SuggestZone(c.zone, c.local);
    ASSERT_EQ(s.status, Status::Settled) << s.message.toStdString();
    ASSERT_EQ(s.choices.size(), 1u);
    EXPECT_EQ(s.choices[0].zonePosition, Position(c.entry));
    EXPECT_EQ(s.choices[0].daylightSaving, c.dst);
  }
}

TEST(ZoneSuggestion, NoListEntryIsSaidPlainly) {
  const struct {
    const char* zone;
    LocalDateTime local;
    const char* offset;
  } cases[] = {
      {"Asia/Kathmandu", {2020, 6, 1, 12, 0}, "UTC+05:45"},
      {"Asia/Kabul", {2020, 6, 1, 12, 0}, "UTC+04:30"},
      {"Europe/Amsterdam", {1930, 6, 1, 12, 0}, "UTC+01:19:32"},  // summer time on local mean time
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.zone);
    const ZoneSuggestion s = SuggestZone(c.zone, c.local);
    EXPECT_EQ(s.status, Status::NoListEntry);
    ASSERT_EQ(s.choices.size(), 1u);
    EXPECT_EQ(s.choices[0].zonePosition, -1);
    EXPECT_TRUE(s.message.startsWith(QStringLiteral("No zone in the list has ") + c.offset)) << s.message.toStdString();
  }
}

TEST(ZoneSuggestion, ClockChangesGiveBothChoices) {
  const int cet = Position("Central European Time,CET,-1.0");
  // 02:30 never happened in Madrid on 6 April 1980; 02:30 on 28 September
  // 1980 happened twice.
  const ZoneSuggestion gap = SuggestZone("Europe/Madrid", {1980, 4, 6, 2, 30});
  EXPECT_EQ(gap.status, Status::NonExistent);
  ASSERT_EQ(gap.choices.size(), 2u);
  EXPECT_EQ(gap.choices[0].zonePosition, cet);
  EXPECT_FALSE(gap.choices[0].daylightSaving);
  EXPECT_EQ(gap.choices[1].zonePosition, cet);
  EXPECT_TRUE(gap.choices[1].daylightSaving);
  EXPECT_EQ(gap.message.toStdString(),
            "02:30 on 6 April 1980 did not exist in Europe/Madrid: the clocks were put forward. Either "
            "Central European Time, no daylight saving, or Central European Time, daylight saving in force.");

  const ZoneSuggestion twice = SuggestZone("Europe/Madrid", {1980, 9, 28, 2, 30});
  EXPECT_EQ(twice.status, Status::Repeated);
  ASSERT_EQ(twice.choices.size(), 2u);
  EXPECT_TRUE(twice.choices[0].daylightSaving);  // the first time, still on summer time
  EXPECT_FALSE(twice.choices[1].daylightSaving);
  EXPECT_EQ(twice.choices[1].zonePosition, cet);
  EXPECT_TRUE(twice.message.contains(QStringLiteral("happened twice")));
}

TEST(ZoneSuggestion, UnknownZoneOrDateLeavesTheZone) {
  EXPECT_EQ(SuggestZone("Nowhere/Atlantis", {2000, 1, 1, 0, 0}).status, Status::UnknownZone);
  EXPECT_EQ(SuggestZone("Europe/Madrid", {1901, 2, 29, 0, 0}).status, Status::UnknownZone);
}

TEST(ZoneSuggestion, PreferenceTableMatchesTheList) {
  // Every offset the list has maps to an entry with that very offset, and
  // regional choices too.
  std::set<int> offsets;
  for (const ZoneRow& row : ZoneTable) offsets.insert(row.SignedZoneHours * 60 + row.SignedZoneMinutes);
  for (const char* zone : {"", "Australia/Perth", "Europe/London", "Pacific/Guam", "Asia/Novosibirsk"}) {
    for (int west : offsets) {
      SCOPED_TRACE(std::string(zone) + " " + std::to_string(west));
      const int p = PreferredZonePosition(west, zone);
      ASSERT_GE(p, 0);
      EXPECT_EQ(ZoneTable[p].SignedZoneHours * 60 + ZoneTable[p].SignedZoneMinutes, west);
    }
  }
  EXPECT_EQ(PreferredZonePosition(-345), -1);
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
