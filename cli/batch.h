#pragma once
// The batch path: JSON lines of birth records in, one result per record out,
// in input order, streaming.
#include <filesystem>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>

#include "core/reading/reading.h"

namespace quillora::cli {

struct BatchSummary {
  long long records = 0;  // non-blank lines seen
  long long errors = 0;   // of those, lines answered with {"error": ...}
  bool outputFailed = false;  // writing the answers failed; the run stopped there
};

// One JSON object per non-blank input line: the reading's fields, or
// {"error": ...} for a line that is not a record or that the input checks
// refuse (then the message is exactly the one the window shows). Blank lines
// are skipped and give no output line. `threads` 0 uses one per core; the
// output is the same for any number. `frame` applies to records without a
// "frame" field.
BatchSummary RunChartBatch(std::istream& in, std::ostream& out, unsigned threads = 0,
                           PositionFrame frame = PositionFrame::J2000);

enum class ReportFormat { Html, Text };

// Writes one report file per record into `dir` (created if missing) and
// answers each non-blank line with {"file": "<path>"} or {"error": ...}.
BatchSummary RunReportBatch(std::istream& in, std::ostream& out, const std::filesystem::path& dir,
                            ReportFormat format, PositionFrame frame = PositionFrame::J2000);

// "000042-ANN_LEE.html": the line number keeps two records apart whatever
// their names; the name keeps letters, digits, '-' and '_', so it can never
// leave the folder.
std::string ReportFileName(long long lineNumber, std::string_view name, ReportFormat format);

// The rendered report of one reading.
std::string RenderReport(const Reading& reading, ReportFormat format);

// The JSON object of one reading, without a line break. After the classic
// fields come "near_sign_edge" (one flag per entry of "positions") and
// "ascendant_sign_span_minutes"; "frame": "date" ends the object only for a
// reading in the date frame, so classic lines keep every field they had.
void AppendReadingJson(std::string& out, const Reading& reading);
void AppendErrorJson(std::string& out, std::string_view message);

}  // namespace quillora::cli
