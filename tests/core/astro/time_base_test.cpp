/*
 * Checks the date, time and angle helpers the chart engine computes with: Julian day numbers
 * across the Gregorian reform, the day count from J2000 against the classic one-line formula, the
 * truncating sign-and-minute labels, the universal-time offset with daylight saving, and the
 * integer-part, remainder and normalisation helpers. Many checks compare bit patterns through
 * std::bit_cast rather than values, so a result that differs only in its last bit or in the sign
 * of a zero fails. The loops that sweep thousands of inputs stop at the first mismatch, so a
 * systematic error is reported once.
 */
#include <gtest/gtest.h>

#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "core/astro/position_label.h"
#include "core/astro/time_base.h"

namespace quillora {
namespace {

TEST(JulianDayNumber, KnownDates) {
  struct Case {
    int year, month, day;
    // Each expected value is the whole day number, the Julian day at noon of that date: noon on 1
    // January 2000 is 2451545, while 0h on 1582 October 15 is 2299160.5, so that date expects
    // 2299161.
    double jdn;
  };
  // Meeus, Astronomical Algorithms (1991), chapter 7 and examples 7.a, 7.b:
  // J2000.0 is JD 2451545.0, J1900.0 (1899 December 31, 12h) JD 2415020.0,
  // the Gregorian calendar starts 1582 October 15 (JD 2299160.5 at 0h).
  const Case cases[] = {
      {2000, 1, 1, 2451545},  {1899, 12, 31, 2415020}, {1957, 10, 4, 2436116},
      {1582, 10, 15, 2299161}, {1582, 10, 4, 2299160}, {333, 1, 27, 1842713},
      {2050, 12, 31, 2470172}, {1900, 3, 1, 2415080},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month) + "-" + std::to_string(c.day));
    // Arguments go month, day, year, unlike the Case fields. 1582 October 4 and 15 come out one
    // apart, so dates before the reform count in the Julian calendar; 333 January 27 checks that
    // older range.
    EXPECT_EQ(JulianDayNumber(c.month, c.day, c.year), c.jdn);
  }
  // 29 February 1900 does not exist; the count runs on into 1 March.
  EXPECT_EQ(JulianDayNumber(2, 29, 1900), JulianDayNumber(3, 1, 1900));
}

// The day count as the classic one-line formula writes it, good from
// 1 March 1900 to 28 February 2100 only.
double LegacyDayNumber(int year, int month, int day, int hour, int minute) {
  // For 2000-01-01 12:00 this gives 734000 - 3500 + 30 + 1 - 730531.5 + 0.5 = 0. It has no century
  // terms, so it keeps the four-year leap rule and treats 1900 and 2100 as leap years, which is
  // what bounds its range.
  return 367.0 * year - std::floor(7 * (year + std::floor((month + 9) / 12.0)) / 4) +
         std::floor(275 * month / 9.0) + day - 730531.5 + (hour + minute / 60.0) / 24;
}

TEST(DayNumberJ2000, CountsTheRealCalendarBeforeMarch1900) {
  struct Case {
    int year, month, day, hour, minute;
    // Every expected value is a multiple of one half, exact in a double, so comparing with
    // EXPECT_EQ rather than a tolerance can hold.
    double expected;  // from the Julian day numbers above: JD - 2451545
  };
  // The last two rows straddle the missing 29 February 1900: noon on the 28th and midnight on 1
  // March lie half a day apart. For that noon the legacy formula gives 697300 - 3325 + 61 + 28 -
  // 730531.5 + 0.5 = -36467, against the true -36466.
  const Case cases[] = {
      {2000, 1, 1, 12, 0, 0.0},
      {2000, 1, 1, 0, 0, -0.5},
      {1899, 12, 31, 12, 0, -36525.0},  // J1900.0
      {1900, 1, 1, 0, 0, -36524.5},
      {1900, 2, 28, 12, 0, -36466.0},
      {1900, 3, 1, 0, 0, -36465.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month) + "-" + std::to_string(c.day));
    EXPECT_EQ(DayNumberJ2000(c.year, c.month, c.day, c.hour, c.minute), c.expected);
  }
  // The old formula is a day short here: the regression this guards against.
  EXPECT_EQ(LegacyDayNumber(1900, 2, 28, 12, 0), -36467.0);
}

