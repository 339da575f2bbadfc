#include "core/astro/birth_time_span.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <iterator>
#include <optional>

#include "core/astro/angles.h"
#include "core/astro/ascendant.h"
#include "core/astro/engine.h"
#include "core/astro/position_label.h"
#include "core/astro/sky.h"
#include "core/astro/time_base.h"
#include "core/entry/signs.h"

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

// The ascendant with the birth moved by `k` minutes on the local clock,
// exactly as the chart of ShiftBirthMinutes(birth, k) has it in either source.
// Classic reads only the local date's day number and the universal hours, and
// a day's move changes the day number by one; Sky reads the universal minute,
// which moves by k. So the clock moves here without a calendar.
class SignAtMinute {
 public:
  SignAtMinute(const BirthData& birth, ZoneOffset zone, PositionSource source)
      : source_(source),
        eastLongitudeDeg_(EastLongitudeDeg(birth)),
        tanLat_(source == PositionSource::Sky ? SkyPlaceOf(birth).tanLatitude : TanLatitude(NorthLatitudeDeg(birth))),
        offsetMinutes_(UniversalOffsetMinutes(birth, zone)),
        julianDay_(JulianDayNumber(birth.Month, birth.Day, birth.Year)),
        minuteOfDay_(60 * birth.Hour + birth.Minute) {
    double epsDeg = ObliquityDeg(RoughCenturiesAt(0));
    if (source_ == PositionSource::Sky) {
      minutesSince2000_ = UniversalTimeOf(EngineInput{birth, zone}).minutesSince2000;
      const SkyMeridian m = SkyMeridianAt(JulianDayOfMinute(minutesSince2000_), eastLongitudeDeg_);
      skyRamcDeg_ = m.ramcDeg;
      epsDeg = m.epsDeg;
      for (std::size_t i = 0; i < skyEps_.size(); ++i)
        skyEps_[i] = ObliquityTermsOf(m.epsDeg + kSkyBoxEpsDeg * (static_cast<double>(i) - 1));
    }
    epsDeg_ = epsDeg;
    sinEps_ = std::sin(epsDeg * kDegreesToRadians);
    cosEps_ = std::cos(epsDeg * kDegreesToRadians);
  }

  int operator()(int k) const { return ToSignPosition(LongitudeAt(k)).sign; }

  // Sky's ascendant is always the rising point: beyond the polar circles it
  // jumps to the opposite point where the ecliptic's crossing passes the
  // meridian.
  bool jumpsAtTheMeridian() const { return source_ == PositionSource::Sky; }
  // Near enough to bound where the midheaven is, not for the chart.
  double RoughMidheavenDegAt(int k) const { return MidheavenFromRamc(RoughRamcDegAt(k), epsDeg_); }

  double tanLatitude() const { return tanLat_; }

  // The sidereal angle at minute `k` in degrees, near enough to bound the
  // ascendant's rate (within a thousandth of a degree), not for the
  // ascendant itself.
  double RoughRamcDegAt(int k) const {
    if (source_ == PositionSource::Sky) return skyRamcDeg_ + k * kSiderealDegreesPerMinute;
    return 15 * SiderealHours(RoughCenturiesAt(k), UniversalHoursAt(k)) + eastLongitudeDeg_;
  }

