/*
 * Tests the reading of compiled zone files and the readings of local wall times built on them.
 * ZoneFile::Load finds a zone by its identifier, and At gives the east-positive offset and the
 * daylight flag at a moment in seconds. ZoneAtLocalTime turns a zone and a local date and time
 * into a status and the possible offsets, each tied to a list row by its standard offset.
 * DescribeChoice puts a choice into words, and ApplyChoice writes it into an InputForm.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <random>

#include "core/places/zone_choice.h"
#include "core/places/zone_file.h"

namespace quillora::tz {
namespace {

// The C library reads the same files: every moment of 1900-2050 must get
// the same offset and daylight flag from both, before and after each zone's
// last transition (where the footer's rule takes over).
TEST(ZoneFile, AgreesWithTheCLibrary) {
  const char* zones[] = {"America/New_York", "Europe/Madrid", "Asia/Kathmandu", "Europe/Dublin", "Australia/Sydney",
                         "Australia/Lord_Howe", "Pacific/Chatham", "America/Sao_Paulo", "Europe/London",
                         "America/St_Johns", "Africa/Casablanca"};
  // TZ is saved here and restored after the loop, so later tests see the environment as it was.
  const char* previous = std::getenv("TZ");
  const std::string saved = previous ? previous : "";
  // A fixed seed keeps the sampled moments the same on every run.
  std::mt19937_64 random(20240611);
  std::uniform_int_distribution<std::int64_t> moment(SecondsFromCivil(1900, 1, 1, 0, 0), SecondsFromCivil(2050, 12, 31, 23, 59));
  for (const char* id : zones) {
    SCOPED_TRACE(id);
    const std::optional<ZoneFile> zone = ZoneFile::Load(id);
    ASSERT_TRUE(zone);
    // The leading colon makes the C library load the named zone file rather than read TZ as a
    // rule, and tzset makes it read TZ again.
    setenv("TZ", (std::string(":") + id).c_str(), 1);
    tzset();
    int mismatches = 0;
    // At most five failures are reported for each zone, to keep the output short.
    for (int i = 0; i < 5000 && mismatches < 5; ++i) {
      const std::int64_t t = moment(random);
      const std::time_t ct = static_cast<std::time_t>(t);
      std::tm tm{};
      localtime_r(&ct, &tm);
      const Offset o = zone->At(t);
      // tm_gmtoff counts seconds east of UTC, the same sign as utcSeconds, and any positive
      // tm_isdst counts as daylight saving.
      if (o.utcSeconds != tm.tm_gmtoff || o.daylightSaving != (tm.tm_isdst > 0)) {
        ++mismatches;
        ADD_FAILURE() << "at " << t << ": " << o.utcSeconds << "/" << o.daylightSaving << " against " << tm.tm_gmtoff
                      << "/" << tm.tm_isdst;
      }
    }
  }
  if (previous) setenv("TZ", saved.c_str(), 1); else unsetenv("TZ");
  tzset();
}

TEST(ZoneFile, RefusesWhatIsNoZone) {
  // Loading refuses paths with '..' (even one that would lead back to a real zone), absolute
  // paths, a bare directory name and unknown names.
  for (const char* id : {"", "Nowhere/City", "../../etc/passwd", "/etc/passwd", "Europe/../Europe/Madrid", "America"})
    EXPECT_FALSE(ZoneFile::Load(id)) << id;
  // Parse needs more than the TZif magic at the start.
  EXPECT_FALSE(ZoneFile::Parse("TZif2 not really"));
  EXPECT_FALSE(ZoneFile::Parse(""));
}

TEST(ZoneAtLocalTime, ReadingsOfLocalTimes) {
  using Status = LocalZone::Status;
  struct Case {
    const char* zone;
    LocalTime local;
    Status status;
    struct Choice {
      int utc, standard;
      bool tick;
      int entry;
    };
    std::vector<Choice> choices;  // utc offset, standard offset, tick, list entry
  };
  // The entry is the list row of the standard offset, so New York's summer and winter readings
  // both give 27; it is -1 where no row has that offset, as with Kathmandu's 20700 s. In a gap
  // (NonExistent) or an overlap (Repeated) the choices come in the order their offsets held,
  // before the change and then after it: standard then daylight in April, daylight then standard
  // in October.
  const Case cases[] = {
      {"America/New_York", {1980, 6, 15, 10, 30}, Status::Settled, {{-14400, -18000, true, 27}}},
      {"America/New_York", {1980, 1, 15, 10, 30}, Status::Settled, {{-18000, -18000, false, 27}}},
      {"America/New_York", {2045, 7, 1, 12, 0}, Status::Settled, {{-14400, -18000, true, 27}}},  // footer rule
      {"America/New_York", {1980, 4, 27, 2, 30}, Status::NonExistent,
       {{-18000, -18000, false, 27}, {-14400, -18000, true, 27}}},
      {"America/New_York", {1980, 10, 26, 1, 30}, Status::Repeated,
       {{-14400, -18000, true, 27}, {-18000, -18000, false, 27}}},
      {"Europe/Madrid", {1990, 7, 1, 12, 0}, Status::Settled, {{7200, 3600, true, 20}}},
      {"Europe/Madrid", {2048, 12, 24, 18, 0}, Status::Settled, {{3600, 3600, false, 20}}},
      {"Europe/London", {1944, 6, 6, 12, 0}, Status::Settled, {{7200, 0, false, 15}}},  // double summer time
      {"Europe/Dublin", {2020, 1, 15, 12, 0}, Status::Settled, {{0, 0, false, 29}}},  // winter is "negative" saving
      {"Europe/Dublin", {2020, 7, 15, 12, 0}, Status::Settled, {{3600, 0, true, 29}}},
      {"Australia/Sydney", {2045, 1, 15, 12, 0}, Status::Settled, {{39600, 36000, true, 8}}},
      {"Asia/Kathmandu", {2020, 6, 1, 12, 0}, Status::Settled, {{20700, 20700, false, -1}}},
      // Chatham's summer time is one hour on its own +12:45.
      {"Pacific/Chatham", {1981, 2, 10, 12, 0}, Status::Settled, {{49500, 45900, true, -1}}},
      // Apia moved across the date line at the end of 2011: +13 with an hour of saving.
      {"Pacific/Apia", {2012, 2, 17, 22, 14}, Status::Settled, {{50400, 46800, true, 46}}},
      // Moscow in the summer of 1991 was on Eastern European Time with saving.
      {"Europe/Moscow", {1991, 7, 1, 12, 0}, Status::Settled, {{10800, 7200, true, 26}}},
      {"Europe/Amsterdam", {1930, 1, 15, 12, 0}, Status::Settled, {{1172, 1172, false, -1}}},
      {"Europe/Amsterdam", {1930, 7, 15, 12, 0}, Status::Settled, {{4772, 1172, true, -1}}},
      {"Pacific/Chatham", {1981, 3, 1, 3, 0}, Status::Repeated, {{49500, 45900, true, -1}, {45900, 45900, false, -1}}},
      {"Nowhere/City", {2020, 6, 1, 12, 0}, Status::UnknownZone, {}},
      {"Europe/Madrid", {2021, 2, 29, 12, 0}, Status::NoSuchDate, {}},
      {"Nowhere/City", {2021, 4, 31, 12, 0}, Status::NoSuchDate, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.zone) + " " + std::to_string(c.local.year) + "-" + std::to_string(c.local.month) + "-" +
                 std::to_string(c.local.day) + " " + std::to_string(c.local.hour));
    const LocalZone z = ZoneAtLocalTime(c.zone, c.local);
    // The date is checked before the zone: Nowhere/City on April 31 gives NoSuchDate, not
    // UnknownZone, and neither status has choices.
    EXPECT_EQ(z.status, c.status);
    // ASSERT ends the case on a count mismatch, before the indexing below could run past the end.
    ASSERT_EQ(z.choices.size(), c.choices.size());
    for (std::size_t i = 0; i < c.choices.size(); ++i) {
      EXPECT_EQ(z.choices[i].utcOffsetSeconds, c.choices[i].utc) << i;
      EXPECT_EQ(z.choices[i].standardOffsetSeconds, c.choices[i].standard) << i;
      EXPECT_EQ(z.choices[i].daylightSaving, c.choices[i].tick) << i;
      EXPECT_EQ(z.choices[i].zonePosition, c.choices[i].entry) << i;
    }
  }
}

TEST(ZoneAtLocalTime, ExactZonesNameTheOffsetInForce) {
  struct Case {
    const char* zone;
    LocalTime local;
    const char* described;
    const char* label;  // the exact zone put into the form, "" for a list entry
    int nearest;        // the list entry line 7 of a saved reading holds
    bool tick;
  };
  // An offset on the list is described by its row's name. An offset off the list gets an exact
  // zone labelled with its standard offset rather than the one in force, as Amsterdam's summer
  // shows, and its nearest row goes into zonePosition; 29 is the row that Dublin's zero standard
  // offset also maps to.
  const Case cases[] = {
      {"America/New_York", {1980, 6, 15, 10, 30}, "Eastern Standard Time, daylight saving in force: UTC-04:00", "",
       27, true},
      {"Asia/Kathmandu", {1990, 5, 1, 10, 0}, "UTC+05:45 (Asia/Kathmandu), no daylight saving: UTC+05:45",
       "UTC+05:45 (Asia/Kathmandu)", 34, false},
      {"Pacific/Chatham", {1981, 2, 10, 12, 0},
       "UTC+12:45 (Pacific/Chatham), daylight saving in force: UTC+13:45", "UTC+12:45 (Pacific/Chatham)", 48, true},
      {"Europe/Amsterdam", {1930, 1, 15, 12, 0}, "local mean time, UTC+00:19:32, no daylight saving: UTC+00:19:32",
       "local mean time, UTC+00:19:32", 29, false},
      // Amsterdam kept summer time on its mean time.
      {"Europe/Amsterdam", {1930, 7, 15, 12, 0}, "local mean time, UTC+00:19:32, daylight saving in force: UTC+01:19:32",
       "local mean time, UTC+00:19:32", 29, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zone);
    const LocalZone z = ZoneAtLocalTime(c.zone, c.local);
    ASSERT_EQ(z.choices.size(), 1u);
    EXPECT_EQ(DescribeChoice(z.choices[0]), c.described);
    InputForm form;
    // The form starts with another row and a stale exact zone, so the test shows that ApplyChoice
    // overwrites both and clears the exact zone for a list row.
    form.zonePosition = 3;
    form.exactZone = ExactZone{1, "stale"};
    ApplyChoice(form, z.choices[0]);
    EXPECT_EQ(form.zonePosition, c.nearest);
    EXPECT_EQ(form.dst, c.tick);
    EXPECT_EQ(form.exactZone ? form.exactZone->label : "", c.label);
    if (form.exactZone) {
      // The stored seconds must equal what the choice expresses, so the label and the seconds
      // state the same offset.
      EXPECT_EQ(form.exactZone->eastSeconds, z.choices[0].expressedSeconds());
    }
  }
}

}  // namespace
}  // namespace quillora::tz