TEST(DayNumberJ2000, BitIdenticalToTheClassicFormulaFromMarch1900) {
  using namespace std::chrono;
  // The sweep covers exactly the legacy formula's range: 200 years of 365 days plus the 49 leap
  // days from 1904 to 2096 give the 73049 days the final check expects.
  const sys_days last{2100y / February / 28d};
  int checked = 0;
  // std::chrono civil dates give the calendar independently of the code under test, so only real
  // dates, in order, enter the loop.
  for (sys_days day{1900y / March / 1d}; day <= last; day += days{1}) {
    const year_month_day ymd{day};
    const int y = static_cast<int>(ymd.year());
    const int m = static_cast<int>(unsigned(ymd.month()));
    const int d = static_cast<int>(unsigned(ymd.day()));
    // Vary the time of day with the date so every minute pattern turns up.
    const int hour = (y * 7 + d) % 24;
    const int minute = (y + m * 13 + d * 31) % 60;
    const double ours = DayNumberJ2000(y, m, d, hour, minute);
    const double legacy = LegacyDayNumber(y, m, d, hour, minute);
    // Compared as bits rather than with ==, so a last-bit difference or 0.0 against -0.0 fails;
    // breaking at the first failure also leaves checked short, so the count check fails as well.
    if (std::bit_cast<std::uint64_t>(ours) != std::bit_cast<std::uint64_t>(legacy)) {
      ADD_FAILURE() << y << "-" << m << "-" << d << " " << hour << ":" << minute << " ours "
                    << ours << " legacy " << legacy;
      break;
    }
    ++checked;
  }
  EXPECT_EQ(checked, 73049);
}

TEST(PositionLabel, TruncatesAtSignAndMinuteBoundaries) {
  struct Case {
    double longitudeDeg;
    const char* label;
  };
  // Labels give degree within sign, three-letter sign and whole minutes, each truncated: 29
  // degrees 59.9 minutes stays in Aries at 59, and 359.9999 stays 29 Pis 59 instead of rounding
  // into Aries.
  const Case cases[] = {
      {29 + 59.9 / 60, "29 Ari 59"},
      {30, "00 Tau 00"},
      {0, "00 Ari 00"},
      {280.0, "10 Cap 00"},
      {125.5, "05 Leo 30"},
      {-125.5, "05 Leo 30"},  // the sign of the value is dropped
      {100 + 59.99 / 60, "10 Can 59"},
      {359.9999, "29 Pis 59"},
      {9 + 5.0 / 60, "09 Ari 05"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.longitudeDeg);
    EXPECT_EQ(PositionLabel(c.longitudeDeg), c.label);
  }
}

TEST(SignPosition, TruncatesEachPartFromTheFullValue) {
  EXPECT_EQ(ToSignPosition(125.5), (SignPosition{4, 5, 30, 0}));
  EXPECT_EQ(ToSignPosition(341 + 7.0 / 60 + 42.5 / 3600), (SignPosition{11, 11, 7, 42}));
  EXPECT_EQ(ToSignPosition(-341 - 7.0 / 60), ToSignPosition(341 + 7.0 / 60));
}

// The label's truncation, written out with std::floor as the engine always
// did it; ToSignPosition must agree on every value, cusps included.
SignPosition ReferenceSignPosition(double longitudeDeg) {
  // Works on the magnitude, so a negative longitude gives the same parts as its positive value,
  // matching the label's dropped sign.
  const double a = std::fabs(longitudeDeg);
  const double wholeDeg = std::floor(a);
  const double minutes = 60 * (a - wholeDeg);
  const double wholeMin = std::floor(minutes);
  const double sign = std::floor(wholeDeg / 30);
  // The % 12 folds a full circle back to Aries: 360.0 gives sign 12 % 12 = 0 and degree 360 - 360
  // = 0.
  return {static_cast<int>(static_cast<std::int64_t>(sign) % 12), static_cast<int>(wholeDeg - 30 * sign),
          static_cast<int>(wholeMin), static_cast<int>(std::floor(60 * (minutes - wholeMin)))};
}

TEST(SignPosition, AgreesWithFloorEverywhereIncludingEachMinutesEdges) {
  for (int minute = 0; minute < 360 * 60; ++minute) {
    const double edge = minute / 60.0;
    // Each arcminute edge, the doubles just below and above it, and half an arcsecond past it: the
    // places where a truncation done another way would first give a different minute or second.
    for (double x : {edge, std::nextafter(edge, 0.0), std::nextafter(edge, 400.0), edge + 1.0 / 7200}) {
      const SignPosition got = ToSignPosition(x);
      const SignPosition want = ReferenceSignPosition(x);
      if (got != want) {
        ADD_FAILURE() << "longitude " << x;
        // Returns at the first mismatch so a systematic error reports once instead of once per
        // edge.
        return;
      }
    }
  }
}

