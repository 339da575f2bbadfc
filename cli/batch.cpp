#include "cli/batch.h"

#include <cstdio>
#include <fstream>
#include <system_error>

#include "cli/json_text.h"
#include "cli/record.h"
#include "report/report_model.h"

namespace quillora::cli {

namespace {

void AppendKey(std::string& out, std::string_view key) {
  out.push_back('"');
  out.append(key);
  out.append("\":");
}

template <typename Texts>
void AppendTextArray(std::string& out, std::string_view key, const Texts& texts, std::size_t count) {
  AppendKey(out, key);
  out.push_back('[');
  for (std::size_t i = 0; i < count; ++i) {
    if (i) out.push_back(',');
    AppendJsonString(out, texts[i]);
  }
  out.append("],");
}

void AppendTextField(std::string& out, std::string_view key, std::string_view text) {
  AppendKey(out, key);
  AppendJsonString(out, text);
  out.push_back(',');
}

std::string LineTooLong(long long lineNumber, std::size_t maxBytes) {
  return "line " + std::to_string(lineNumber) + ": longer than " + std::to_string(maxBytes) + " bytes";
}

// The record of one line, or the reason it gives no reading.
struct LineOutcome {
  std::optional<Reading> reading;
  std::string error;
};

LineOutcome ReadLine(const std::string& line, bool truncated, const LineReader& reader) {
  if (truncated) return {std::nullopt, LineTooLong(reader.lineNumber(), reader.maxBytes())};
  ParsedRecord record = ParseRecordLine(line, reader.lineNumber());
  if (!record.form) return {std::nullopt, std::move(record.error)};
  ReadingOutcome outcome = Reading_Driver(*record.form);
  if (!outcome.validation.ok) return {std::nullopt, std::string(outcome.validation.message)};
  if (!outcome.reading)
    return {std::nullopt, "line " + std::to_string(reader.lineNumber()) + ": the chart could not be computed"};
  return {std::move(outcome.reading), {}};
}

}  // namespace

void AppendErrorJson(std::string& out, std::string_view message) {
  out.append("{\"error\":");
  AppendJsonString(out, message);
  out.push_back('}');
}

void AppendReadingJson(std::string& out, const Reading& r) {
  out.push_back('{');
  AppendTextArray(out, "positions", r.positions, r.positions.size());
  AppendTextField(out, "sun_sign", r.SunSign);
  AppendTextField(out, "moon_sign", r.MoonSign);
  AppendTextField(out, "ascendant_sign", r.AscendantSign);
  AppendTextField(out, "birth_slot", r.BirthSlot);
  AppendTextField(out, "life_theme_sign", r.LifeThemeSign);
  AppendTextField(out, "midheaven_sign", r.MidheavenSign);
  AppendTextArray(out, "chart_cells", r.chartCells, r.chartCells.size());
  AppendTextArray(out, "sign_boxes", r.signs.boxes, r.signs.boxes.size());
  AppendTextArray(out, "house_boxes", r.houses.boxes, r.houses.boxes.size());
  AppendTextArray(out, "keywords", r.BodyKeywords, 10);
  AppendKey(out, "moon_sign_picture");
  out.append(std::to_string(r.moonSignPicture));
  out.push_back(',');
  AppendKey(out, "midheaven_sign_picture");
  out.append(std::to_string(r.midheavenPicture));
  out.push_back(',');
  AppendKey(out, "midheaven_text");
  AppendJsonString(out, r.midheavenText);
  out.push_back('}');
}

BatchSummary RunChartBatch(std::istream& in, std::ostream& out) {
  BatchSummary summary;
  LineReader reader(in);
  std::string line;
  std::string buffer;
  bool truncated = false;
  while (reader.Next(line, truncated)) {
    if (!truncated && IsBlankLine(line)) continue;
    ++summary.records;
    const LineOutcome outcome = ReadLine(line, truncated, reader);
    if (outcome.reading) {
      AppendReadingJson(buffer, *outcome.reading);
    } else {
      ++summary.errors;
      AppendErrorJson(buffer, outcome.error);
    }
    buffer.push_back('\n');
    // Write in blocks, since one stream call per record costs more than the
    // JSON; but never sit on answers while the input has nothing more yet.
    if (buffer.size() >= 64 * 1024 || in.rdbuf()->in_avail() <= 0) {
      out.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
      out.flush();
      buffer.clear();
    }
  }
  out.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
  out.flush();
  return summary;
}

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
  return std::string(number) + "-" + safe + (format == ReportFormat::Html ? ".html" : ".txt");
}

std::string RenderReport(const Reading& reading, ReportFormat format) {
  const ReportDocument document = BuildReport(reading);
  return format == ReportFormat::Html ? RenderReportHtml(document) : RenderReportText(document);
}

BatchSummary RunReportBatch(std::istream& in, std::ostream& out, const std::filesystem::path& dir,
                            ReportFormat format) {
  BatchSummary summary;
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  LineReader reader(in);
  std::string line;
  std::string answer;
  bool truncated = false;
  while (reader.Next(line, truncated)) {
    if (!truncated && IsBlankLine(line)) continue;
    ++summary.records;
    answer.clear();
    LineOutcome outcome = ReadLine(line, truncated, reader);
    if (outcome.reading) {
      const std::filesystem::path path = dir / ReportFileName(reader.lineNumber(), outcome.reading->birth.Name, format);
      const std::string text = RenderReport(*outcome.reading, format);
      std::ofstream file(path, std::ios::binary | std::ios::trunc);
      file.write(text.data(), static_cast<std::streamsize>(text.size()));
      file.close();
      if (file) {
        answer.append("{\"file\":");
        AppendJsonString(answer, path.string());
        answer.push_back('}');
      } else {
        outcome.error = "line " + std::to_string(reader.lineNumber()) + ": cannot write " + path.string();
      }
    }
    if (!outcome.error.empty()) {
      ++summary.errors;
      AppendErrorJson(answer, outcome.error);
    }
    answer.push_back('\n');
    out.write(answer.data(), static_cast<std::streamsize>(answer.size()));
  }
  out.flush();
  return summary;
}

}  // namespace quillora::cli
