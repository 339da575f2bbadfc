#include "cli/record.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <exception>
#include <nlohmann/json.hpp>
#include <optional>
#include <streambuf>
#include <tuple>

#include "cli/birth_place.h"
#include "cli/json_text.h"
#include "core/entry/zones.h"

namespace quillora::cli {

namespace {

using nlohmann::json;

std::string LinePrefix(long long lineNumber) { return "line " + std::to_string(lineNumber) + ": "; }

// The top-level fields are collected by a SAX handler straight into these
// slots: building a DOM for every line costs more than the checks after it.
enum class Kind { Missing, Text, Signed, Unsigned, Fractional, Boolean, Null, Array, Object };

// Texts are views: into the line itself when the flat reader took it, into
// the SAX handler's own copies otherwise; both outlive the slots' use.
struct Slot {
  Kind kind = Kind::Missing;
  std::string_view text;
  std::int64_t whole = 0;           // Signed
  std::uint64_t unsignedWhole = 0;  // Unsigned
  double fraction = 0;              // Fractional
  bool flag = false;
  std::string_view raw;             // the value's JSON text, kept for "id" only
  bool plain = false;               // Text of printable ASCII only, as the flat reader takes
};
using Slots = std::array<Slot, 24>;

constexpr std::array<std::string_view, 24> kFieldNames = {
    "name", "month", "day", "year", "hour", "minute", "zone", "lon_deg", "lon_min",
    "east", "lat_deg", "lat_min", "south", "dst", "city", "state", "country",
    "id", "place", "lat", "lon", "tz", "utc_offset", "frame"};
enum Field { kName, kMonth, kDay, kYear, kHour, kMinute, kZone, kLonDeg, kLonMin,
             kEast, kLatDeg, kLatMin, kSouth, kDst, kCity, kState, kCountry,
             kId, kPlace, kLat, kLon, kTz, kUtcOffset, kFrame };
static_assert(kFieldNames.size() == std::tuple_size_v<Slots>);

// The field a key names, or -1. Every line names some seventeen fields, so
// the names are told apart by length and a letter or two before one compare.
int FieldIndex(std::string_view key) {
  if (key.size() < 2) return -1;
  const char a = key[0], b = key[1];
  int i = -1;
  switch (key.size()) {
    case 2: i = a == 'i' ? kId : kTz; break;
    case 3: i = a == 'd' ? (b == 'a' ? kDay : kDst) : (b == 'a' ? kLat : kLon); break;
    case 4:
      i = a == 'n' ? kName : a == 'y' ? kYear : a == 'h' ? kHour : a == 'z' ? kZone : a == 'e' ? kEast : kCity;
      break;
    case 5: i = a == 'm' ? kMonth : a == 'p' ? kPlace : a == 'f' ? kFrame : b == 'o' ? kSouth : kState; break;
    case 6: i = kMinute; break;
    case 7:
      i = a == 'c' ? kCountry : b == 'o' ? (key[4] == 'd' ? kLonDeg : kLonMin) : (key[4] == 'd' ? kLatDeg : kLatMin);
      break;
    case 10: i = kUtcOffset; break;
    default: return -1;
  }
  // A byte loop: the library compare is a call, longer than these names.
  const std::string_view name = kFieldNames[static_cast<std::size_t>(i)];
  if (name.size() != key.size()) return -1;
  for (std::size_t k = 0; k < key.size(); ++k)
    if (name[k] != key[k]) return -1;
  return i;
}

class RecordSax {
 public:
  explicit RecordSax(Slots& slots) : slots(slots) {}
  RecordSax(const RecordSax&) = delete;
  RecordSax& operator=(const RecordSax&) = delete;

  Slots& slots;
  bool topIsObject = false;
  std::string parseError;