// Daylight saving is applied in one place; the two forms of universal time
// the formulas take must name the same moment.
TEST(UniversalTimeOf, BothFormsNameTheSameMoment) {
  struct Case {
    int year, month, day, hour, minute, zoneHours, zoneMinutes;
    bool dst;
    int offsetMinutes;
  };
  // The offset is the zone in minutes, with hours and minutes signed alike, less 60 when DST is
  // set: -5 h -30 min gives -330, and -11 h with DST gives -660 - 60 = -720.
  const Case cases[] = {
      {1980, 6, 15, 10, 30, 5, 0, false, 300},    {1980, 6, 15, 23, 30, 5, 0, true, 240},
      {2000, 3, 1, 3, 15, -5, -30, false, -330},  {1900, 1, 1, 0, 0, -11, 0, true, -720},
      {2050, 12, 31, 23, 59, 12, 0, false, 720},  {1987, 7, 9, 14, 0, -1, 0, true, -120},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month) + "-" + std::to_string(c.day));
    EngineInput in;
    in.birth.Year = static_cast<std::int16_t>(c.year);
    in.birth.Month = static_cast<std::int16_t>(c.month);
    in.birth.Day = static_cast<std::int16_t>(c.day);
    in.birth.Hour = static_cast<std::int16_t>(c.hour);
    in.birth.Minute = static_cast<std::int16_t>(c.minute);
    in.birth.DST = c.dst;
    in.zone = {static_cast<std::int16_t>(c.zoneHours), static_cast<std::int16_t>(c.zoneMinutes)};
    EXPECT_EQ(UniversalOffsetMinutes(in), c.offsetMinutes);
    const UniversalTime ut = UniversalTimeOf(in);
    ASSERT_TRUE(ut.dateExists);
    // Hours are local time plus the offset with no wrap into the next day: 23:59 at zone 12 gives
    // 23.98 + 12 = 35.98.
    EXPECT_EQ(ut.hours, c.hour + c.minute / 60.0 + c.offsetMinutes / 60.0);
    // daysSinceJ2000 must equal the local date's day number shifted to J2000, plus the hours as a
    // fraction of a day, less half a day because the day number counts from noon; 1980-06-15 10:30
    // at zone 5 has hours 15.5.
    EXPECT_NEAR(ut.localJulianDay - 2451545 + ut.hours / 24 - 0.5, ut.daysSinceJ2000, 1e-9);
  }
}

TEST(DirectionAngle, AgreesWithAtan2ApartFromTheStoredPi) {
  struct Case {
    double y, x, expected;
  };
  // (0, 0) must give 0, and the negative x axis gives +kPi rather than -kPi.
  const Case cases[] = {
      {0, 0, 0},         {1, 0, kPi / 2},  {-1, 0, -kPi / 2}, {0, -1, kPi},
      {0, 1, 0},         {1, 1, 0.785398163397448}, {1, -1, kPi - 0.785398163397448},
      {-1, -1, -(kPi - 0.785398163397448)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("y=" + std::to_string(c.y) + " x=" + std::to_string(c.x));
    EXPECT_NEAR(DirectionAngle(c.y, c.x), c.expected, 1e-15);
  }
  for (int k = 0; k < 360; ++k) {
    // Starts at -3.14, just inside -kPi, and after 359 steps a is about 3.126, still below kPi, so
    // the sweep never crosses the seam where atan2 jumps between -pi and pi.
    const double a = k * 0.0174532925199433 - 3.14;
    SCOPED_TRACE(a);
    EXPECT_NEAR(DirectionAngle(std::sin(a), std::cos(a)), std::atan2(std::sin(a), std::cos(a)), 1e-14);
  }
}

TEST(IntegerPart, SameBitsAsTheFloorDefinition) {
  // Floor for non-negative values, floor plus one below zero: -2.5 floors to -3 and gives -2, 2.5
  // gives 2. -0.0 takes the first branch, so its sign bit must survive.
  const auto reference = [](double x) { return x >= 0 ? std::floor(x) : std::floor(x) + 1; };
  std::vector<double> values = {0.0, -0.0, 1.0, -1.0, -2.0, 2.0, 0.5, -0.5, 1e15 + 0.5, -1e15 - 0.5,
                                4503599627370496.0, -4503599627370496.0, 1e300, -1e300,
                                std::nextafter(1.0, 0.0), std::nextafter(-1.0, 0.0), std::nextafter(0.0, -1.0)};
  for (int k = -4000; k <= 4000; ++k) {
    // k / 16.0 is exact, so with its neighbouring doubles the loop probes just either side of
    // integers and sixteenths from -250 to 250.
    values.push_back(k / 16.0);
    values.push_back(std::nextafter(k / 16.0, 1e9));
    values.push_back(std::nextafter(k / 16.0, -1e9));
    values.push_back(k * 0.3183098861837907);
  }
  for (double x : values) {
    SCOPED_TRACE(x);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(IntegerPart(x)), std::bit_cast<std::uint64_t>(reference(x)));
  }
}

