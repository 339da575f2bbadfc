#include "cli/batch.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <system_error>
#include <thread>
#include <vector>

#include "cli/json_text.h"
#include "cli/record.h"
#include "core/astro/position_label.h"
#include "core/entry/signs.h"
#include "core/reading/reading_texts.h"
#include "core/report/report_model.h"

namespace quillora::cli {

namespace {

void AppendKey(std::string& out, std::string_view key) {
  out.push_back('"');
  out.append(key);
  out.append("\":");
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
template <typename UseReading>
std::string WithReading(std::string_view line, bool truncated, long long lineNumber, std::size_t maxBytes,
                        PositionFrame frame, UseReading&& use) {
  if (truncated) return LinePrefix(lineNumber) + "longer than " + std::to_string(maxBytes) + " bytes";
  ParsedRecord record = ParseRecordLine(line, lineNumber);
  if (!record.form) return std::move(record.error);
  const ReadingOutcome outcome = Reading_Driver(*record.form, {}, record.frame.value_or(frame));
  if (!outcome.validation.ok) return std::string(outcome.validation.message);
  if (!outcome.reading) return LinePrefix(lineNumber) + "the chart could not be computed";
  return use(*outcome.reading);
}

struct PendingLine {
  std::string text;
  long long number = 0;
  bool truncated = false;
};

// Answers lines [begin, end) into `out`; returns how many were errors.
long long AnswerLines(const std::vector<PendingLine>& lines, std::size_t begin, std::size_t end,
                      std::size_t maxBytes, PositionFrame frame, std::string& out) {
  long long errors = 0;
  for (std::size_t i = begin; i < end; ++i) {
    const std::string error =
        WithReading(lines[i].text, lines[i].truncated, lines[i].number, maxBytes, frame, [&](const Reading& reading) {
          AppendReadingJson(out, reading);
          return std::string();
        });
    if (!error.empty()) {
      ++errors;
      AppendErrorJson(out, error);
    }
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
  std::string text;
  const auto textArray = [&](std::string_view key, int count, auto make) {
    AppendKey(out, key);
    out.push_back('[');
    for (int i = 0; i < count; ++i) {
      if (i) out.push_back(',');
      text.clear();
      make(i);
      AppendJsonString(out, text);
    }
    out.append("],");
  };
  out.push_back('{');
  textArray("positions", kAscendantIndex + 1, [&](int i) {
    if (r.chart.ok()) AppendPositionLabel(text, r.chart.longitudeDeg[static_cast<std::size_t>(i)]);
  });
  AppendTextField(out, "sun_sign", SignName(r.sunSign));
  AppendTextField(out, "moon_sign", SignName(r.moonSign()));
  AppendTextField(out, "ascendant_sign", SignName(r.ascendantSign()));
  AppendTextField(out, "birth_slot", BirthSlotText(r));
  AppendTextField(out, "life_theme_sign", SignName(r.lifeThemeSign));
  AppendTextField(out, "midheaven_sign", SignName(r.midheavenSign));
  textArray("chart_cells", kSignCount, [&](int sign) { AppendChartCellText(text, r, sign); });
  textArray("sign_boxes", kSignCount, [&](int sign) { AppendSignBoxText(text, r, sign); });
  textArray("house_boxes", 12, [&](int house) { AppendHouseBoxText(text, r, house + 1); });
  textArray("keywords", kBodyCount, [&](int body) { text += BodyKeywordsText(r, body); });
  AppendKey(out, "moon_sign_picture");
  out.append(std::to_string(SignPicture(r.moonSign())));
  out.push_back(',');
  AppendKey(out, "midheaven_sign_picture");
  out.append(std::to_string(SignPicture(r.midheavenSign)));
  out.push_back(',');
  AppendKey(out, "midheaven_text");
  AppendJsonString(out, MidheavenText(r));
  out.push_back(',');
  AppendKey(out, "near_sign_edge");
  out.push_back('[');
  for (std::size_t i = 0; i < r.signAcrossEdge.size(); ++i) {
    if (i) out.push_back(',');
    out.append(r.signAcrossEdge[i] != kNoSign ? "true" : "false");
  }
  out.append("],");
  AppendKey(out, "ascendant_sign_span_minutes");
  if (r.chart.ok()) {
    out.append("{\"earlier\":");
    out.append(std::to_string(r.ascendantSpan.earlier));
    out.append(",\"later\":");
    out.append(std::to_string(r.ascendantSpan.later));
    out.push_back('}');
  } else {
    out.append("null");
  }
  if (r.frame != PositionFrame::J2000) {
    out.push_back(',');
    AppendTextField(out, "frame", FrameKey(r.frame));
    out.pop_back();  // the field's comma
  }
  out.push_back('}');
}

BatchSummary RunChartBatch(std::istream& in, std::ostream& out, unsigned threads, PositionFrame frame) {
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
  // already waiting. Returns the number of (non-blank) lines taken.
  auto fill = [&](std::vector<PendingLine>& lines, bool mayWait) {
    std::size_t count = 0;
    std::size_t bytes = 0;
    while (!atEnd && count < kBatchLines && bytes < kBatchBytes) {
      if ((count > 0 || !mayWait) && in.rdbuf()->in_avail() <= 0) break;
      PendingLine& line = lines[count];
      if (!reader.Next(line.text, line.truncated)) {
        atEnd = true;
        break;
      }
      if (!line.truncated && IsBlankLine(line.text)) continue;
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
            AnswerLines(current, begin, std::min(count, begin + perShare), reader.maxBytes(), frame, answers[share]);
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
                            ReportFormat format, PositionFrame frame) {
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
    const std::string error =
        WithReading(line, truncated, reader.lineNumber(), reader.maxBytes(), frame, [&](const Reading& reading) {
          const std::filesystem::path path = dir / ReportFileName(reader.lineNumber(), reading.birth.Name, format);
          const std::string text = RenderReport(reading, format);
          std::ofstream file(path, std::ios::binary | std::ios::trunc);
          file.write(text.data(), static_cast<std::streamsize>(text.size()));
          file.close();
          if (!file) return LinePrefix(reader.lineNumber()) + "cannot write " + path.string();
          answer.append("{\"file\":");
          AppendJsonString(answer, path.string());
          answer.push_back('}');
          return std::string();
        });
    if (!error.empty()) {
      ++summary.errors;
      AppendErrorJson(answer, error);
    }
    answer.push_back('\n');
    out.write(answer.data(), static_cast<std::streamsize>(answer.size()));
  }
  out.flush();
  summary.outputFailed = !out;
  return summary;
}

}  // namespace quillora::cli