  bool null() {
    Raw("null");
    return Scalar(Kind::Null);
  }
  bool boolean(bool value) {
    if (Slot* s = Target()) s->flag = value;
    Raw(value ? "true" : "false");
    return Scalar(Kind::Boolean);
  }
  bool number_integer(std::int64_t value) {
    if (Slot* s = Target()) s->whole = value;
    Raw(std::to_string(value));
    return Scalar(Kind::Signed);
  }
  bool number_unsigned(std::uint64_t value) {
    if (Slot* s = Target()) s->unsignedWhole = value;
    Raw(std::to_string(value));
    return Scalar(Kind::Unsigned);
  }
  bool number_float(double value, const std::string& text) {
    if (Slot* s = Target()) s->fraction = value;
    Raw(text);
    return Scalar(Kind::Fractional);
  }
  bool string(std::string& value) {
    if (Target() && current_ == kId) {
      std::string quoted;
      AppendJsonString(quoted, value);
      Raw(std::move(quoted));
    }
    if (Slot* s = Target()) {
      std::string& kept = texts_[static_cast<std::size_t>(current_)];
      kept = std::move(value);
      s->text = kept;
    }
    return Scalar(Kind::Text);
  }
  bool binary(json::binary_t&) { return Scalar(Kind::Null); }
  bool start_object(std::size_t) { return Open(Kind::Object); }
  bool start_array(std::size_t) { return Open(Kind::Array); }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }
  bool key(std::string& name) {
    if (depth_ == 1) current_ = FieldIndex(name);
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
    parseError = Reason(e.what());
    return false;
  }

 private:
  void Raw(std::string text) {
    if (Slot* s = Target(); s && current_ == kId) {
      raw_ = std::move(text);
      s->raw = raw_;
    }
  }
  // The slot that the value now arriving belongs to, if any.
  Slot* Target() { return depth_ == 1 && current_ >= 0 ? &slots[static_cast<std::size_t>(current_)] : nullptr; }
  bool Scalar(Kind kind) {
    if (Slot* s = Target()) s->kind = kind;
    return true;
  }
  bool Open(Kind kind) {
    if (depth_ == 0) topIsObject = kind == Kind::Object;
    Scalar(kind);
    ++depth_;
    return true;
  }
  bool Close() {
    --depth_;
    return true;
  }

  // nlohmann's messages open with an id and the position within the parsed
  // text; the reason after them is what a user needs.
  static std::string Reason(std::string_view what) {
    if (what.starts_with("[json.exception."))
      if (const auto close = what.find("] "); close != std::string_view::npos) what.remove_prefix(close + 2);
    if (what.starts_with("parse error"))
      if (const auto colon = what.find(": "); colon != std::string_view::npos) what.remove_prefix(colon + 2);
    return std::string(what);
  }

  int depth_ = 0;
  int current_ = -1;
  std::array<std::string, std::tuple_size_v<Slots>> texts_;
  std::string raw_;
};

// The common line, a flat object of plain ASCII texts, whole numbers and
// literals, read without the general parser, which costs several times more.
// Anything else (escapes, non-ASCII bytes, fractions, nesting, any doubt)
// returns false and the general parser reads the line and words any error.
class FlatRecordReader {
 public:
  explicit FlatRecordReader(std::string_view line) : p_(line.data()), end_(line.data() + line.size()) {}

  bool Read(Slots& slots) {
    SkipSpace();
    if (!Take('{')) return false;
    SkipSpace();
    if (!Take('}')) {
      for (;;) {
        std::string_view key;
        if (!Text(key)) return false;
        SkipSpace();
        if (!Take(':')) return false;
        SkipSpace();
        const int field = FieldIndex(key);
        Slot ignored;
        Slot& slot = field >= 0 ? slots[static_cast<std::size_t>(field)] : ignored;
        const char* valueStart = p_;
        if (!Value(slot)) return false;
        if (field == kId) slot.raw = std::string_view(valueStart, static_cast<std::size_t>(p_ - valueStart));
        SkipSpace();
        if (Take('}')) break;
        if (!Take(',')) return false;
        SkipSpace();
      }
    }
    SkipSpace();
    return p_ == end_;
  }

