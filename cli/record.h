#pragma once
// One birth record per JSON line: reading the lines and turning each into the
// contents of the input window.
#include <cstddef>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/astro/precession.h"
#include "core/entry/input_validation.h"
#include "core/places/place_search.h"

namespace quillora::cli {

// Either the window contents for a record, or why the line is not a record.
// `error` names the line ("line 3: missing field \"zone\"").
struct ParsedRecord {
  std::optional<InputForm> form;
  std::string error;
  std::string id;                         // the record's "id" as JSON text, "" when it has none
  const places::Place* place = nullptr;   // the place looked up for "place"
  std::optional<PositionFrame> frame;     // the record's "frame" field, when given
};

// Fields: "name", "month" 1-12, "day" 1-31, "year" 1900-2050, "hour" 0-23,
// "minute" 0-59, "zone" 0-70 (list position), "lon_deg", "lon_min", "east",
// "lat_deg", "lat_min", "south", "dst", "city", "state", "country". The four
// coordinates may be whole numbers or texts as typed into the boxes; the input
// checks judge them later, like typed text. Unknown fields are ignored.
// Also: "id" (any JSON scalar, echoed in the answer); "place" (looked up in
// the place table: city, state, country, coordinates and, without a zone, the
// zone and daylight saving, which "dst" then only settles where the local
// time was skipped or repeated); "lat" and "lon" in decimal degrees (north
// and east positive, or texts as --lat and --lon take) instead of the degree,
// minute and hemisphere fields; "tz" (a zone id) or "utc_offset" ("+05:30",
// east positive) instead of "zone"; "frame", "j2000" or "date".
ParsedRecord ParseRecordLine(std::string_view line, long long lineNumber);

// True when `text` holds a control character (C0, DEL or C1), which the
// window's text boxes never take.
bool HasControlCharacter(std::string_view text);

// True for a line holding nothing but JSON whitespace.
bool IsBlankLine(std::string_view line);

// Reads newline-terminated lines without ever holding more than `maxBytes`
// of one line, so a runaway line cannot exhaust memory.
class LineReader {
 public:
  static constexpr std::size_t kDefaultMaxBytes = std::size_t{1} << 20;

  explicit LineReader(std::istream& in, std::size_t maxBytes = kDefaultMaxBytes)
      : in_(in), maxBytes_(maxBytes) {}

  // False at end of input or when the input cannot be read (then error()
  // says why and a line cut short by the error is dropped). `truncated`
  // tells that the line was longer than the limit; its remainder has been
  // skipped. A final "\r" is dropped.
  bool Next(std::string& line, bool& truncated);
  // Whether a byte can be read at once without waiting for more input.
  bool HasWaitingInput();
  long long lineNumber() const { return lineNumber_; }
  std::size_t maxBytes() const { return maxBytes_; }
  // Why reading stopped early, or "" when it reached the end of the input.
  const std::string& error() const { return error_; }

 private:
  std::istream& in_;
  std::size_t maxBytes_;
  long long lineNumber_ = 0;
  std::string error_;
  // Bytes taken from the stream and not yet handed out, from `next_` on.
  static constexpr std::streamsize kChunkBytes = 1 << 16;
  std::vector<char> held_;
  std::size_t next_ = 0;
  bool Refill();
};

}  // namespace quillora::cli
