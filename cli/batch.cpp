#include "cli/batch.h"

#include <algorithm>
#include <cstdio>
#include <system_error>
#include <thread>
#include <vector>

#include "cli/birth_place.h"
#include "cli/file_output.h"
#include "cli/json_text.h"
#include "cli/record.h"
#include "core/report/report_model.h"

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

std::string LinePrefix(long long lineNumber) { return "line " + std::to_string(lineNumber) + ": "; }

// Runs one line through the record checks and the reading driver and hands
// the reading to `use` where it stands, since moving a reading costs as much
// as writing it out. Returns why the line gives no reading, or "".
// `record` keeps the line's "id" and place for the answer.
template <typename UseReading>
std::string WithReading(std::string_view line, bool truncated, long long lineNumber, std::size_t maxBytes,
                        ParsedRecord& record, UseReading&& use) {
  if (truncated) return LinePrefix(lineNumber) + "longer than " + std::to_string(maxBytes) + " bytes";
  if (IsBlankLine(line)) return "empty line";
  record = ParseRecordLine(line, lineNumber);
  if (!record.form) return std::move(record.error);
  const ReadingOutcome outcome = Reading_Driver(*record.form);
  if (!outcome.validation.ok) return std::string(outcome.validation.message);
  if (!outcome.reading) return LinePrefix(lineNumber) + "the chart could not be computed";
  return use(*outcome.reading);
}

// The fields every answer opens with, each followed by a comma: "line", the
// record's "id" and the "place" looked up.
std::string AnswerFields(long long lineNumber, const ParsedRecord& record) {
  std::string fields = "\"line\":" + std::to_string(lineNumber) + ",";
  if (!record.id.empty()) fields += "\"id\":" + record.id + ",";
  if (record.place && record.form) {
    fields += "\"place\":";
    AppendPlaceJson(fields, *record.place);
    fields += ",";
  }
  return fields;
}

struct PendingLine {
  std::string text;
  long long number = 0;
  bool truncated = false;
};