 private:
  void SkipSpace() {
    while (p_ != end_ && (*p_ == ' ' || *p_ == '\t' || *p_ == '\r' || *p_ == '\n')) ++p_;
  }
  bool Take(char c) {
    if (p_ == end_ || *p_ != c) return false;
    ++p_;
    return true;
  }
  bool Literal(std::string_view word) {
    if (static_cast<std::size_t>(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word) return false;
    p_ += word.size();
    return true;
  }
  // The bytes a plain text holds: printable ASCII but the quote and the
  // backslash. One look-up per byte instead of four compares.
  static constexpr std::array<bool, 256> kPlain = [] {
    std::array<bool, 256> plain{};
    for (int c = 0x20; c < 0x7F; ++c) plain[static_cast<std::size_t>(c)] = c != '"' && c != '\\';
    return plain;
  }();

  bool Text(std::string_view& text) {
    if (!Take('"')) return false;
    const char* start = p_;
    while (p_ != end_ && kPlain[static_cast<unsigned char>(*p_)]) ++p_;
    if (p_ == end_ || *p_ != '"') return false;
    text = std::string_view(start, static_cast<std::size_t>(p_ - start));
    ++p_;
    return true;
  }
  bool Value(Slot& slot) {
    if (p_ == end_) return false;
    if (*p_ == '"') {
      std::string_view text;
      if (!Text(text)) return false;
      slot.kind = Kind::Text;
      slot.text = text;
      slot.plain = true;
      return true;
    }
    // The first byte tells a literal from a number.
    if (*p_ == 't' || *p_ == 'f') {
      if (!Literal("true") && !Literal("false")) return false;
      slot.kind = Kind::Boolean;
      slot.flag = p_[-1] == 'e' && p_[-2] == 'u';
      return true;
    }
    if (*p_ == 'n') {
      if (!Literal("null")) return false;
      slot.kind = Kind::Null;
      return true;
    }
    const bool negative = Take('-');
    const char* digits = p_;
    std::uint64_t value = 0;
    while (p_ != end_ && *p_ >= '0' && *p_ <= '9') value = value * 10 + static_cast<unsigned>(*p_++ - '0');
    const std::size_t count = static_cast<std::size_t>(p_ - digits);
    if (count == 0 || count > 18 || (count > 1 && *digits == '0')) return false;
    if (p_ != end_ && (*p_ == '.' || *p_ == 'e' || *p_ == 'E')) return false;
    if (negative && value != 0) {
      slot.kind = Kind::Signed;
      slot.whole = -static_cast<std::int64_t>(value);
    } else {
      slot.kind = Kind::Unsigned;
      slot.unsignedWhole = value;
    }
    return true;
  }

  const char* p_;
  const char* end_;
};

// Reads the slots in the documented field order, so the first problem found
// is the one named.
class Fields {
 public:
  Fields(Slots& slots, long long lineNumber) : slots_(slots), lineNumber_(lineNumber) {}

  const std::string& error() const { return error_; }
  bool failed() const { return !error_.empty(); }

  std::string Text(Field f) {
    Slot* s = Find(f);
    if (!s) return {};
    if (s->kind != Kind::Text) return Fail(f, "must be a text"), std::string{};
    if (!s->plain && HasControlCharacter(s->text)) return Fail(f, "holds a control character"), std::string{};
    return std::string(s->text);
  }

  int Whole(Field f, int low, int high) {
    Slot* s = Find(f);
    if (!s) return low;
    std::string shown;
    if (s->kind == Kind::Signed) {
      if (s->whole >= low && s->whole <= high) return static_cast<int>(s->whole);
      shown = std::to_string(s->whole);
    } else if (s->kind == Kind::Unsigned) {
      if (s->unsignedWhole >= static_cast<std::uint64_t>(low) && s->unsignedWhole <= static_cast<std::uint64_t>(high))
        return static_cast<int>(s->unsignedWhole);
      shown = std::to_string(s->unsignedWhole);
    } else {
      return Fail(f, "must be a whole number"), low;
    }
    Fail(f, "is " + shown + ", outside " + std::to_string(low) + " to " + std::to_string(high));
    return low;
  }

