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
  long long records = 0;  // lines seen
  long long errors = 0;   // of those, lines answered with {"error": ...}
  bool outputFailed = false;  // writing the answers failed; the run stopped there
  // Why the run ended before the end of its input (the input could not be
  // read, the report folder cannot be used), or "". The answers computed
  // before have been written.
  std::string failure;
};

// One JSON object per input line, opening with "line" (the input line
// number) and the record's "id" when it has one: the reading's fields, or
// {"error": ...} for a line that is not a record or that the input checks
// refuse (then the message is exactly the one the window shows); a blank
// line gets {"line": N, "error": "empty line"}. `threads` 0 uses one per
// core; the output is the same for any number. `source` applies to records
// without a "position_source" field.
BatchSummary RunChartBatch(std::istream& in, std::ostream& out, unsigned threads = 0,
                           PositionSource source = kDefaultPositionSource);

// Where chart --jsonl also draws each record's wheel: a folder per picture
// kind ("" for none of that kind) and the pictures' side in pixels.
struct PictureFolders {
  std::string svg, png;
  int side = 1024;
};

// The answers of RunChartBatch, one record at a time, each answer written
// once the record's wheel is drawn into the folders (created if missing;
// their parent must exist) and opening, after "line", "id" and "place", with
// "svg" and "png": the paths written. A file from an earlier run is
// replaced, through the same atomic writer as chart --svg FILE. A record
// whose picture cannot be written, or whose name another record of the run
// already took, is answered with {"error": ...}. A folder that cannot be
// used ends the run before any line is read.
BatchSummary RunChartPictureBatch(std::istream& in, std::ostream& out, const PictureFolders& folders,
                                  PositionSource source = kDefaultPositionSource);

// The name of a record's picture, before its extension: the record's "id"
// (a JSON text or whole number) where that is a plain file name of letters,
// digits, '.', '-' and '_' (100 at most, not starting with '.' or '-'), else
// its line number as "000042".
std::string PictureFileStem(long long lineNumber, std::string_view idJson);

enum class ReportFormat { Html, Text, Json };

// Writes one report file per record into `dir` (created if missing; its
// parent must exist) and answers each line with {"line": N, "file": "<path>"}
// or {"error": ...}, each answer written and flushed as soon as its file is.
// Each file is new and written whole or not at all: where its name is taken
// (another run, a link, a folder), the next free one is used (see
// files::CreateNewFile). A folder that cannot be used ends the run before
// any line is read.
BatchSummary RunReportBatch(std::istream& in, std::ostream& out, const std::filesystem::path& dir,
                            ReportFormat format, PositionSource source = kDefaultPositionSource);

// "000042-ANN_LEE.html": the line number keeps two records apart whatever
// their names; the name keeps letters, digits, '-' and '_', so it can never
// leave the folder.
std::string ReportFileName(long long lineNumber, std::string_view name, ReportFormat format);

// The rendered report of one reading.
std::string RenderReport(const Reading& reading, ReportFormat format);

}  // namespace quillora::cli
