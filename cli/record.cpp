#include "cli/record.h"

#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <streambuf>

#include "core/entry/zones.h"

namespace quillora::cli {

namespace {

using nlohmann::json;

std::string LinePrefix(long long lineNumber) { return "line " + std::to_string(lineNumber) + ": "; }

// The top-level fields are collected by a SAX handler straight into these
// slots: building a DOM for every line costs more than the checks after it.
enum class Kind { Missing, Text, Signed, Unsigned, Fractional, Boolean, Null, Array, Object };

struct Slot {
  Kind kind = Kind::Missing;
  std::string text;
  std::int64_t whole = 0;           // Signed
  std::uint64_t unsignedWhole = 0;  // Unsigned
  bool flag = false;
};

constexpr std::array<std::string_view, 18> kFieldNames = {
    "name", "month", "day", "year", "hour", "minute", "zone", "lon_deg", "lon_min",
    "east", "lat_deg", "lat_min", "south", "dst", "city", "state", "country", "frame"};
enum Field { kName, kMonth, kDay, kYear, kHour, kMinute, kZone, kLonDeg, kLonMin,
             kEast, kLatDeg, kLatMin, kSouth, kDst, kCity, kState, kCountry, kFrame };

class RecordSax {
 public:
  std::array<Slot, kFieldNames.size()> slots;
  bool topIsObject = false;
  std::string parseError;

  bool null() { return Scalar(Kind::Null); }
  bool boolean(bool value) {
    if (Slot* s = Target()) s->flag = value;
    return Scalar(Kind::Boolean);
  }
  bool number_integer(std::int64_t value) {
    if (Slot* s = Target()) s->whole = value;
    return Scalar(Kind::Signed);
  }
  bool number_unsigned(std::uint64_t value) {
    if (Slot* s = Target()) s->unsignedWhole = value;
    return Scalar(Kind::Unsigned);
  }
  bool number_float(double, const std::string&) { return Scalar(Kind::Fractional); }
  bool string(std::string& value) {
    if (Slot* s = Target()) s->text = std::move(value);
    return Scalar(Kind::Text);
  }
  bool binary(json::binary_t&) { return Scalar(Kind::Null); }
  bool start_object(std::size_t) { return Open(Kind::Object); }
  bool start_array(std::size_t) { return Open(Kind::Array); }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }
  bool key(std::string& name) {
    if (depth_ == 1) {
      current_ = -1;
      for (std::size_t i = 0; i < kFieldNames.size(); ++i)
        if (kFieldNames[i] == name) current_ = static_cast<int>(i);
    }
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
    parseError = Reason(e.what());
    return false;
  }

 private:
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
};

// The common line, a flat object of plain ASCII texts, whole numbers and
// literals, read without the general parser, which costs several times more.
// Anything else (escapes, non-ASCII bytes, fractions, nesting, any doubt)
// returns false and the general parser reads the line and words any error.
class FlatRecordReader {
 public:
  explicit FlatRecordReader(std::string_view line) : p_(line.data()), end_(line.data() + line.size()) {}

  bool Read(std::array<Slot, kFieldNames.size()>& slots) {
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
        Slot* slot = nullptr;
        for (std::size_t i = 0; i < kFieldNames.size(); ++i)
          if (kFieldNames[i] == key) slot = &slots[i];
        Slot ignored;
        if (!Value(slot ? *slot : ignored)) return false;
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
  bool Text(std::string_view& text) {
    if (!Take('"')) return false;
    const char* start = p_;
    while (p_ != end_ && *p_ != '"') {
      const auto c = static_cast<unsigned char>(*p_);
      if (c < 0x20 || c >= 0x7F || c == '\\') return false;
      ++p_;
    }
    if (p_ == end_) return false;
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
      slot.text.assign(text);
      return true;
    }
    if (Literal("true") || Literal("false")) {
      slot.kind = Kind::Boolean;
      slot.flag = p_[-1] == 'e' && p_[-2] == 'u';
      return true;
    }
    if (Literal("null")) {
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
  Fields(std::array<Slot, kFieldNames.size()>& slots, std::string prefix)
      : slots_(slots), prefix_(std::move(prefix)) {}

  const std::string& error() const { return error_; }
  bool failed() const { return !error_.empty(); }

  std::string Text(Field f) {
    Slot* s = Find(f);
    if (!s) return {};
    if (s->kind != Kind::Text) return Fail(f, "must be a text"), std::string{};
    return std::move(s->text);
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

  // A coordinate box: a whole number stands for its decimal text.
  std::string Box(Field f) {
    Slot* s = Find(f);
    if (!s) return {};
    if (s->kind == Kind::Text) return std::move(s->text);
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
      error_ = prefix_ + "missing field \"" + std::string(kFieldNames[f]) + "\"";
      return nullptr;
    }
    return &s;
  }

  void Fail(Field f, const std::string& what) {
    error_ = prefix_ + "field \"" + std::string(kFieldNames[f]) + "\" " + what;
  }

  std::array<Slot, kFieldNames.size()>& slots_;
  std::string prefix_;
  std::string error_;
};

}  // namespace

bool IsBlankLine(std::string_view line) {
  return line.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

ParsedRecord ParseRecordLine(std::string_view line, long long lineNumber) {
  std::array<Slot, kFieldNames.size()> slots;
  if (!FlatRecordReader(line).Read(slots)) {
    RecordSax sax;
    if (!json::sax_parse(line, &sax)) return {std::nullopt, LinePrefix(lineNumber) + "not valid JSON: " + sax.parseError};
    if (!sax.topIsObject) return {std::nullopt, LinePrefix(lineNumber) + "a record must be a JSON object"};
    slots = std::move(sax.slots);
  }

  Fields fields(slots, LinePrefix(lineNumber));
  InputForm form;
  form.name = fields.Text(kName);
  form.month = fields.Whole(kMonth, 1, 12);
  form.day = fields.Whole(kDay, 1, 31);
  form.year = fields.Whole(kYear, 1900, 2050);
  form.hour = fields.Whole(kHour, 0, 23);
  form.minute = fields.Whole(kMinute, 0, 59);
  form.zonePosition = fields.Whole(kZone, 0, kZoneCount - 1);
  form.lonDeg = fields.Box(kLonDeg);
  form.lonMin = fields.Box(kLonMin);
  form.east = fields.Flag(kEast);
  form.latDeg = fields.Box(kLatDeg);
  form.latMin = fields.Box(kLatMin);
  form.south = fields.Flag(kSouth);
  form.dst = fields.Flag(kDst);
  form.city = fields.Text(kCity);
  form.state = fields.Text(kState);
  form.country = fields.Text(kCountry);
  const std::optional<PositionFrame> frame = fields.Frame();
  if (fields.failed()) return {std::nullopt, fields.error(), std::nullopt};
  return {std::move(form), {}, frame};
}

bool LineReader::Next(std::string& line, bool& truncated) {
  line.clear();
  truncated = false;
  std::streambuf* buf = in_.rdbuf();
  if (!buf) return false;
  using Traits = std::streambuf::traits_type;
  int c = buf->sbumpc();
  if (Traits::eq_int_type(c, Traits::eof())) return false;
  ++lineNumber_;
  for (; !Traits::eq_int_type(c, Traits::eof()); c = buf->sbumpc()) {
    const char ch = Traits::to_char_type(c);
    if (ch == '\n') break;
    if (line.size() < maxBytes_)
      line.push_back(ch);
    else
      truncated = true;
  }
  if (!truncated && !line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

}  // namespace quillora::cli
