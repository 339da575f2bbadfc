#pragma once
// Day counts, universal time and angle helpers shared by the Moon, the
// ascendant and the planets.
#include <cmath>
#include <cstdint>
#include <optional>

#include "core/entry/birth_data.h"

namespace quillora {

// Angle constants as the engine has always used them. They are a few ulps off
// the true values, and the labels are truncated, so the full-precision values
// would move some labels (the equator ascendant at RAMC 0 reads 29 Gem 59).
inline constexpr double kDegreesToRadians = 0.0174532925199433;
inline constexpr double kRadiansToDegrees = 57.2957795130823;
inline constexpr double kPi = 3.14159265358979;
inline constexpr double kTwoPi = 6.28318530717958;

// Julian day number (the day that begins at noon) of a Gregorian date from
// 15 October 1582 on, Julian before. An integer-valued double; 1 January 2000
// gives 2451545. Days past the end of a month count on into the next.
double JulianDayNumber(int month, int day, int year);

// Days since 2000 January 1, 12h universal time, for a valid calendar date.
// Exact for every date; from 1 March 1900 to 28 February 2100 bit-identical
// to the classic 367 * year ... - 730531.5 formula.
double DayNumberJ2000(int year, int month, int day, int hour, int minute);

// The helpers below are called some forty times per chart, so they are
// defined here, where every formula's file can inline them.

// Brings a value in -360..720 into 0..360 by one turn at most each way.
inline double NormalizeDegrees(double deg) {
  if (deg < 0) deg += 360;
  if (deg >= 360) deg -= 360;
  return deg;
}

// The integer part as the engine has always taken it: floor(x), plus one
// below zero. That is truncation toward zero except at negative whole
// numbers, which come out one higher (-2 gives -1).
inline double IntegerPart(double x) {
  // Below 2^52 in magnitude, converting to an integer and back truncates
  // exactly and costs far less than floor's general sequence. Zero keeps its
  // sign through floor, so it takes that path.
  if (!(std::fabs(x) < 4503599627370496.0) || x == 0) return x >= 0 ? std::floor(x) : std::floor(x) + 1;
  const double truncated = static_cast<double>(static_cast<long long>(x));
  if (x > 0) return truncated;
  return truncated == x ? x + 1 : truncated;
}

// std::fmod(x, y) for a whole number y > 0, to the last bit and the sign of a zero: the
// remainder is exact, so any exact way of taking it gives the same double.
// Below 2^50 in magnitude the quotient's whole part times y is an exact
// integer and x minus it is a multiple of x's last place smaller than x, so
// the subtraction is exact too; a quotient rounded up one is put back by
// adding y, again exactly. The library's bit-by-bit loop costs several times
// more, and the time-span search calls this some twenty times per chart.
inline double ExactRemainder(double x, double y) {
  const double magnitude = std::fabs(x);
  if (!(magnitude < 1125899906842624.0)) return std::fmod(x, y);
  double r = magnitude - static_cast<double>(static_cast<long long>(magnitude / y)) * y;
  if (r < 0) r += y;
  return std::signbit(x) ? -r : r;
}

// An angle in radians reduced to 0..2 pi.
inline double NormalizeRadians(double rad) {
  const double b = rad / kTwoPi;
  double a = kTwoPi * (b - IntegerPart(b));
  if (a < 0) a += kTwoPi;
  return a;
}

// Four-quadrant arctangent of y / x in radians, -pi..pi.
inline double DirectionAngle(double y, double x) {
  if (x > 0) return std::atan(y / x);
  if (x == 0) {
    if (y == 0) return 0;
    return y > 0 ? kPi / 2 : -(kPi / 2);
  }
  if (y == 0) return kPi;
  const double a = kPi - std::atan(std::fabs(y / x));
  return y > 0 ? a : -a;
}

// Minutes to add to the local clock time to reach universal time: the zone
// with daylight saving taken off. The only place daylight saving is applied.
int UniversalOffsetMinutes(const EngineInput& input);
int UniversalOffsetMinutes(const BirthData& birth, ZoneOffset zone);

// Universal hours of the birth moment counted from 0h of the local calendar
// date; may lie below 0 or at 24 and above. The Moon and the ascendant add it
// to the Julian day number of the local date.
double UniversalHours(const EngineInput& input);

// The birth moment as a universal calendar date and time.
struct UniversalDateTime {
  int year = 2000;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  int hour = 0;   // 0..23
  int minute = 0; // 0..59
  int second = 0; // 0..59, from a local mean time's offset only
};
// The same moment as UniversalHours, carried into the universal date; nullopt
// when the local date does not exist in the calendar.
std::optional<UniversalDateTime> UniversalDateTimeOf(const EngineInput& input);

// The birth moment in the two forms the formulas take, from one offset. The
// Moon and the ascendant count from the local date's Julian day number (and
// so run on past a month's end); the planets count days from J2000 on the
// universal calendar date. Each form keeps the rounding its formula has
// always had, since the labels are truncated.
struct UniversalTime {
  double localJulianDay = 0;  // JulianDayNumber of the local calendar date
  double hours = 0;           // UniversalHours
  bool dateExists = false;    // the local date is in the calendar
  double daysSinceJ2000 = 0;  // DayNumberJ2000 of the universal date; 0 when !dateExists
  // Whole minutes of universal time since 2000 January 1, 0h; 0 when
  // !dateExists. An integer, so a moment moved by k minutes is exactly this
  // plus k, however it was reached.
  std::int64_t minutesSince2000 = 0;
  // Seconds past that minute: only a local mean time's offset has them.
  int secondOfMinute = 0;
};
UniversalTime UniversalTimeOf(const EngineInput& input);

}  // namespace quillora
