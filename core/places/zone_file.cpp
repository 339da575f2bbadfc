/*
 * Reads compiled TZif zone files and POSIX TZ rule texts, and answers what offset from universal
 * time a zone's clocks showed at a moment. ZoneFile::Load checks the zone id, reads at most about
 * a megabyte and hands the bytes to Parse. Parse keeps the transition times, the type index after
 * each transition, the types and the footer rule. ZoneFile::At searches the transitions and passes
 * moments after the last one, or every moment when there are none, to the footer's PosixRule::At.
 * ReadingsOfLocalTime turns a local clock reading back into the offsets that produce it.
 */
#include "core/places/zone_file.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace quillora::tz {

namespace {

constexpr std::int64_t kDay = 86400;

// Integer division rounded toward minus infinity, where plain division rounds toward zero:
// FloorDiv(-1, 400) is 0 - 1 = -1, so years before 0 land in the earlier 400-year era.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Days since 1970-01-01 of a proleptic Gregorian date (the well-known
// era-based conversion).
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
  // Counts the year from March, so February's leap day falls at the end of the counted year; for
  // 1970-01-01 y becomes 1969, doy 306, and the result is 0.
  y -= m <= 2;
  const std::int64_t era = FloorDiv(y, 400);
  const std::int64_t yoe = y - era * 400;
  const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

// Inverse of DaysFromCivil, keeping only the year: day 0 gives era 4, doy 306, month 1, and so 369
// + 1600 + 1 = 1970.
int YearFromDays(std::int64_t days) {
  days += 719468;
  const std::int64_t era = FloorDiv(days, 146097);
  const std::int64_t doe = days - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  return static_cast<int>(yoe + era * 400 + (month <= 2));
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// Reads the pieces of a POSIX TZ text from the front of `text`.
class RuleReader {
 public:
  explicit RuleReader(std::string_view text) : text_(text) {}
  bool AtEnd() const { return pos_ == text_.size(); }
  bool Peek(char c) const { return pos_ < text_.size() && text_[pos_] == c; }
  bool Take(char c) {
    if (!Peek(c)) return false;
    ++pos_;
    return true;
  }
  bool PeekOffset() const {
    return pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-' || (text_[pos_] >= '0' && text_[pos_] <= '9'));
  }

  // Either a name in angle brackets, taken up to the closing '>' and only required to be
  // non-empty, or a run of ASCII letters (OR-ing 0x20 folds upper case onto lower) at least three
  // long.
  bool Name(std::string& name) {
    if (Take('<')) {
      const std::size_t close = text_.find('>', pos_);
      if (close == std::string_view::npos) return false;
      name = std::string(text_.substr(pos_, close - pos_));
      pos_ = close + 1;
      return !name.empty();
    }
    const std::size_t start = pos_;
    while (pos_ < text_.size() && ((text_[pos_] | 0x20) >= 'a' && (text_[pos_] | 0x20) <= 'z')) ++pos_;
    name = std::string(text_.substr(start, pos_ - start));
    return name.size() >= 3;
  }

  // Takes at most four digits; fails when no digit was read or the value is above `max`, and in
  // both cases the position has still moved past any digits read.
  bool Number(int& value, int max) {
    const std::size_t start = pos_;
    value = 0;
    while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9' && pos_ - start < 4)
      value = value * 10 + (text_[pos_++] - '0');
    return pos_ > start && value <= max;
  }

  // [+-]hh[:mm[:ss]] in seconds.
  bool Time(int& seconds, int maxHours) {
    const bool negative = Take('-');
    if (!negative) Take('+');
    int h = 0, m = 0, s = 0;
    if (!Number(h, maxHours)) return false;
    if (Take(':') && !Number(m, 59)) return false;
    if (Take(':') && !Number(s, 59)) return false;
    seconds = (negative ? -1 : 1) * (h * 3600 + m * 60 + s);
    return true;
  }

  // Reads one change date: "M" month.week.weekday with month 1..12, week 1..5 and weekday 0..6;
  // "J" day 1..365; or a bare day 0..365. The time after '/' defaults to 02:00 and may reach 167
  // hours.
  bool Date(PosixRule::When& when) {
    if (Take('M')) {
      when.kind = 'M';
      if (!Number(when.month, 12) || when.month < 1 || !Take('.') || !Number(when.week, 5) || when.week < 1 ||
          !Take('.') || !Number(when.weekday, 6))
        return false;
    } else if (Take('J')) {
      when.kind = 'J';
      if (!Number(when.day, 365) || when.day < 1) return false;
    } else {
      when.kind = 'D';
      if (!Number(when.day, 365)) return false;
    }
    when.seconds = 7200;
    return !Take('/') || Time(when.seconds, 167);
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

// Universal seconds of the change `when` in `year`, local clocks then
// showing `offsetSeconds` east of Greenwich.
std::int64_t ChangeAt(const PosixRule::When& when, int year, int offsetSeconds) {
  std::int64_t days = 0;
  if (when.kind == 'M') {
    const std::int64_t first = DaysFromCivil(year, when.month, 1);
    // 1970-01-01 (day 0) was a Thursday, weekday 4; the double remainder keeps the result in 0..6
    // for days before 1970.
    const int firstWeekday = static_cast<int>(((first + 4) % 7 + 7) % 7);  // 1970-01-01 was a Thursday
    // First matching weekday of the month plus whole weeks; for M3.2.0 in 2021, March 1 is a
    // Monday (1), so day = 1 + 6 + 7 = 14. Week 5 means the last such weekday, found by stepping
    // back a week at a time.
    int day = 1 + (when.weekday - firstWeekday + 7) % 7 + (when.week - 1) * 7;
    while (day > DaysInMonth(year, when.month)) day -= 7;
    days = first + day - 1;
  } else {
    int dayOfYear = when.day;  // 0-based for 'D'
    // 'J' days never count Feb 29, so from day 60 on a leap year shifts one day later: J60 gives
    // 0-based day 60, which is March 1.
    if (when.kind == 'J') dayOfYear = when.day - 1 + (IsLeap(year) && when.day >= 60 ? 1 : 0);
    days = DaysFromCivil(year, 1, 1) + dayOfYear;
  }
  // The change time is local, so the offset then in force is subtracted; 02:00 at -18000 becomes
  // 07:00 universal time.
  return days * kDay + when.seconds - offsetSeconds;
}

// Big-endian reads, the byte order of TZif counts and times.
std::uint32_t Be32(const unsigned char* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

std::int64_t Be64(const unsigned char* p) {
  return static_cast<std::int64_t>((std::uint64_t{Be32(p)} << 32) | Be32(p + 4));
}

}  // namespace

std::int64_t SecondsFromCivil(int year, int month, int day, int hour, int minute, int second) {
  return DaysFromCivil(year, month, day) * kDay + hour * 3600 + minute * 60 + second;
}

std::optional<PosixRule> PosixRule::Parse(std::string_view text) {
  RuleReader r(text);
  PosixRule rule;
  int west = 0;
  // The rule text counts hours west as positive, hence the negated sign below; "EST5" gives
  // -18000.
  if (!r.Name(rule.standardName) || !r.Time(west, 24)) return std::nullopt;
  rule.standardSeconds = -west;
  if (r.AtEnd()) return rule;
  if (!r.Name(rule.daylightName)) return std::nullopt;
  rule.hasDaylight = true;
  // Without an explicit daylight offset, daylight time is one hour east of standard time.
  rule.daylightSeconds = rule.standardSeconds + 3600;
  if (r.PeekOffset()) {
    if (!r.Time(west, 24)) return std::nullopt;
    rule.daylightSeconds = -west;
  }
  if (r.AtEnd()) {
    // No dates given: the rule POSIX names as the default.
    rule.start = {'M', 3, 2, 0, 0, 7200};
    rule.end = {'M', 11, 1, 0, 0, 7200};
    return rule;
  }
  // Both dates must be present and nothing may follow the second; a partial rule gives no rule at
  // all.
  if (!r.Take(',') || !r.Date(rule.start) || !r.Take(',') || !r.Date(rule.end) || !r.AtEnd()) return std::nullopt;
  return rule;
}

Offset PosixRule::At(std::int64_t utcSeconds) const {
  Offset standard{standardSeconds, standardSeconds, false, standardName};
  if (!hasDaylight) return standard;
  // The year is that of the local standard-time day, so a moment just before local New Year
  // already counts in the new year.
  const int year = YearFromDays(FloorDiv(utcSeconds + standardSeconds, kDay));
  const std::int64_t begins = ChangeAt(start, year, standardSeconds);
  // The end of saving is read on the daylight clock and the start on the standard clock, matching
  // what the clocks showed at each change.
  const std::int64_t ends = ChangeAt(end, year, daylightSeconds);
  // Southern zones save across the new year: begins after ends.
  const bool saving = begins < ends ? (utcSeconds >= begins && utcSeconds < ends)
                                    : (utcSeconds < ends || utcSeconds >= begins);
  if (!saving) return standard;
  return {daylightSeconds, standardSeconds, true, daylightName};
}

std::optional<ZoneFile> ZoneFile::Load(std::string_view zoneId, std::string_view folder) {
  // Only relative ids of letters, digits and "/_-+." without ".." are accepted, so the path stays
  // under `folder`.
  if (zoneId.empty() || zoneId.front() == '/' || zoneId.size() > 200) return std::nullopt;
  for (const char c : zoneId) {
    const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '/' ||
                    c == '_' || c == '-' || c == '+' || c == '.';
    if (!ok) return std::nullopt;
  }
  if (zoneId.find("..") != std::string_view::npos) return std::nullopt;
  std::ifstream in(std::string(folder) + "/" + std::string(zoneId), std::ios::binary);
  if (!in) return std::nullopt;
  constexpr std::size_t kMaxBytes = std::size_t{1} << 20;
  std::string bytes;
  char chunk[4096];
  // Stops as soon as more than kMaxBytes have arrived; such a file is then refused below rather
  // than cut short.
  while (bytes.size() <= kMaxBytes && in.read(chunk, sizeof chunk).gcount() > 0)
    bytes.append(chunk, static_cast<std::size_t>(in.gcount()));
  if (bytes.size() > kMaxBytes || in.bad()) return std::nullopt;
  return Parse(bytes);
}

std::optional<ZoneFile> ZoneFile::Parse(std::string_view bytes) {
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t size = bytes.size();
  constexpr std::size_t kHeader = 44;
  struct Counts {
    std::uint32_t isUt, isStd, leap, time, type, chars;
  };
  // Checks the magic at `at` and reads the six counts at offset 20 in file order: UT flags,
  // standard flags, leap seconds, transitions, types and abbreviation bytes. The upper bounds keep
  // later size sums small.
  auto header = [&](std::size_t at, Counts& c) {
    if (at + kHeader > size || bytes.substr(at, 4) != "TZif") return false;
    const unsigned char* p = data + at + 20;
    c = {Be32(p), Be32(p + 4), Be32(p + 8), Be32(p + 12), Be32(p + 16), Be32(p + 20)};
    return c.type >= 1 && c.type <= 256 && c.time <= 100000 && c.chars <= 10000 && c.leap <= 10000 &&
           c.isUt <= 256 && c.isStd <= 256;
  };
  // Bytes of the data block after a header: transition times, one type index each, six bytes per
  // type, abbreviation text, leap records and the two flag arrays.
  auto blockSize = [](const Counts& c, std::size_t timeBytes) {
    return std::size_t{c.time} * timeBytes + c.time + std::size_t{c.type} * 6 + c.chars +
           std::size_t{c.leap} * (timeBytes + 4) + c.isStd + c.isUt;
  };

  Counts counts{};
  if (!header(0, counts)) return std::nullopt;
  std::size_t at = kHeader;
  std::size_t timeBytes = 4;
  // Version byte '2' or later: the first block with 4-byte times is skipped and the second header
  // with 8-byte times read instead.
  if (bytes[4] >= '2') {
    at += blockSize(counts, 4);
    if (!header(at, counts)) return std::nullopt;
    at += kHeader;
    timeBytes = 8;
  }
  if (at + blockSize(counts, timeBytes) > size) return std::nullopt;

  ZoneFile zone;
  const unsigned char* p = data + at;
  for (std::uint32_t i = 0; i < counts.time; ++i, p += timeBytes)
    zone.transitions_.push_back(timeBytes == 8 ? Be64(p) : static_cast<std::int32_t>(Be32(p)));
  for (std::uint32_t i = 0; i < counts.time; ++i, ++p) {
    // Each type index must name an existing type, which lets FromType and At index types_ without
    // checks.
    if (*p >= counts.type) return std::nullopt;
    zone.typeAfter_.push_back(*p);
  }

  const char* chars = reinterpret_cast<const char*>(p + std::size_t{counts.type} * 6);
  for (std::uint32_t i = 0; i < counts.type; ++i, p += 6) {
    // A type is six bytes: big-endian offset, daylight flag, then the start of its abbreviation in
    // the text block, read up to the next NUL or the end of the block.
    const std::uint32_t abbreviationAt = p[5];
    if (abbreviationAt >= counts.chars) return std::nullopt;
    const std::string_view rest(chars + abbreviationAt, counts.chars - abbreviationAt);
    zone.types_.push_back({static_cast<std::int32_t>(Be32(p)), p[4] != 0, std::string(rest.substr(0, rest.find('\0')))});
  }
  // At and the upper_bound search rely on ascending transitions.
  if (!std::is_sorted(zone.transitions_.begin(), zone.transitions_.end())) return std::nullopt;

  at += blockSize(counts, timeBytes);
  // The footer lies between two newlines after the last block and exists only in version 2 files
  // or later; a footer that does not parse leaves footer_ empty.
  if (timeBytes == 8 && at < size && bytes[at] == '\n') {
    const std::size_t close = bytes.find('\n', at + 1);
    if (close != std::string_view::npos && close > at + 1) zone.footer_ = PosixRule::Parse(bytes.substr(at + 1, close - at - 1));
  }
  return zone;
}

// For a daylight type, fills standardSeconds from a neighbouring standard type with a different
// offset: first the type just before `transition`, then the first one after it, then the footer
// when `transition` is the last, then earlier ones, and finally the footer in any case. With none
// found it stays the daylight offset itself.
Offset ZoneFile::FromType(std::size_t type, std::size_t transition) const {
  const Type& t = types_[type];
  Offset o{t.utcSeconds, t.utcSeconds, t.daylightSaving, t.abbreviation};
  if (!t.daylightSaving) return o;
  // Standard time is what the clocks showed without saving next to this
  // time: just before it where that was standard time at another offset,
  // else the first standard time after it. Moscow went on summer time in
  // 1991 from its old standard time at the same offset (its new standard
  // time, two hours, came in the autumn); Apia crossed the date line in
  // summer time.
  auto standard = [&](std::size_t i) -> std::optional<int> {
    const Type& other = types_[typeAfter_[i]];
    if (other.daylightSaving || other.utcSeconds == t.utcSeconds) return std::nullopt;
    return other.utcSeconds;
  };
  std::optional<int> found;
  if (transition > 0) found = standard(transition - 1);
  for (std::size_t i = transition + 1; !found && i < typeAfter_.size(); ++i)
    if (!types_[typeAfter_[i]].daylightSaving) found = standard(i);
  if (!found && transition + 1 >= typeAfter_.size() && footer_ && footer_->standardSeconds != t.utcSeconds)
    found = footer_->standardSeconds;
  for (std::size_t i = transition; !found && i-- > 0;)
    if (!types_[typeAfter_[i]].daylightSaving) found = standard(i);
  if (found) o.standardSeconds = *found;
  else if (footer_) o.standardSeconds = footer_->standardSeconds;
  return o;
}

Offset ZoneFile::At(std::int64_t utcSeconds) const {
  // Before the first transition, type 0 applies unless the file has no transitions at all and a
  // footer exists.
  if (transitions_.empty() || utcSeconds < transitions_.front()) {
    if (transitions_.empty() && footer_) return footer_->At(utcSeconds);
    return FromType(0, 0);
  }
  // From the last transition on, the footer rule takes over when present, including the instant of
  // that transition.
  if (utcSeconds >= transitions_.back() && footer_) return footer_->At(utcSeconds);
  // Index of the last transition at or before the moment: with transitions {100, 200}, 150 gives
  // upper_bound at index 1 and so index 0.
  const auto after = std::upper_bound(transitions_.begin(), transitions_.end(), utcSeconds);
  const std::size_t index = static_cast<std::size_t>(after - transitions_.begin()) - 1;
  return FromType(typeAfter_[index], index);
}

std::vector<Offset> ReadingsOfLocalTime(const ZoneFile& zone, const LocalTime& local) {
  // The clock reading taken as universal time; each offset in force within a
  // day of it is tried, and kept if it gives back itself.
  const std::int64_t naive = SecondsFromCivil(local.year, local.month, local.day, local.hour, local.minute);
  std::vector<Offset> readings;
  // Offsets found a day either side cover both sides of a change. At a spring-forward 02:30
  // neither -5 h nor -4 h gives back itself, so the result is empty; at a fall-back 01:30 both do
  // and both are kept.
  for (const std::int64_t probe : {naive - kDay, naive, naive + kDay}) {
    const int offset = zone.At(probe).utcSeconds;
    Offset reading = zone.At(naive - offset);
    if (reading.utcSeconds != offset) continue;
    // Keeps one reading per offset, since two probes often find the same offset.
    if (std::none_of(readings.begin(), readings.end(), [&](const Offset& r) { return r.utcSeconds == offset; }))
      readings.push_back(std::move(reading));
  }
  // The larger offset east reads the clock at the earlier moment.
  std::sort(readings.begin(), readings.end(), [](const Offset& a, const Offset& b) { return a.utcSeconds > b.utcSeconds; });
  return readings;
}

// Standard and daylight offsets around a skipped time, read far enough either side to miss a
// change within the day.
std::pair<Offset, Offset> OffsetsAround(const ZoneFile& zone, const LocalTime& local) {
  const std::int64_t naive = SecondsFromCivil(local.year, local.month, local.day, local.hour, local.minute);
  return {zone.At(naive - kDay), zone.At(naive + kDay)};
}

}  // namespace quillora::tz