  // Where the ascendant would reach the edge that opens sign `edgeSign` (0 for
  // the end of Pisces) going `step`, in minutes from the birth, by the
  // figure's own geometry: the ecliptic point L of that longitude rises where
  // sin R cos e sin L + cos R cos L = -sin e tan lat sin L, facing the way of
  // the ascendant. The two (sin R, cos R) on that line and the unit circle
  // take one square root. Only a guess of where to look (the obliquity is the
  // birth's, the sidereal angle the rough one); nullopt where that point
  // never rises.
  std::optional<double> MinutesToReach(int edgeSign, int step) const {
    static const auto edges = [] {
      std::array<std::array<double, 2>, kSignCount> e{};
      for (int i = 0; i < kSignCount; ++i)
        e[static_cast<std::size_t>(i)] = {std::sin(30.0 * i * kDegreesToRadians), std::cos(30.0 * i * kDegreesToRadians)};
      return e;
    }();
    const auto [sinEdge, cosEdge] = edges[static_cast<std::size_t>(edgeSign)];
    const double p = cosEps_ * sinEdge, q = cosEdge;
    const double rhoSquared = p * p + q * q;
    const double level = -sinEps_ * tanLat_ * sinEdge;
    const double room = rhoSquared - level * level;
    if (!(room >= 0)) return std::nullopt;
    const double h = std::sqrt(room);
    for (const double side : {1.0, -1.0}) {
      const double sinR = (level * p + side * q * h) / rhoSquared;
      const double cosR = (level * q - side * p * h) / rhoSquared;
      // The rising point, not the setting one opposite.
      if (-(sinR * cosEps_ + sinEps_ * tanLat_) * cosEdge + cosR * sinEdge <= 0) continue;
      double turn = step * (std::atan2(sinR, cosR) * kRadiansToDegrees - RoughRamcDegAt(0));
      turn -= 360 * std::floor(turn / 360);
      return turn / kSiderealDegreesPerMinute;
    }
    return std::nullopt;
  }

  double LongitudeAt(int k) const {
    if (source_ == PositionSource::Sky) return SkyLongitudeAt(k);
    int minuteOfDay = minuteOfDay_ + k;
    int dayShift = 0;
    while (minuteOfDay < 0) minuteOfDay += 1440, --dayShift;
    while (minuteOfDay >= 1440) minuteOfDay -= 1440, ++dayShift;
    UniversalTime ut;
    ut.localJulianDay = julianDay_ + dayShift;
    // The same sum as UniversalHours, bit for bit.
    ut.hours = (minuteOfDay / 60 + (minuteOfDay % 60) / 60.0) + offsetMinutes_ / 60.0;
    return AscendantLongitudeDeg(ut, eastLongitudeDeg_, tanLat_);
  }

 private:
  PositionSource source_;
  double eastLongitudeDeg_;
  double tanLat_;  // the same at every minute: computed once
  int offsetMinutes_;
  double julianDay_;
  int minuteOfDay_;
  std::int64_t minutesSince2000_ = 0;  // Sky: the birth's universal minute
  double skyRamcDeg_ = 0;              // Sky: the sidereal angle at the birth
  double epsDeg_ = 0, sinEps_ = 0, cosEps_ = 0;  // the obliquity at the birth, for guesses and bounds

  // Sky: over the four hours each way the library's sidereal angle drifts
  // from the birth's carried on at the sidereal rate by less than 1e-5
  // degrees, and its obliquity from the birth's by less than 5e-6 (the
  // nutation; measured over 1900-2051). The box around that line is three
  // times as wide.
  static constexpr double kSkyBoxRamcDeg = 3e-5;
  static constexpr double kSkyBoxEpsDeg = 1.5e-5;
  // The birth's obliquity less, at and more than by the box's half-width.
  std::array<ObliquityTerms, 3> skyEps_{};

  // Sky's ascendant at minute `k`, as SkyAscendantDeg gives it: the minute
  // is computed by the library only where the line can tell otherwise. The
  // line's ascendant is taken where the sign it falls in, and its value to
  // a thousandth of a degree (which the bounds on its motion allow for),
  // hold at every corner of the box, so the library's own point, inside the
  // box, gives the same sign. A jump to the opposite point changes the sign
  // at some corner.
  double SkyLongitudeAt(int k) const {
    const double ramc = skyRamcDeg_ + k * kSiderealDegreesPerMinute;
    const double line = RisingAscendantDeg(ramc, skyEps_[1], tanLat_);
    if (k == 0) return line;  // the library's own values
    const int sign = ToSignPosition(line).sign;
    for (const double r : {ramc - kSkyBoxRamcDeg, ramc + kSkyBoxRamcDeg})
      for (const std::size_t e : {std::size_t{0}, std::size_t{2}}) {
        const double corner = RisingAscendantDeg(r, skyEps_[e], tanLat_);
        const double apart = std::fabs(corner - line);
        if (ToSignPosition(corner).sign != sign || std::min(apart, 360 - apart) > 1e-3)
          return SkyAscendantDeg(minutesSince2000_ + k, {eastLongitudeDeg_, tanLat_});
      }
    return line;
  }