  bool Flag(Field f) {
    Slot* s = Find(f);
    if (!s) return false;
    if (s->kind != Kind::Boolean) return Fail(f, "must be true or false"), false;
    return s->flag;
  }

  // The one optional field: nullopt when absent.
  std::optional<PositionFrame> Frame() {
    if (failed() || slots_[kFrame].kind == Kind::Missing) return std::nullopt;
    const Slot& s = slots_[kFrame];
    if (s.kind == Kind::Text)
      if (const auto frame = FrameFromKey(s.text)) return frame;
    Fail(kFrame, "must be \"j2000\" or \"date\"");
    return std::nullopt;
  }

  bool Given(Field f) const { return slots_[f].kind != Kind::Missing; }

  // An optional text field; "" when absent.
  std::string OptionalText(Field f) { return Given(f) ? Text(f) : std::string(); }

  std::optional<bool> OptionalFlag(Field f) {
    if (!Given(f)) return std::nullopt;
    return Flag(f);
  }

  // "lat" or "lon": decimal degrees, or a text as --lat and --lon take.
  std::optional<Angle> Degrees(Field f, char positive, char negative) {
    Slot* s = Find(f);
    if (!s) return std::nullopt;
    std::optional<Angle> angle;
    if (s->kind == Kind::Fractional) angle = AngleFromDegrees(s->fraction);
    if (s->kind == Kind::Signed) angle = AngleFromDegrees(static_cast<double>(s->whole));
    if (s->kind == Kind::Unsigned) angle = AngleFromDegrees(static_cast<double>(s->unsignedWhole));
    if (s->kind == Kind::Text) angle = ParseAngle(s->text, positive, negative);
    if (!angle) Fail(f, "must be decimal degrees (north and east positive) or a text such as \"40:43N\"");
    return angle;
  }

  // The "id" as JSON text: any scalar.
  std::string Id() {
    if (!Given(kId) || failed()) return {};
    Slot& s = slots_[kId];
    if (s.kind == Kind::Array || s.kind == Kind::Object)
      return Fail(kId, "must be a text, a number, true, false or null"), std::string{};
    return std::string(s.raw);
  }

  void Refuse(const std::string& what) {
    if (!failed()) error_ = LinePrefix(lineNumber_) + what;
  }

  // A coordinate box: a whole number stands for its decimal text.
  std::string Box(Field f) {
    Slot* s = Find(f);
    if (!s) return {};
    if (s->kind == Kind::Text) return std::string(s->text);
    if (s->kind == Kind::Unsigned) return std::to_string(s->unsignedWhole);
    if (s->kind == Kind::Signed) return std::to_string(s->whole);
    Fail(f, "must be a whole number or a text");
    return {};
  }

 private:
  Slot* Find(Field f) {
    if (failed()) return nullptr;
    Slot& s = slots_[f];
    if (s.kind == Kind::Missing) {
      error_ = LinePrefix(lineNumber_) + "missing field \"" + std::string(kFieldNames[f]) + "\"";
      return nullptr;
    }
    return &s;
  }

  void Fail(Field f, const std::string& what) {
    error_ = LinePrefix(lineNumber_) + "field \"" + std::string(kFieldNames[f]) + "\" " + what;
  }

  Slots& slots_;
  long long lineNumber_;
  std::string error_;
};

}  // namespace

bool HasControlCharacter(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c == 0x7F) return true;
    // U+0080..U+009F in UTF-8
    if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) <= 0x9F &&
        static_cast<unsigned char>(text[i + 1]) >= 0x80)
      return true;
  }
  return false;
}

