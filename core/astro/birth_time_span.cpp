#include "core/astro/birth_time_span.h"

#include <chrono>

#include "core/astro/engine.h"
#include "core/astro/position_label.h"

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

// Minutes the sign holds going one way, and the sign met beyond them.
void SpanOneWay(const EngineInput& input, int sign, int step, int& span, int& signBeyond) {
  EngineInput moved = input;
  for (int k = 1; k <= kMaxSpanMinutes; ++k) {
    moved.birth = ShiftBirthMinutes(input.birth, step * k);
    const int s = ToSignPosition(CalcAscendant(moved)).sign;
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