  // Universal hours from 0h of the local date, and the centuries the sidereal
  // time counts, at minute `k`, without the day carry LongitudeAt makes.
  double UniversalHoursAt(int k) const { return (minuteOfDay_ + k) / 60.0 + offsetMinutes_ / 60.0; }
  double RoughCenturiesAt(int k) const { return CenturiesSince1900(julianDay_, UniversalHoursAt(k)); }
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
// (x, y) = (-(sin R cos e + sin e tan lat), cos R), R the sidereal angle
// (a quarter degree a minute); the bounds below carry a margin of a quarter.
// A bound on the ascendant's rate, degrees a minute, while the sidereal angle
// R runs over [fromDeg, toDeg]. The ascendant turns at
// (cos e + sin e tan lat sin R) / f(sin R) degrees per degree of R, with
// f(u) = (sin e tan lat + u cos e)^2 + 1 - u^2 the squared length of the
// point above. Over the window u = sin R stays in [uLow, uHigh]: the numerator
// is linear in u and in the obliquity's sine and cosine, so its size peaks at
// a corner; f is at least the smallest first square over those corners plus
// 1 - max u^2. South of the equator the point turns as in the north half a
// turn later, which negates u. `most` is 0 when the bound is too loose to
// help. Where the numerator keeps one sign at every corner the ascendant
// only moves one way over the window: `turning` is then +1 (with R) or -1,
// otherwise 0. `sinFrom` and `sinTo` are the sines of the window's ends.
struct RateBound {
  double most = 0;
  int turning = 0;
};
RateBound MostDegreesPerMinuteOver(double tanLat, double fromDeg, double toDeg, double sinFrom, double sinTo) {
  constexpr double kTurnDeg = 360;
  double uLow = std::min(sinFrom, sinTo);
  double uHigh = std::max(sinFrom, sinTo);
  if (std::ceil((fromDeg - 90) / kTurnDeg) * kTurnDeg + 90 <= toDeg) uHigh = 1;
  if (std::ceil((fromDeg - 270) / kTurnDeg) * kTurnDeg + 270 <= toDeg) uLow = -1;
  if (tanLat < 0) {
    const double low = -uHigh;
    uHigh = -uLow;
    uLow = low;
  }
  // The obliquity lies between 23.43 and 23.46 degrees over 1900-2050.
  const double eLow = 23.40 * kDegreesToRadians, eHigh = 23.48 * kDegreesToRadians;
  const double t = std::fabs(tanLat);
  const double sines[] = {std::sin(eLow) * t, std::sin(eHigh) * t};
  const double cosines[] = {std::cos(eHigh), std::cos(eLow)};
  double most = 0;
  double lowestRate = 1e300, highestRate = -1e300;
  double leastBase = 1e300;
  for (const double u : {uLow, uHigh})
    for (const double sn : sines)
      for (const double c : cosines) {
        const double rate = c + sn * u;
        most = std::max(most, std::fabs(rate));
        lowestRate = std::min(lowestRate, rate);
        highestRate = std::max(highestRate, rate);
        leastBase = std::min(leastBase, sn + c * u);
      }
  const double least = (leastBase > 0 ? leastBase * leastBase : 0) + (1 - std::max(uLow * uLow, uHigh * uHigh));
  if (least < 0.01) return {};
  return {1.25 * kSiderealDegreesPerMinute * most / least, lowestRate > 0 ? 1 : highestRate < 0 ? -1 : 0};
}

// Minutes after minute `k` (going `step`) that need not be computed: the
// ascendant `longitude`, `intoSign` degrees past its sign's start, cannot
// reach the edge it moves toward (either, where it may turn) in them, nor,
// where it jumps at the meridian, come level with the midheaven or the point
// opposite. A bound over a window holds for any shorter stretch at its start,
// and a longer window's bound is never tighter, so windows of growing length
// are tried only while each shorter one is passed whole.
int MinutesToPass(const SignAtMinute& signAt, int k, int step, double longitude, double intoSign) {
  // The windows, and how far the sidereal angle runs in each; a hundredth
  // of a degree either side covers the rough sidereal angle. The sines of the
  // ends come from the sine and cosine at the minute by the sum rule: a bound
  // needs no last bit, and one library call costs less than four.
  constexpr int kWindows[] = {15, 60, kMaxSpanMinutes};
  struct Offset {
    double deg, sin, cos;
  };
  static const auto offset = [](double deg) {
    return Offset{deg, std::sin(deg * kDegreesToRadians), std::cos(deg * kDegreesToRadians)};
  };
  static const Offset nearOffset = offset(0.01);
  static const Offset farOffsets[] = {offset(kSiderealDegreesPerMinute * kWindows[0] + 0.01),
                                      offset(kSiderealDegreesPerMinute * kWindows[1] + 0.01),
                                      offset(kSiderealDegreesPerMinute * kWindows[2] + 0.01)};
  const double ramc = signAt.RoughRamcDegAt(step * k);
  const double sinRamc = std::sin(ramc * kDegreesToRadians), cosRamc = std::cos(ramc * kDegreesToRadians);
  const auto sinAt = [&](const Offset& o, int direction) { return sinRamc * o.cos + direction * cosRamc * o.sin; };
  // The end at the minute itself is the same for every window.
  const double nearEnd = ramc - step * nearOffset.deg;
  const double sinNearEnd = sinAt(nearOffset, -step);
  // Sky's sidereal angle and obliquity drift a little from the rough ones over
  // the four hours (the nutation), which moves its ascendant by less than a
  // hundredth of a degree wherever the bound is tight enough to be used.
  const double margin = signAt.jumpsAtTheMeridian() ? 0.01 : 1e-6;
  // How far the rising point stands from the midheaven and the point
  // opposite; it is ahead of the midheaven by less than half a turn.
  double jumpRoom = 1e300;
  if (signAt.jumpsAtTheMeridian()) {
    const double ahead = std::fmod(longitude - signAt.RoughMidheavenDegAt(step * k) + 720, 360.0);
    jumpRoom = std::min({ahead, std::fabs(180 - ahead), 360 - ahead}) - margin;
    if (jumpRoom <= 0) return 0;
  }
  // The midheaven turns at most 1 / cos e times as fast as the sidereal angle.
  const double midheavenRate = 1.25 * kSiderealDegreesPerMinute / std::cos(23.48 * kDegreesToRadians);
  int best = 0;
  for (std::size_t w = 0; w < std::size(kWindows); ++w) {
    const int window = kWindows[w];
    const double farEnd = ramc + step * farOffsets[w].deg;
    const double sinFarEnd = sinAt(farOffsets[w], step);
    const RateBound bound = step > 0 ? MostDegreesPerMinuteOver(signAt.tanLatitude(), nearEnd, farEnd, sinNearEnd, sinFarEnd)
                                     : MostDegreesPerMinuteOver(signAt.tanLatitude(), farEnd, nearEnd, sinFarEnd, sinNearEnd);
    if (bound.most <= 0) break;  // too loose to help, and longer windows looser still
    // A millionth of a degree covers the last bits of the computed ascendant.
    const int moving = bound.turning * step;
    const double toEdge =
        (moving > 0 ? 30.0 - intoSign : moving < 0 ? intoSign : std::min(intoSign, 30.0 - intoSign)) - margin;
    if (toEdge <= 0) break;
    const double minutes = std::min(toEdge / bound.most, jumpRoom / (bound.most + midheavenRate));
    if (minutes < window) return std::max(best, static_cast<int>(minutes));
    best = window;
  }
  return best;
}

// Minutes the sign holds going one way (`step` -1 or +1) from the birth's
// ascendant `birthLongitude`, and the sign met beyond them.
void SpanOneWay(const SignAtMinute& signAt, bool forward, double birthLongitude, int sign, int step, int& span,
                int& signBeyond) {
  if (!forward) {
    // Every minute counts here, but minutes the ascendant cannot reach the
    // sign's edge in need not be computed, from the birth's own on.
    for (int k = 1 + MinutesToPass(signAt, 0, step, birthLongitude, birthLongitude - 30.0 * sign);
         k <= kMaxSpanMinutes;) {
      const double longitude = signAt.LongitudeAt(step * k);
      const int s = ToSignPosition(longitude).sign;
      if (s != sign) {
        span = k - 1;
        signBeyond = s;
        return;
      }
      k += 1 + MinutesToPass(signAt, k, step, longitude, longitude - 30.0 * s);
    }
    span = kMaxSpanMinutes;
    signBeyond = -1;
    return;
  }
  // The sign holds at `held` and differs at `left`, which carries its sign;
  // `left` is 0 until such a minute is met. The minutes tried are guessed from
  // how far the ascendant has come, as it runs at a fairly even pace here;
  // the guesses only save work: every answer rests on computed minutes, and
  // after a few guesses the rest is halved.
  const double toGo = step > 0 ? 30.0 * (sign + 1) - birthLongitude : birthLongitude - 30.0 * sign;
  const auto cameBy = [&](double longitude) {
    const double moved = step > 0 ? longitude - birthLongitude : birthLongitude - longitude;
    return moved < 0 ? moved + 360 : moved;
  };
  int held = 0;
  double heldBy = 0;
  int left = 0;
  int leftSign = -1;
  double leftBy = 0;
  int guess = std::clamp(static_cast<int>(std::ceil(toGo / kSiderealDegreesPerMinute)), 1, kMaxSpanMinutes);
  int tries = 0;
  // The figure's own guess is usually right to a fraction of a minute: look
  // first at the minute after it, then (as after any good guess) before.
  if (const std::optional<double> reach = signAt.MinutesToReach(step > 0 ? (sign + 1) % kSignCount : sign, step)) {
    guess = std::clamp(static_cast<int>(std::min(std::floor(*reach), 1e6)) + 1, 1, kMaxSpanMinutes);
    tries = 1;
  }
  bool lastHeld = false;
  for (;; ++tries) {
    const double longitude = signAt.LongitudeAt(step * guess);
    const int s = ToSignPosition(longitude).sign;
    lastHeld = s == sign;
    if (lastHeld) {
      held = guess;
      heldBy = cameBy(longitude);
    } else {
      left = guess;
      leftSign = s;
      leftBy = cameBy(longitude);
    }
    if (left == 0) {
      if (held == kMaxSpanMinutes) {
        span = kMaxSpanMinutes;
        signBeyond = -1;
        return;
      }
      const double reach = heldBy > 0 ? held * toGo / heldBy : 2.0 * held;
      guess = std::clamp(static_cast<int>(std::ceil(reach)), held + 1, kMaxSpanMinutes);
      continue;
    }
    if (left - held == 1) break;
    if (tries >= 4) {
      guess = held + (left - held) / 2;
    } else if (tries % 2 == 1) {
      // The neighbour of a good guess closes the bracket.
      guess = lastHeld ? held + 1 : left - 1;
    } else {
      const double reach =
          leftBy > heldBy ? held + (toGo - heldBy) * (left - held) / (leftBy - heldBy) : held + (left - held) / 2.0;
      guess = std::clamp(static_cast<int>(std::ceil(reach)), held + 1, left - 1);
    }
  }
  span = held;
  signBeyond = leftSign;
}

}  // namespace

AscendantSpan AscendantSignSpan(const EngineInput& input, PositionSource source) {
  const double ascendant = source == PositionSource::Sky
                               ? SkyAscendantDeg(UniversalTimeOf(input).minutesSince2000, SkyPlaceOf(input.birth))
                               : CalcAscendant(input);
  return AscendantSignSpan(input.birth, input.zone, ascendant, source);
}

AscendantSpan AscendantSignSpan(const BirthData& birth, ZoneOffset zone, double birthAscendantDeg,
                                PositionSource source) {
  const double longitude = birthAscendantDeg;
  const int sign = ToSignPosition(longitude).sign;
  const SignAtMinute signAt(birth, zone, source);
  const bool forward = AscendantRunsForward(birth);
  AscendantSpan span;
  SpanOneWay(signAt, forward, longitude, sign, -1, span.earlier, span.earlierSign);
  SpanOneWay(signAt, forward, longitude, sign, +1, span.later, span.laterSign);
  return span;
}

}  // namespace quillora