bool IsBlankLine(std::string_view line) {
  // A plain loop: nearly every line ends it at its first byte, and the
  // library's set search costs a call per byte.
  for (const char c : line)
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return false;
  return true;
}

ParsedRecord ParseRecordLine(std::string_view line, long long lineNumber) {
  // Every way out returns `parsed` itself, so it is built in the caller's
  // place rather than moved there, window contents and all.
  ParsedRecord parsed;
  const auto refuse = [&parsed](std::string error) {
    parsed.form.reset();
    parsed.error = std::move(error);
  };
  Slots slots;
  // Holds the texts the slots view when the general parser read the line.
  std::optional<RecordSax> sax;
  if (!FlatRecordReader(line).Read(slots)) {
    slots = Slots{};
    sax.emplace(slots);
    if (!json::sax_parse(line, &*sax)) {
      refuse(LinePrefix(lineNumber) + "not valid JSON: " + sax->parseError);
      return parsed;
    }
    if (!sax->topIsObject) {
      refuse(LinePrefix(lineNumber) + "a record must be a JSON object");
      return parsed;
    }
  }

  Fields fields(slots, lineNumber);
  parsed.id = fields.Id();
  InputForm& form = parsed.form.emplace();
  form.name = fields.Text(kName);
  form.month = fields.Whole(kMonth, 1, 12);
  form.day = fields.Whole(kDay, 1, 31);
  form.year = fields.Whole(kYear, 1900, 2050);
  form.hour = fields.Whole(kHour, 0, 23);
  form.minute = fields.Whole(kMinute, 0, 59);
  const std::string place = fields.OptionalText(kPlace);
  const bool byPlace = fields.Given(kPlace);
  const int zoneGivers = fields.Given(kZone) + fields.Given(kTz) + fields.Given(kUtcOffset);
  if (zoneGivers > 1) fields.Refuse("give one of \"zone\", \"tz\" and \"utc_offset\"");
  std::string zoneId;
  std::optional<int> offset;
  if (zoneGivers == 0 && !byPlace) {
    form.zonePosition = fields.Whole(kZone, 0, kZoneCount - 1);  // names the missing field
  } else if (fields.Given(kZone)) {
    form.zonePosition = fields.Whole(kZone, 0, kZoneCount - 1);
  } else if (fields.Given(kTz)) {
    zoneId = fields.Text(kTz);
  } else if (fields.Given(kUtcOffset)) {
    offset = ParseUtcOffset(fields.Text(kUtcOffset));
    if (!offset) fields.Refuse("field \"utc_offset\" must be +HH:MM or -HH:MM, east of Greenwich positive");
  }
  // Decimal "lon"/"lat", the three box fields, or (with a place) neither.
  const bool lonFromPlace = byPlace && !fields.Given(kLon) && !fields.Given(kLonDeg);
  const bool latFromPlace = byPlace && !fields.Given(kLat) && !fields.Given(kLatDeg);
  if (fields.Given(kLon)) {
    if (const std::optional<Angle> a = fields.Degrees(kLon, 'E', 'W'))
      form.lonDeg = a->degrees, form.lonMin = a->minutes, form.east = !a->negative;
  } else if (!lonFromPlace) {
    form.lonDeg = fields.Box(kLonDeg);
    form.lonMin = fields.Box(kLonMin);
    form.east = fields.Flag(kEast);
  }
  if (fields.Given(kLat)) {
    if (const std::optional<Angle> a = fields.Degrees(kLat, 'N', 'S'))
      form.latDeg = a->degrees, form.latMin = a->minutes, form.south = a->negative;
  } else if (!latFromPlace) {
    form.latDeg = fields.Box(kLatDeg);
    form.latMin = fields.Box(kLatMin);
    form.south = fields.Flag(kSouth);
  }
  // With a zone entry the tick is part of the record; with a zone id it
  // only settles a skipped or repeated local time.
  std::optional<bool> dst;
  if (fields.Given(kZone) || (zoneGivers == 0 && !byPlace))
    form.dst = fields.Flag(kDst);
  else
    dst = fields.OptionalFlag(kDst);
  if (offset) form.dst = dst.value_or(false);
  if (byPlace) {
    form.city = fields.OptionalText(kCity);
    form.state = fields.OptionalText(kState);
    form.country = fields.OptionalText(kCountry);
  } else {
    form.city = fields.Text(kCity);
    form.state = fields.Text(kState);
    form.country = fields.Text(kCountry);
  }
  parsed.frame = fields.Frame();
  if (fields.failed()) {
    refuse(fields.error());
    return parsed;
  }

  std::string error;
  if (byPlace) {
    if (HasControlCharacter(place)) {
      refuse(LinePrefix(lineNumber) + "field \"place\" holds a control character");
      return parsed;
    }
    parsed.place = FindPlace(place, error);
    if (!parsed.place) {
      refuse(LinePrefix(lineNumber) + error);
      return parsed;
    }
    const InputForm given = form;
    FillFromPlace(form, *parsed.place, true);
    if (!lonFromPlace) form.lonDeg = given.lonDeg, form.lonMin = given.lonMin, form.east = given.east;
    if (!latFromPlace) form.latDeg = given.latDeg, form.latMin = given.latMin, form.south = given.south;
    if (zoneGivers == 0) zoneId = std::string(parsed.place->zoneId);
  }
  if (offset) error = ApplyUtcOffset(form, *offset);
  if (!zoneId.empty()) error = ApplyZoneId(form, zoneId, dst, {"\"dst\": true", "\"dst\": false"});
  if (!error.empty()) {
    refuse(LinePrefix(lineNumber) + error);
    return parsed;
  }
  return parsed;
}