TEST(ExactRemainder, SameBitsAsFmod) {
  std::vector<double> values = {0.0, -0.0, 30.0, -30.0, 360.0, -360.0, 720.0, 1e-300, -1e-300,
                                std::nextafter(360.0, 0.0), std::nextafter(360.0, 1e9), std::nextafter(30.0, 0.0),
                                std::nextafter(720.0, 0.0), 1125899906842624.0, std::nextafter(1125899906842624.0, 0.0),
                                -1125899906842624.0, 1e300, -1e300, INFINITY, -INFINITY, NAN};
  // Multiples of both divisors and their neighbours, where a quotient rounded
  // up or down would show, over every magnitude the engine meets and beyond.
  for (double scale = 1; scale < 1e16; scale *= 7.3) {
    for (double base : {30.0, 360.0, 1.0}) {
      // round keeps x an exact multiple of the divisor while scale itself grows by a non-integer
      // factor.
      const double x = std::round(scale) * base;
      for (double v : {x, std::nextafter(x, 0.0), std::nextafter(x, 1e300), x + 0.1, x - 0.1}) {
        values.push_back(v);
        values.push_back(-v);
      }
    }
  }
  std::uint64_t state = 12345;
  for (int i = 0; i < 200000; ++i) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    const double unit = static_cast<double>(state >> 11) / 9007199254740992.0;
    values.push_back((unit - 0.5) * std::pow(10.0, (state >> 3) % 9));  // up to 5e7 either side
  }
  for (double x : values)
    for (double y : {30.0, 360.0}) {
      SCOPED_TRACE(testing::Message() << x << " mod " << y);
      // fmod is exact and keeps the sign of x, so -30 by 30 gives -0.0, and ExactRemainder must
      // return that same negative zero.
      const double expected = std::fmod(x, y);
      const double got = ExactRemainder(x, y);
      // Infinities and NaN make fmod return NaN; only NaN-ness is checked, since NaN bit patterns
      // need not match.
      if (std::isnan(expected))
        EXPECT_TRUE(std::isnan(got));
      else
        EXPECT_EQ(std::bit_cast<std::uint64_t>(got), std::bit_cast<std::uint64_t>(expected));
    }
}

TEST(NormalizeRadians, ReducesIntoOneTurn) {
  const double cases[] = {0, 1, -1, 7, -7, 1000.25, -1000.25, kTwoPi};
  for (double x : cases) {
    SCOPED_TRACE(x);
    const double r = NormalizeRadians(x);
    EXPECT_GE(r, 0);
    // The upper bound is inclusive, so kTwoPi may come back unchanged.
    EXPECT_LE(r, kTwoPi);
    // r must differ from x by whole turns; remainder maps a difference near any multiple of kTwoPi
    // to near 0.
    EXPECT_NEAR(std::remainder(r - x, kTwoPi), 0, 1e-12);
  }
  // Degrees land in [0, 360): -10 gives 350, 360 gives 0 and 719 gives 359.
  EXPECT_EQ(NormalizeDegrees(-10), 350);
  EXPECT_EQ(NormalizeDegrees(360), 0);
  EXPECT_EQ(NormalizeDegrees(719), 359);
  EXPECT_EQ(IntegerPart(-2.5), -2);
  EXPECT_EQ(IntegerPart(2.5), 2);
}

}  // namespace
}  // namespace quillora
