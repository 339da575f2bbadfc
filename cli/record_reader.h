#pragma once
// Birth records as JSON lines: each line's values read into the one record
// structure, then built by the rules every record follows.
#include <array>
#include <string>
#include <string_view>

#include "cli/birth_record.h"

namespace quillora::cli {

// Reads a JSON object's top-level fields into RecordValues. The common line,
// a flat object of plain ASCII texts, whole numbers and literals, is read by
// a quick path; anything else (escapes, non-ASCII bytes, fractions, nesting,
// any doubt) by the general parser, which also words every error. Both give
// the same values for every line the quick path takes. Unknown fields are
// ignored; of a repeated field the last counts.
class RecordReader {
 public:
  // "" or why the line is no record ("not valid JSON: ...", "a record must
  // be a JSON object"). The values' texts view `line` or this reader's own
  // copies, which last until the next Read.
  std::string Read(std::string_view line, RecordValues& values);

  // The two paths on their own. ReadQuick gives false, leaving `values`
  // partly filled, for any line it does not take.
  static bool ReadQuick(std::string_view line, RecordValues& values);
  std::string ReadGeneral(std::string_view line, RecordValues& values);

 private:
  std::array<std::string, kFieldCount> texts_;
  std::string idText_;
};

// Fields: "name", "month" 1-12, "day" 1-31, "year" 1900-2050, "hour" 0-23,
// "minute" 0-59, "zone" 0-70 (list position), "lon_deg", "lon_min", "east",
// "lat_deg", "lat_min", "south", "dst", "city", "state", "country"; "id",
// "place", "lat", "lon", "tz", "utc_offset", "position_source", "frame" as BuildRecord takes
// them. Errors name the line ("line 3: missing field \"zone\"").
ParsedRecord ParseRecordLine(std::string_view line, long long lineNumber);

// True for a line holding nothing but JSON whitespace.
bool IsBlankLine(std::string_view line);

}  // namespace quillora::cli