bool LineReader::Refill() {
  std::streambuf* buf = in_.rdbuf();
  if (!buf) return false;
  using Traits = std::streambuf::traits_type;
  // Take at once what the stream already holds; only when it holds nothing
  // wait for one byte, so a line typed or piped in slowly is not held back.
  held_.clear();
  next_ = 0;
  const std::streamsize waiting = buf->in_avail();
  if (waiting > 0) {
    held_.resize(static_cast<std::size_t>(std::min<std::streamsize>(waiting, kChunkBytes)));
    held_.resize(static_cast<std::size_t>(buf->sgetn(held_.data(), static_cast<std::streamsize>(held_.size()))));
    if (!held_.empty()) return true;
  }
  const int c = buf->sbumpc();
  if (Traits::eq_int_type(c, Traits::eof())) return false;
  held_.push_back(Traits::to_char_type(c));
  return true;
}

bool LineReader::Next(std::string& line, bool& truncated) {
  line.clear();
  truncated = false;
  if (!in_.rdbuf() || !error_.empty()) return false;
  try {
    if (next_ == held_.size() && !Refill()) return false;
    ++lineNumber_;
    for (;;) {
      const char* from = held_.data() + next_;
      const std::size_t count = held_.size() - next_;
      const auto* newline = static_cast<const char*>(std::memchr(from, '\n', count));
      const std::size_t length = newline ? static_cast<std::size_t>(newline - from) : count;
      const std::size_t room = maxBytes_ - line.size();
      line.append(from, std::min(length, room));
      if (length > room) truncated = true;
      next_ += length;
      if (newline) {
        ++next_;
        break;
      }
      if (!Refill()) break;
    }
  } catch (const std::exception& e) {
    // A stream buffer reports a read error only by throwing.
    error_ = e.what();
    if (error_.empty()) error_ = "read error";
    line.clear();
    held_.clear();
    next_ = 0;
    return false;
  }
  if (!truncated && !line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

bool LineReader::HasWaitingInput() {
  if (!error_.empty() || !in_.rdbuf()) return false;
  if (next_ < held_.size()) return true;
  try {
    return in_.rdbuf()->in_avail() > 0;
  } catch (const std::exception&) {
    return true;  // the next read reports the error
  }
}

}  // namespace quillora::cli
