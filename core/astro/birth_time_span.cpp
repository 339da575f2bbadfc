#include "core/astro/birth_time_span.h"

#include <algorithm>
#include <chrono>
#include <cmath>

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

// The ascendant's sign with the birth moved by `k` minutes on the local clock,
// exactly as CalcAscendant computes it for ShiftBirthMinutes(birth, k): it
// reads only the local date's day number and the universal hours, and a day's
// move changes the day number by one, so the clock moves here without a
// calendar.
class SignAtMinute {
 public:
  explicit SignAtMinute(const EngineInput& input)
      : signedLongitudeDeg_(SignedLongitudeDeg(input.birth)),
        tanLat_(TanLatitude(SignedLatitudeDeg(input.birth))),
        offsetMinutes_(UniversalOffsetMinutes(input)),
        julianDay_(JulianDayNumber(input.birth.Month, input.birth.Day, input.birth.Year)),
        minuteOfDay_(60 * input.birth.Hour + input.birth.Minute) {}

  int operator()(int k) const { return ToSignPosition(LongitudeAt(k)).sign; }

  double tanLatitude() const { return tanLat_; }

  double LongitudeAt(int k) const {
    int minuteOfDay = minuteOfDay_ + k;
    int dayShift = 0;
    while (minuteOfDay < 0) minuteOfDay += 1440, --dayShift;
    while (minuteOfDay >= 1440) minuteOfDay -= 1440, ++dayShift;
    UniversalTime ut;
    ut.localJulianDay = julianDay_ + dayShift;
    // The same sum as UniversalHours, bit for bit.
    ut.hours = (minuteOfDay / 60 + (minuteOfDay % 60) / 60.0) + offsetMinutes_ / 60.0;
    return AscendantLongitudeDeg(ut, signedLongitudeDeg_, tanLat_);
  }

 private:
  double signedLongitudeDeg_;
  double tanLat_;  // the same at every minute: computed once
  int offsetMinutes_;
  double julianDay_;
  int minuteOfDay_;
};

// Below the polar circles the ascendant runs forward through the zodiac as
// time goes on, taking a whole day for the round, so within four hours it
// never comes back to a sign it has left: the minutes that keep the sign form
// one run from the birth on, and the first minute beyond it can be found by
// halving. Nearer the poles the rising point can jump to the opposite side,
// so there every minute is looked at. A margin of half a degree is kept below
// the polar circle (66 deg 33').
bool AscendantRunsForward(const BirthData& b) { return 60 * b.LatDeg + b.LatMin < 66 * 60; }

// Beyond the polar circles the ascendant is the direction of the point
// (x, y) = (-(sin R cos e + sin e tan lat), cos R), R the sidereal angle:
// it turns by at most 1 / |(x, y)| degrees per degree of R, and |(x, y)|
// stays above |sin e tan lat| - cos e there. The most it can move in a minute
// (R gains 0.2507 degrees a minute), with a margin, or 0 where that bound is
// too loose to help (just beyond the circle, where it grows without end).
double MostDegreesPerMinute(double tanLat) {
  // The obliquity lies between 23.43 and 23.46 degrees over 1900-2050.
  const double e = 23.40 * kDegreesToRadians;
  const double gap = std::sin(e) * std::fabs(tanLat) - std::cos(e);
  if (gap < 0.05) return 0;
  return 1.25 * 0.2507 / gap;
}

// Minutes the sign holds going one way (`step` -1 or +1), and the sign met
// beyond them.
void SpanOneWay(const SignAtMinute& signAt, bool forward, int sign, int step, int& span, int& signBeyond) {
  if (!forward) {
    // Every minute counts here, but minutes the ascendant cannot reach the
    // sign's edge in need not be computed.
    const double mostPerMinute = MostDegreesPerMinute(signAt.tanLatitude());
    for (int k = 1; k <= kMaxSpanMinutes;) {
      const double longitude = signAt.LongitudeAt(step * k);
      const int s = ToSignPosition(longitude).sign;
      if (s != sign) {
        span = k - 1;
        signBeyond = s;
        return;
      }
      int skip = 0;
      if (mostPerMinute > 0) {
        const double intoSign = longitude - 30.0 * s;
        const double toEdge = std::min(intoSign, 30.0 - intoSign) - 1e-6;
        if (toEdge > 0) skip = static_cast<int>(toEdge / mostPerMinute);
      }
      k += 1 + skip;
    }
    span = kMaxSpanMinutes;
    signBeyond = -1;
    return;
  }
  // The sign holds at `held` and differs at `left`, which carries its sign.
  int left = kMaxSpanMinutes;
  int leftSign = signAt(step * left);
  if (leftSign == sign) {
    span = kMaxSpanMinutes;
    signBeyond = -1;
    return;
  }
  int held = 0;
  while (left - held > 1) {
    const int middle = held + (left - held) / 2;
    const int s = signAt(step * middle);
    if (s == sign) {
      held = middle;
    } else {
      left = middle;
      leftSign = s;
    }
  }
  span = held;
  signBeyond = leftSign;
}

}  // namespace

AscendantSpan AscendantSignSpan(const EngineInput& input) {
  const int sign = ToSignPosition(CalcAscendant(input)).sign;
  const SignAtMinute signAt(input);
  const bool forward = AscendantRunsForward(input.birth);
  AscendantSpan span;
  SpanOneWay(signAt, forward, sign, -1, span.earlier, span.earlierSign);
  SpanOneWay(signAt, forward, sign, +1, span.later, span.laterSign);
  return span;
}

}  // namespace quillora
