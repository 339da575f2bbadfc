#include "core/astro/birth_time_span.h"

#include <chrono>

#include "core/astro/ascendant.h"
#include "core/astro/engine.h"
#include "core/astro/position_label.h"
#include "core/astro/time_base.h"

namespace quillora {

BirthData ShiftBirthMinutes(const BirthData& birth, int minutes) {
  using namespace std::chrono;
  const sys_days date{year_month_day{year{birth.Year}, month{static_cast<unsigned>(birth.Month)},
                                     day{static_cast<unsigned>(birth.Day)}}};
  const sys_time<std::chrono::minutes> moment =
      date + hours{birth.Hour} + std::chrono::minutes{birth.Minute + minutes};
  const sys_days newDate = floor<days>(moment);
  const year_month_day ymd{newDate};
  const auto minuteOfDay = (moment - newDate).count();
  BirthData shifted = birth;
  shifted.Year = static_cast<std::int16_t>(static_cast<int>(ymd.year()));
  shifted.Month = static_cast<std::int16_t>(static_cast<unsigned>(ymd.month()));
  shifted.Day = static_cast<std::int16_t>(static_cast<unsigned>(ymd.day()));
  shifted.Hour = static_cast<std::int16_t>(minuteOfDay / 60);
  shifted.Minute = static_cast<std::int16_t>(minuteOfDay % 60);
  return shifted;
}

namespace {

// Minutes the sign holds going one way, and the sign met beyond them. Each
// minute gives the ascendant exactly as CalcAscendant computes it for the
// birth data moved by that many minutes: it reads only the local date's day
// number and the universal hours, and a day's move changes the day number
// by one, so the clock is stepped here without a calendar.
void SpanOneWay(const EngineInput& input, int sign, int step, int& span, int& signBeyond) {
  const BirthData& b = input.birth;
  const int offsetMinutes = UniversalOffsetMinutes(input);
  UniversalTime ut;
  ut.localJulianDay = JulianDayNumber(b.Month, b.Day, b.Year);
  int minuteOfDay = 60 * b.Hour + b.Minute;
  for (int k = 1; k <= kMaxSpanMinutes; ++k) {
    minuteOfDay += step;
    if (minuteOfDay < 0) {
      minuteOfDay += 1440;
      ut.localJulianDay -= 1;
    } else if (minuteOfDay >= 1440) {
      minuteOfDay -= 1440;
      ut.localJulianDay += 1;
    }
    // The same sum as UniversalHours, bit for bit.
    ut.hours = (minuteOfDay / 60 + (minuteOfDay % 60) / 60.0) + offsetMinutes / 60.0;
    const int s = ToSignPosition(AscendantLongitudeDeg(ut, b)).sign;
    if (s != sign) {
      span = k - 1;
      signBeyond = s;
      return;
    }
  }
  span = kMaxSpanMinutes;
  signBeyond = -1;
}

}  // namespace

AscendantSpan AscendantSignSpan(const EngineInput& input) {
  const int sign = ToSignPosition(CalcAscendant(input)).sign;
  AscendantSpan span;
  SpanOneWay(input, sign, -1, span.earlier, span.earlierSign);
  SpanOneWay(input, sign, +1, span.later, span.laterSign);
  return span;
}

}  // namespace quillora
