/*
 * Writes one report file per JSON-lines record into a folder and answers each input line on the
 * output stream. RunReportBatch checks the folder, clears stale temporary files, then hands each
 * line to AnswerLineByLine; WithReading turns the line into a reading, RenderReport renders it in
 * the chosen format, and files::CreateNewFile stores it under the name ReportFileName builds. One
 * ParsedRecord is shared by every line, so its id and place are reset first. Each answer opens
 * with the line number and record, then holds an error or the file written.
 */
#include <cstdio>

#include "atomic_file/atomic_file.h"
#include "cli/answer_writer.h"
#include "cli/batch.h"
#include "cli/line_answer.h"
#include "cli/line_reader.h"
#include "core/report/report_model.h"

namespace quillora::cli {

std::string ReportFileName(long long lineNumber, std::string_view name, ReportFormat format) {
  constexpr std::size_t kMaxNameChars = 40;
  char number[32];
  std::snprintf(number, sizeof number, "%06lld", lineNumber);
  std::string safe;
  for (const char c : name) {
    if (safe.size() >= kMaxNameChars) break;
    const bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
    if (keep)
      safe.push_back(c);
    else if (!safe.empty() && safe.back() != '_')
      safe.push_back('_');
  }
  while (!safe.empty() && safe.back() == '_') safe.pop_back();
  // A name with no letters, digits or hyphens, or an empty one, still gives a usable file name.
  if (safe.empty()) safe = "reading";
  const char* extension = format == ReportFormat::Html ? ".html" : format == ReportFormat::Text ? ".txt" : ".json";
  return std::string(number) + "-" + safe + extension;
}

std::string RenderReport(const Reading& reading, ReportFormat format) {
  if (format == ReportFormat::Json) {
    // Json skips BuildReport and passes no place to ReadingJson.
    return ReadingJson(reading) + "\n";
  }
  const ReportDocument document = BuildReport(reading);
  return format == ReportFormat::Html ? RenderReportHtml(document) : RenderReportText(document);
}

BatchSummary RunReportBatch(std::istream& in, std::ostream& out, const std::filesystem::path& dir,
                            ReportFormat format, PositionSource source) {
  BatchSummary summary;
  if (const std::string reason = files::PrepareFolder(dir.string()); !reason.empty()) {
    summary.failure = "cannot use --dir " + dir.string() + ": " + reason;
    return summary;
  }
  // What runs killed midway left; a younger one may be another run's, still writing.
  files::RemoveOldTemporaryFiles(dir.string());
  ParsedRecord record;
  return AnswerLineByLine(in, out, [&](std::string_view line, bool truncated, long long lineNumber,
                                       std::size_t maxBytes, JsonWriter& w) {
    // Without this reset, a line that fails before its record is filled would answer with the
    // previous line's id or place.
    record.id.clear();
    record.place = nullptr;
    std::string file;
    const std::string error =
        WithReading(line, truncated, lineNumber, maxBytes, source, record, [&](const Reading& reading) {
          const std::string name = ReportFileName(lineNumber, reading.birth.Name, format);
          const std::string reason = files::CreateNewFile(dir.string(), name, RenderReport(reading, format), file);
          if (!reason.empty()) return LinePrefix(lineNumber) + "cannot write " + (dir / name).string() + ": " + reason;
          return std::string();
        });
    WriteAnswerOpening(w, lineNumber, record);
    if (!error.empty()) {
      WriteErrorField(w, error);
      return true;
    }
    w.Key("\"file\":");
    w.String(file);
    return false;
  });
}

}  // namespace quillora::cli
