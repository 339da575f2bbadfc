#include "cli/record.h"

#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <streambuf>

#include "entry/zones.h"

namespace quillora::cli {

namespace {

using nlohmann::json;

std::string LinePrefix(long long lineNumber) { return "line " + std::to_string(lineNumber) + ": "; }

// nlohmann's messages open with an id and the position within the parsed
// text; the reason after them is what a user needs.
std::string ParseReason(const json::parse_error& e) {
  std::string_view what = e.what();
  if (const auto column = what.find("column "); column != std::string_view::npos) {
    if (const auto colon = what.find(": ", column); colon != std::string_view::npos)
      return std::string(what.substr(colon + 2));
  }
  return std::string(what);
}

struct FieldError {
  std::string message;
};

class Fields {
 public:
  Fields(const json& object, std::string prefix) : object_(object), prefix_(std::move(prefix)) {}

  const std::string& error() const { return error_; }
  bool failed() const { return !error_.empty(); }

  std::string Text(const char* key) {
    const json* v = Find(key);
    if (!v) return {};
    if (!v->is_string()) return Fail(key, "must be a text"), std::string{};
    return v->get_ref<const std::string&>();
  }

  int Whole(const char* key, int low, int high) {
    const json* v = Find(key);
    if (!v) return low;
    if (!v->is_number_integer()) return Fail(key, "must be a whole number"), low;
    const bool inRange = v->is_number_unsigned()
                             ? v->get<std::uint64_t>() <= static_cast<std::uint64_t>(high) &&
                                   v->get<std::uint64_t>() >= static_cast<std::uint64_t>(low)
                             : v->get<std::int64_t>() >= low && v->get<std::int64_t>() <= high;
    if (!inRange) {
      Fail(key, "is " + v->dump() + ", outside " + std::to_string(low) + " to " + std::to_string(high));
      return low;
    }
    return static_cast<int>(v->get<std::int64_t>());
  }

  bool Flag(const char* key) {
    const json* v = Find(key);
    if (!v) return false;
    if (!v->is_boolean()) return Fail(key, "must be true or false"), false;
    return v->get<bool>();
  }

  // A coordinate box: a whole number stands for its decimal text.
  std::string Box(const char* key) {
    const json* v = Find(key);
    if (!v) return {};
    if (v->is_string()) return v->get_ref<const std::string&>();
    if (v->is_number_unsigned()) return std::to_string(v->get<std::uint64_t>());
    if (v->is_number_integer()) return std::to_string(v->get<std::int64_t>());
    Fail(key, "must be a whole number or a text");
    return {};
  }

 private:
  const json* Find(const char* key) {
    if (failed()) return nullptr;
    const auto it = object_.find(key);
    if (it == object_.end()) {
      error_ = prefix_ + "missing field \"" + key + "\"";
      return nullptr;
    }
    return &*it;
  }

  void Fail(const char* key, const std::string& what) {
    error_ = prefix_ + "field \"" + key + "\" " + what;
  }

  const json& object_;
  std::string prefix_;
  std::string error_;
};

}  // namespace

bool IsBlankLine(std::string_view line) {
  return line.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

ParsedRecord ParseRecordLine(std::string_view line, long long lineNumber) {
  json object;
  try {
    object = json::parse(line);
  } catch (const json::parse_error& e) {
    return {std::nullopt, LinePrefix(lineNumber) + "not valid JSON: " + ParseReason(e)};
  }
  if (!object.is_object()) return {std::nullopt, LinePrefix(lineNumber) + "a record must be a JSON object"};

  // Read in the documented field order, so the first problem is the one named.
  Fields fields(object, LinePrefix(lineNumber));
  InputForm form;
  form.name = fields.Text("name");
  form.month = fields.Whole("month", 1, 12);
  form.day = fields.Whole("day", 1, 31);
  form.year = fields.Whole("year", 1900, 2050);
  form.hour = fields.Whole("hour", 0, 23);
  form.minute = fields.Whole("minute", 0, 59);
  form.zonePosition = fields.Whole("zone", 0, kZoneCount - 1);
  form.lonDeg = fields.Box("lon_deg");
  form.lonMin = fields.Box("lon_min");
  form.east = fields.Flag("east");
  form.latDeg = fields.Box("lat_deg");
  form.latMin = fields.Box("lat_min");
  form.south = fields.Flag("south");
  form.dst = fields.Flag("dst");
  form.city = fields.Text("city");
  form.state = fields.Text("state");
  form.country = fields.Text("country");
  if (fields.failed()) return {std::nullopt, fields.error()};
  return {std::move(form), {}};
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
