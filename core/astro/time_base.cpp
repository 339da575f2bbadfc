#include "core/astro/time_base.h"

#include <chrono>
#include <cmath>
#include <cstdint>

#include "core/common/text.h"
#include "core/entry/signs.h"

namespace quillora {
namespace {

using namespace std::chrono;

constexpr std::string_view kDegreeSign = "\u00B0";

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

std::string PadTwo(std::string_view s) {
  std::string out;
  if (s.size() <= 1) out += '0';
  out += s;
  return out;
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

double NormalizeDegrees(double deg) {
  if (deg < 0) deg += 360;
  if (deg >= 360) deg -= 360;
  return deg;
}

double IntegerPart(double x) {
  return x >= 0 ? std::floor(x) : std::floor(x) + 1;
}

double NormalizeRadians(double rad) {
  const double b = rad / kTwoPi;
  double a = kTwoPi * (b - IntegerPart(b));
  if (a < 0) a += kTwoPi;
  return a;
}

double DirectionAngle(double y, double x) {
  if (x > 0) return std::atan(y / x);
  if (x == 0) {
    if (y == 0) return 0;
    return y > 0 ? kPi / 2 : -(kPi / 2);
  }
  if (y == 0) return kPi;
  const double a = kPi - std::atan(std::fabs(y / x));
  return y > 0 ? a : -a;
}

std::string FormatSignDMS(double longitudeDeg) {
  const double a = std::fabs(longitudeDeg);
  const double wholeDeg = std::floor(a);
  const double minutes = 60 * (a - wholeDeg);
  const double wholeMin = std::floor(minutes);
  const double wholeSec = std::floor(60 * (minutes - wholeMin));
  const double sign = std::floor(wholeDeg / 30);
  const double degInSign = wholeDeg - 30 * sign;
  // Callers pass 0..360; wrap anything larger rather than read past the table.
  const auto signIndex = static_cast<std::size_t>(static_cast<std::int64_t>(sign) % 12);

  std::string text;
  text.reserve(20);
  text += std::to_string(static_cast<std::int64_t>(degInSign));
  text += kDegreeSign;
  text += ' ';
  text += std::to_string(static_cast<std::int64_t>(wholeMin));
  text += "' ";
  text += std::to_string(static_cast<std::int64_t>(wholeSec));
  text += "\" ";
  text += SignAbbreviations.substr(3 * signIndex, 3);
  return text;
}

std::string ToPositionLabel(std::string_view t) {
  const auto degPos = t.find(kDegreeSign);
  const std::string_view deg = TrimSpaces(t.substr(0, degPos));
  std::string_view min;
  if (degPos != std::string_view::npos) {
    const auto minStart = degPos + kDegreeSign.size();
    const auto quotePos = t.find('\'');
    if (quotePos != std::string_view::npos && quotePos >= minStart)
      min = TrimSpaces(t.substr(minStart, quotePos - minStart));
  }
  std::string sign;
  for (char c : t.substr(t.size() >= 3 ? t.size() - 3 : 0))
    if (c != ' ') sign += c;

  std::string label = PadTwo(deg);
  label += ' ';
  label += sign;
  label += ' ';
  label += PadTwo(min);
  return label;
}

double SignedLongitudeDeg(const BirthData& birth) {
  const double lon = birth.LonDeg + birth.LonMin / 60.0;
  return birth.East ? -lon : lon;
}

double SignedLatitudeDeg(const BirthData& birth) {
  const double lat = birth.LatDeg + birth.LatMin / 60.0;
  return birth.South ? -lat : lat;
}

double UniversalHours(const EngineInput& input) {
  const BirthData& b = input.birth;
  const double localHours = b.Hour + b.Minute / 60.0;
  // The signed zone, with daylight saving taken off it, is added in one step:
  // for a zone on the same side of Greenwich as the birth place this is the
  // same arithmetic, bit for bit, as subtracting the zone's magnitude east
  // and adding it west.
  double zone = input.zone.SignedZoneHours + input.zone.SignedZoneMinutes / 60.0;
  if (b.DST) zone = zone - 1;
  return localHours + zone;
}

std::optional<UniversalDateTime> UniversalDateTimeOf(const EngineInput& input) {
  const BirthData& b = input.birth;
  // chrono::month and chrono::day hold only small values; refuse the rest first.
  if (b.Month < 1 || b.Month > 12 || b.Day < 1 || b.Day > 31) return std::nullopt;
  const year_month_day local{std::chrono::year{b.Year},
                             std::chrono::month{static_cast<unsigned>(b.Month)},
                             std::chrono::day{static_cast<unsigned>(b.Day)}};
  if (!local.ok()) return std::nullopt;

  const sys_time<minutes> universal = sys_days{local} + hours{b.Hour} + minutes{b.Minute} +
                                      hours{input.zone.SignedZoneHours} +
                                      minutes{input.zone.SignedZoneMinutes} -
                                      hours{b.DST ? 1 : 0};
  const sys_days day = floor<days>(universal);
  const year_month_day ymd{day};
  const auto minuteOfDay = (universal - day).count();
  return UniversalDateTime{static_cast<int>(ymd.year()), static_cast<int>(unsigned(ymd.month())),
                           static_cast<int>(unsigned(ymd.day())),
                           static_cast<int>(minuteOfDay / 60), static_cast<int>(minuteOfDay % 60)};
}

}  // namespace quillora
