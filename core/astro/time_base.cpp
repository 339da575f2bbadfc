#include "core/astro/time_base.h"

#include <chrono>
#include <cmath>
#include <cstdint>


namespace quillora {
namespace {

using namespace std::chrono;

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

}  // namespace

double JulianDayNumber(int month, int day, int year) {
  const std::int64_t m = 12 * (static_cast<std::int64_t>(year) + 4800) + month - 3;
  const std::int64_t n = FloorDiv(365 * m + 2 * (m - 12 * FloorDiv(m, 12)) + 7, 12);
  std::int64_t j = day + n + FloorDiv(m, 48) - 32083;
  if (j >= 2299171) j = j + FloorDiv(m, 4800) - FloorDiv(m, 1200) + 38;
  return static_cast<double>(j);
}

double DayNumberJ2000(int year, int month, int day, int hour, int minute) {
  // The classic 367 * year formula treats 1900 as a leap year; counting the
  // days with the real calendar keeps January and February 1900 (and the last
  // day of 1899, reached from east of Greenwich) right. The whole-day part is
  // a half-integer either way, so later dates agree to the last bit.
  const sys_days date{year_month_day{std::chrono::year{year},
                                     std::chrono::month{static_cast<unsigned>(month)},
                                     std::chrono::day{static_cast<unsigned>(day)}}};
  const sys_days epoch{2000y / January / 1d};
  const double wholeDays = static_cast<double>((date - epoch).count()) - 0.5;
  return wholeDays + (hour + minute / 60.0) / 24;
}


int UniversalOffsetMinutes(const BirthData& birth, ZoneOffset zone) {
  return 60 * zone.SignedZoneHours + zone.SignedZoneMinutes - (birth.DST ? 60 : 0);
}

int UniversalOffsetMinutes(const EngineInput& input) { return UniversalOffsetMinutes(input.birth, input.zone); }

double UniversalHours(const EngineInput& input) {
  const BirthData& b = input.birth;
  // Zones are whole quarter hours, so the offset in hours is exact and this
  // is the same sum, bit for bit, as adding the hour and minute parts.
  const double hours = (b.Hour + b.Minute / 60.0) + UniversalOffsetMinutes(input) / 60.0;
  // Only a local mean time has seconds; the sum above stays untouched otherwise.
  if (input.zone.SignedZoneSeconds == 0) return hours;
  return hours + input.zone.SignedZoneSeconds / 3600.0;
}

namespace {

// The birth moment on the universal clock; nullopt when the local date is
// not in the calendar.
std::optional<sys_seconds> UniversalMoment(const EngineInput& input) {
  const BirthData& b = input.birth;
  // chrono::month and chrono::day hold only small values; refuse the rest first.
  if (b.Month < 1 || b.Month > 12 || b.Day < 1 || b.Day > 31) return std::nullopt;
  const year_month_day local{std::chrono::year{b.Year}, std::chrono::month{static_cast<unsigned>(b.Month)},
                             std::chrono::day{static_cast<unsigned>(b.Day)}};
  if (!local.ok()) return std::nullopt;
  return sys_days{local} + hours{b.Hour} + minutes{b.Minute} + minutes{UniversalOffsetMinutes(input)} +
         seconds{input.zone.SignedZoneSeconds};
}

}  // namespace

std::optional<UniversalDateTime> UniversalDateTimeOf(const EngineInput& input) {
  const std::optional<sys_seconds> universal = UniversalMoment(input);
  if (!universal) return std::nullopt;
  const sys_days day = floor<days>(*universal);
  const year_month_day ymd{day};
  const auto secondOfDay = (*universal - day).count();
  return UniversalDateTime{static_cast<int>(ymd.year()), static_cast<int>(unsigned(ymd.month())),
                           static_cast<int>(unsigned(ymd.day())), static_cast<int>(secondOfDay / 3600),
                           static_cast<int>(secondOfDay / 60 % 60), static_cast<int>(secondOfDay % 60)};
}

UniversalTime UniversalTimeOf(const EngineInput& input) {
  const BirthData& b = input.birth;
  UniversalTime t;
  t.localJulianDay = JulianDayNumber(b.Month, b.Day, b.Year);
  t.hours = UniversalHours(input);
  const std::optional<sys_seconds> universal = UniversalMoment(input);
  if (!universal) return t;
  // DayNumberJ2000 of UniversalDateTimeOf, without the round trip through
  // the universal calendar date.
  const sys_days day = floor<days>(*universal);
  const auto secondOfDay = static_cast<int>((*universal - day).count());
  const int minuteOfDay = secondOfDay / 60;
  const sys_days epoch{2000y / January / 1d};
  t.dateExists = true;
  t.minutesSince2000 = floor<minutes>(*universal - epoch).count();
  t.secondOfMinute = secondOfDay % 60;
  t.daysSinceJ2000 =
      (static_cast<double>((day - epoch).count()) - 0.5) + (minuteOfDay / 60 + (minuteOfDay % 60) / 60.0) / 24;
  // Seconds come only from a local mean time; whole minutes keep the sum above.
  if (secondOfDay % 60 != 0) t.daysSinceJ2000 += (secondOfDay % 60) / 86400.0;
  return t;
}

}  // namespace quillora
