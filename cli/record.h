#pragma once
// One birth record per JSON line: reading the lines and turning each into the
// contents of the input window.
#include <cstddef>
#include <istream>
#include <optional>
#include <string>
#include <string_view>

#include "core/astro/precession.h"
#include "core/entry/input_validation.h"

namespace quillora::cli {

// Either the window contents for a record, or why the line is not a record.
// `error` names the line ("line 3: missing field \"zone\"").
struct ParsedRecord {
  std::optional<InputForm> form;
  std::string error;
  std::optional<PositionFrame> frame;  // the record's "frame" field, when given
};

// Fields: "name", "month" 1-12, "day" 1-31, "year" 1900-2050, "hour" 0-23,
// "minute" 0-59, "zone" 0-70 (list position), "lon_deg", "lon_min", "east",
// "lat_deg", "lat_min", "south", "dst", "city", "state", "country". The four
// coordinates may be whole numbers or texts as typed into the boxes; the input
// checks judge them later, like typed text. The optional "frame" is "j2000"
// or "date". Unknown fields are ignored.
ParsedRecord ParseRecordLine(std::string_view line, long long lineNumber);

// True for a line holding nothing but JSON whitespace.
bool IsBlankLine(std::string_view line);

// Reads newline-terminated lines without ever holding more than `maxBytes`
// of one line, so a runaway line cannot exhaust memory.
class LineReader {
 public:
  static constexpr std::size_t kDefaultMaxBytes = std::size_t{1} << 20;

  explicit LineReader(std::istream& in, std::size_t maxBytes = kDefaultMaxBytes)
      : in_(in), maxBytes_(maxBytes) {}

  // False at end of input. `truncated` tells that the line was longer than
  // the limit; its remainder has been skipped. A final "\r" is dropped.
  bool Next(std::string& line, bool& truncated);
  long long lineNumber() const { return lineNumber_; }
  std::size_t maxBytes() const { return maxBytes_; }

 private:
  std::istream& in_;
  std::size_t maxBytes_;
  long long lineNumber_ = 0;
};

}  // namespace quillora::cli
