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
  if (safe.empty()) safe = "reading";
  const char* extension = format == ReportFormat::Html ? ".html" : format == ReportFormat::Text ? ".txt" : ".json";
  return std::string(number) + "-" + safe + extension;
}

std::string RenderReport(const Reading& reading, ReportFormat format) {
  if (format == ReportFormat::Json) {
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
  LineReader reader(in);
  std::string line;
  AnswerText answer;
  bool truncated = false;
  ParsedRecord record;
  while (reader.Next(line, truncated)) {
    ++summary.records;
    answer.Clear();
    record.id.clear();
    record.place = nullptr;
    std::string file;
    const std::string error =
        WithReading(line, truncated, reader.lineNumber(), reader.maxBytes(), source, record, [&](const Reading& reading) {
          const std::string name = ReportFileName(reader.lineNumber(), reading.birth.Name, format);
          const std::string reason = files::CreateNewFile(dir.string(), name, RenderReport(reading, format), file);
          if (!reason.empty())
            return LinePrefix(reader.lineNumber()) + "cannot write " + (dir / name).string() + ": " + reason;
          return std::string();
        });
    {
      JsonWriter w(answer);
      WriteAnswerOpening(w, reader.lineNumber(), record);
      if (error.empty()) {
        w.Key("\"file\":");
        w.String(file);
      } else {
        ++summary.errors;
        WriteErrorField(w, error);
      }
      w.Put("}\n");
    }
    out.write(answer.data(), static_cast<std::streamsize>(answer.size()));
    out.flush();
    if (!out) {
      summary.outputFailed = true;
      return summary;
    }
  }
  if (!reader.error().empty()) summary.failure = "cannot read standard input: " + reader.error();
  return summary;
}

}  // namespace quillora::cli
