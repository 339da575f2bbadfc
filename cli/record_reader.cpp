#include "cli/record_reader.h"

#include <nlohmann/json.hpp>

#include "cli/text_escape.h"

namespace quillora::cli {

namespace {

using nlohmann::json;

// The general path: a SAX handler collects the top-level fields straight
// into the values, since building a DOM for every line costs more than the
// checks after it.
class RecordSax {
 public:
  RecordSax(RecordValues& values, std::array<std::string, kFieldCount>& texts, std::string& idText)
      : values_(values), texts_(texts), idText_(idText) {}
  RecordSax(const RecordSax&) = delete;
  RecordSax& operator=(const RecordSax&) = delete;

  bool topIsObject = false;
  std::string parseError;

  bool null() {
    Raw("null");
    return Scalar(Kind::Null);
  }
  bool boolean(bool value) {
    if (Value* v = Target()) v->flag = value;
    Raw(value ? "true" : "false");
    return Scalar(Kind::Boolean);
  }
  bool number_integer(std::int64_t value) {
    if (Value* v = Target()) v->whole = value;
    // Only a minus makes the parser call this one, so a zero here was "-0".
    Raw(value == 0 ? std::string("-0") : std::to_string(value));
    return Scalar(Kind::Signed);
  }
  bool number_unsigned(std::uint64_t value) {
    if (Value* v = Target()) v->unsignedWhole = value;
    Raw(std::to_string(value));
    return Scalar(Kind::Unsigned);
  }
  bool number_float(double value, const std::string& text) {
    if (Value* v = Target()) v->fraction = value;
    Raw(text);
    return Scalar(Kind::Fractional);
  }
  bool string(std::string& value) {
    if (Target() && current_ == Field::Id) {
      std::string quoted;
      AppendJsonString(quoted, value);
      Raw(std::move(quoted));
    }
    if (Value* v = Target()) {
      std::string& kept = texts_[static_cast<std::size_t>(*current_)];
      kept = std::move(value);
      v->text = kept;
    }
    return Scalar(Kind::Text);
  }
  bool binary(json::binary_t&) { return Scalar(Kind::Null); }
  bool start_object(std::size_t) { return Open(Kind::Object); }
  bool start_array(std::size_t) { return Open(Kind::Array); }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }
  bool key(std::string& name) {
    if (depth_ == 1) current_ = FieldByKey(name);
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
    parseError = Reason(e.what());
    return false;
  }

 private:
  void Raw(std::string text) {
    if (Value* v = Target(); v && current_ == Field::Id) {
      idText_ = std::move(text);
      v->raw = idText_;
    }
  }
  // The value now arriving belongs to this field, if any.
  Value* Target() { return depth_ == 1 && current_ ? &values_[*current_] : nullptr; }
  bool Scalar(Kind kind) {
    if (Value* v = Target()) v->kind = kind;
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

  RecordValues& values_;
  std::array<std::string, kFieldCount>& texts_;
  std::string& idText_;
  int depth_ = 0;
  std::optional<Field> current_;
};

// The quick path, several times cheaper than the general parser.
class QuickReader {
 public:
  explicit QuickReader(std::string_view line) : p_(line.data()), end_(line.data() + line.size()) {}

  bool Read(RecordValues& values) {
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
        const std::optional<Field> field = FieldByKey(key);
        Value ignored;
        Value& value = field ? values[*field] : ignored;
        const char* valueStart = p_;
        if (!TakeValue(value)) return false;
        if (field == Field::Id) value.raw = std::string_view(valueStart, static_cast<std::size_t>(p_ - valueStart));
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
  bool TakeValue(Value& value) {
    if (p_ == end_) return false;
    if (*p_ == '"') {
      std::string_view text;
      if (!Text(text)) return false;
      value.kind = Kind::Text;
      value.text = text;
      value.plain = true;
      return true;
    }
    // The first byte tells a literal from a number.
    if (*p_ == 't' || *p_ == 'f') {
      const bool truth = *p_ == 't';
      if (!Literal(truth ? "true" : "false")) return false;
      value.kind = Kind::Boolean;
      value.flag = truth;
      return true;
    }
    if (*p_ == 'n') {
      if (!Literal("null")) return false;
      value.kind = Kind::Null;
      return true;
    }
    const bool negative = Take('-');
    const char* digits = p_;
    std::uint64_t whole = 0;
    while (p_ != end_ && *p_ >= '0' && *p_ <= '9') whole = whole * 10 + static_cast<unsigned>(*p_++ - '0');
    const std::size_t count = static_cast<std::size_t>(p_ - digits);
    // 18 digits always fit; longer numbers are the general parser's.
    if (count == 0 || count > 18 || (count > 1 && *digits == '0')) return false;
    if (p_ != end_ && (*p_ == '.' || *p_ == 'e' || *p_ == 'E')) return false;
    // As the general parser reads them: a minus makes a signed number, "-0" too.
    if (negative) {
      value.kind = Kind::Signed;
      value.whole = -static_cast<std::int64_t>(whole);
    } else {
      value.kind = Kind::Unsigned;
      value.unsignedWhole = whole;
    }
    return true;
  }

  const char* p_;
  const char* end_;
};

}  // namespace

bool RecordReader::ReadQuick(std::string_view line, RecordValues& values) { return QuickReader(line).Read(values); }

std::string RecordReader::ReadGeneral(std::string_view line, RecordValues& values) {
  RecordSax sax(values, texts_, idText_);
  if (!json::sax_parse(line, &sax)) return "not valid JSON: " + sax.parseError;
  if (!sax.topIsObject) return "a record must be a JSON object";
  return {};
}

std::string RecordReader::Read(std::string_view line, RecordValues& values) {
  if (ReadQuick(line, values)) return {};
  values = RecordValues{};
  return ReadGeneral(line, values);
}

ParsedRecord ParseRecordLine(std::string_view line, long long lineNumber) {
  RecordReader reader;
  RecordValues values;
  if (std::string error = reader.Read(line, values); !error.empty()) {
    ParsedRecord refused;
    refused.error = "line " + std::to_string(lineNumber) + ": " + error;
    refused.malformed = true;
    return refused;
  }
  return BuildRecord(values, RecordSource::Line(lineNumber));
}

bool IsBlankLine(std::string_view line) {
  // A plain loop: nearly every line ends it at its first byte, and the
  // library's set search costs a call per byte.
  for (const char c : line)
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return false;
  return true;
}

}  // namespace quillora::cli