// Answers lines [begin, end) into `out`; returns how many were errors.
long long AnswerLines(const std::vector<PendingLine>& lines, std::size_t begin, std::size_t end,
                      std::size_t maxBytes, std::string& out) {
  long long errors = 0;
  ParsedRecord record;
  for (std::size_t i = begin; i < end; ++i) {
    record.id.clear();
    record.place = nullptr;
    const std::size_t start = out.size();
    const std::string error = WithReading(lines[i].text, lines[i].truncated, lines[i].number, maxBytes, record,
                                          [&](const Reading& reading) {
                                            AppendReadingJson(out, reading);
                                            return std::string();
                                          });
    if (!error.empty()) {
      ++errors;
      AppendErrorJson(out, error);
    }
    out.insert(start + 1, AnswerFields(lines[i].number, record));
    out.push_back('\n');
  }
  return errors;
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

BatchSummary RunChartBatch(std::istream& in, std::ostream& out, unsigned threads) {
  // Lines are taken in batches. Each batch is split among worker threads,
  // each share answered into its own text, and the texts are written in input
  // order; meanwhile this thread reads the next batch. A batch ends early when
  // the input has nothing more waiting, so a line typed or piped in slowly is
  // answered at once.
  constexpr std::size_t kBatchLines = 1024;
  constexpr std::size_t kBatchBytes = std::size_t{1} << 20;
  constexpr std::size_t kMinLinesPerThread = 32;
  if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());

  LineReader reader(in);
  bool atEnd = false;
  // Fills `lines` from the input; with `mayWait` false only from what is
  // already waiting. Returns the number of lines taken.
  auto fill = [&](std::vector<PendingLine>& lines, bool mayWait) {
    std::size_t count = 0;
    std::size_t bytes = 0;
    while (!atEnd && count < kBatchLines && bytes < kBatchBytes) {
      if ((count > 0 || !mayWait) && !reader.HasWaitingInput()) break;
      PendingLine& line = lines[count];
      if (!reader.Next(line.text, line.truncated)) {
        atEnd = true;
        break;
      }
      line.number = reader.lineNumber();
      bytes += line.text.size();
      ++count;
    }
    return count;
  };

  BatchSummary summary;
  std::vector<PendingLine> current(kBatchLines), next(kBatchLines);
  std::vector<std::string> answers(threads);
  std::vector<long long> errors(threads);
  std::size_t count = fill(current, true);
  while (count > 0) {
    summary.records += static_cast<long long>(count);
    const std::size_t shares = std::min<std::size_t>(threads, (count + kMinLinesPerThread - 1) / kMinLinesPerThread);
    const std::size_t perShare = (count + shares - 1) / shares;
    std::vector<std::thread> workers;
    for (std::size_t share = 0; share < shares; ++share) {
      workers.emplace_back([&, share] {
        answers[share].clear();
        const std::size_t begin = std::min(count, share * perShare);
        errors[share] =
            AnswerLines(current, begin, std::min(count, begin + perShare), reader.maxBytes(), answers[share]);
      });
    }
    const std::size_t nextCount = fill(next, false);
    for (std::thread& worker : workers) worker.join();

    for (std::size_t share = 0; share < shares; ++share) {
      summary.errors += errors[share];
      out.write(answers[share].data(), static_cast<std::streamsize>(answers[share].size()));
    }
    out.flush();
    // Nobody can read the answers any more: stop rather than compute the rest.
    if (!out) {
      summary.outputFailed = true;
      break;
    }
    // A huge line must not keep its memory for the rest of the run.
    for (std::size_t i = 0; i < count; ++i)
      if (current[i].text.capacity() > 64 * 1024) std::string().swap(current[i].text);
    std::swap(current, next);
    count = nextCount > 0 ? nextCount : fill(current, true);
  }
  if (!reader.error().empty()) summary.failure = "cannot read standard input: " + reader.error();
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
  const char* extension = format == ReportFormat::Html ? ".html" : format == ReportFormat::Text ? ".txt" : ".json";
  return std::string(number) + "-" + safe + extension;
}

std::string RenderReport(const Reading& reading, ReportFormat format) {
  if (format == ReportFormat::Json) {
    std::string json;
    AppendReadingJson(json, reading);
    return json + "\n";
  }
  const ReportDocument document = BuildReport(reading);
  return format == ReportFormat::Html ? RenderReportHtml(document) : RenderReportText(document);
}

BatchSummary RunReportBatch(std::istream& in, std::ostream& out, const std::filesystem::path& dir,
                            ReportFormat format) {
  BatchSummary summary;
  if (const std::string reason = PrepareOutputFolder(dir.string()); !reason.empty()) {
    summary.failure = "cannot use --dir " + dir.string() + ": " + reason;
    return summary;
  }
  LineReader reader(in);
  std::string line;
  std::string answer;
  bool truncated = false;
  ParsedRecord record;
  while (reader.Next(line, truncated)) {
    ++summary.records;
    answer.clear();
    record.id.clear();
    record.place = nullptr;
    const std::string error =
        WithReading(line, truncated, reader.lineNumber(), reader.maxBytes(), record, [&](const Reading& reading) {
          const std::filesystem::path path = dir / ReportFileName(reader.lineNumber(), reading.birth.Name, format);
          const std::string reason = WriteFileAtomically(path.string(), RenderReport(reading, format));
          if (!reason.empty()) return LinePrefix(reader.lineNumber()) + "cannot write " + path.string() + ": " + reason;
          answer.append("{\"file\":");
          AppendJsonString(answer, path.string());
          answer.push_back('}');
          return std::string();
        });
    if (!error.empty()) {
      ++summary.errors;
      AppendErrorJson(answer, error);
    }
    answer.insert(1, AnswerFields(reader.lineNumber(), record));
    answer.push_back('\n');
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
