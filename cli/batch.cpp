#include "cli/batch.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <iterator>
#include <system_error>
#include <thread>
#include <vector>

#include "cli/birth_place.h"
#include "cli/file_output.h"
#include "cli/json_text.h"
#include "cli/record.h"
#include "core/astro/position_label.h"
#include "core/entry/life_theme.h"
#include "core/entry/signs.h"
#include "core/reading/reading_texts.h"
#include "core/report/report_model.h"

namespace quillora::cli {

namespace {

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

namespace {

// The quoted, escaped JSON of every text an answer takes from a fixed table,
// made once: escaping the same paragraphs again for every record cost more
// than the chart. Sign-indexed tables hold kNoSign's empty text first.
struct FixedJson {
  std::array<std::string, kSignCount + 1> signName, keywords, midheavenText;
  std::array<std::string, 24> birthSlot;  // by hour
};

std::string Quoted(std::string_view text) {
  std::string json;
  AppendJsonString(json, text);
  return json;
}

const FixedJson& Fixed() {
  static const FixedJson fixed = [] {
    FixedJson f;
    f.signName[0] = f.keywords[0] = f.midheavenText[0] = Quoted("");
    for (int sign = 0; sign < kSignCount; ++sign) {
      const auto i = static_cast<std::size_t>(sign + 1);
      f.signName[i] = Quoted(SignName(sign));
      f.keywords[i] = Quoted(SignKeywords(sign));
      Reading withMidheaven;
      withMidheaven.midheavenSign = sign;
      f.midheavenText[i] = Quoted(MidheavenText(withMidheaven));
    }
    for (int hour = 0; hour < 24; ++hour) f.birthSlot[static_cast<std::size_t>(hour)] = Quoted(BirthSlotForHour(hour));
    return f;
  }();
  return fixed;
}

const std::string& BySign(const std::array<std::string, kSignCount + 1>& table, int sign) {
  return table[sign >= 0 && sign < kSignCount ? static_cast<std::size_t>(sign + 1) : 0];
}

void AppendSmallNumber(std::string& out, int n) {
  char digits[12];
  const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
  out.append(digits, static_cast<std::size_t>(end - digits));
}

// ,"bodies":{"Sun":{"longitude":84.93,"sign":"Gemini","degree":24,"minute":56,"house":10},...}
// for a computed chart: each longitude as the engine gave it, written so it
// reads back to the same double, and the sign, degree and minute its label
// shows.
void AppendBodiesJson(std::string& out, const Reading& r) {
  static constexpr std::string_view kBodyKeys[] = {
      "\"Sun\":{",     "\"Moon\":{",   "\"Mercury\":{", "\"Venus\":{",   "\"Mars\":{",     "\"Jupiter\":{",
      "\"Saturn\":{",  "\"Uranus\":{", "\"Neptune\":{", "\"Pluto\":{",   "\"Ascendant\":{"};
  static_assert(std::size(kBodyKeys) == kAscendantIndex + 1);
  const FixedJson& fixed = Fixed();
  out.append(",\"bodies\":{");
  for (std::size_t i = 0; i < r.chart.longitudeDeg.size(); ++i) {
    const double longitude = r.chart.longitudeDeg[i];
    const SignPosition p = ToSignPosition(longitude);
    if (i) out.push_back(',');
    out.append(kBodyKeys[i]);
    out.append("\"longitude\":");
    char number[32];
    const auto end = std::to_chars(number, number + sizeof number, longitude).ptr;
    out.append(number, static_cast<std::size_t>(end - number));
    out.append(",\"sign\":");
    out.append(BySign(fixed.signName, p.sign));
    out.append(",\"degree\":");
    AppendSmallNumber(out, p.degree);
    out.append(",\"minute\":");
    AppendSmallNumber(out, p.minute);
    out.append(",\"house\":");
    // The ascendant opens the first house.
    AppendSmallNumber(out, i < kBodyCount ? r.houses.planetHouse[i] : 1);
    out.push_back('}');
  }
  out.push_back('}');
}

}  // namespace

void AppendReadingJson(std::string& out, const Reading& r) {
  const FixedJson& fixed = Fixed();
  out.append("{\"positions\":[");
  for (std::size_t i = 0; i < r.chart.longitudeDeg.size(); ++i) {
    if (i) out.push_back(',');
    out.push_back('"');
    if (r.chart.ok()) AppendPositionLabel(out, r.chart.longitudeDeg[i]);
    out.push_back('"');
  }
  out.append("],\"sun_sign\":");
  out.append(BySign(fixed.signName, r.sunSign));
  out.append(",\"moon_sign\":");
  out.append(BySign(fixed.signName, r.moonSign()));
  out.append(",\"ascendant_sign\":");
  out.append(BySign(fixed.signName, r.ascendantSign()));
  out.append(",\"birth_slot\":");
  if (r.birth.Hour >= 0 && r.birth.Hour < 24)
    out.append(fixed.birthSlot[static_cast<std::size_t>(r.birth.Hour)]);
  else
    AppendJsonString(out, BirthSlotText(r));
  out.append(",\"life_theme_sign\":");
  out.append(BySign(fixed.signName, r.lifeThemeSign));
  out.append(",\"midheaven_sign\":");
  out.append(BySign(fixed.signName, r.midheavenSign));

  // The cells break lines, so they are escaped; the boxes are body names and
  // fixed words that never need it.
  thread_local std::string cell;
  out.append(",\"chart_cells\":[");
  for (int sign = 0; sign < kSignCount; ++sign) {
    if (sign) out.push_back(',');
    cell.clear();
    AppendChartCellText(cell, r, sign);
    AppendJsonString(out, cell);
  }
  out.append("],\"sign_boxes\":[");
  for (int sign = 0; sign < kSignCount; ++sign) {
    out.append(sign ? ",\"" : "\"");
    AppendSignBoxText(out, r, sign);
    out.push_back('"');
  }
  out.append("],\"house_boxes\":[");
  for (int house = 1; house <= 12; ++house) {
    out.append(house > 1 ? ",\"" : "\"");
    AppendHouseBoxText(out, r, house);
    out.push_back('"');
  }
  out.append("],\"keywords\":[");
  for (int body = 0; body < kBodyCount; ++body) {
    if (body) out.push_back(',');
    out.append(BySign(fixed.keywords, r.bodySign[static_cast<std::size_t>(body)]));
  }
  out.append("],\"moon_sign_picture\":");
  AppendSmallNumber(out, SignPicture(r.moonSign()));
  out.append(",\"midheaven_sign_picture\":");
  AppendSmallNumber(out, SignPicture(r.midheavenSign));
  out.append(",\"midheaven_text\":");
  out.append(BySign(fixed.midheavenText, r.midheavenSign));
  if (r.chart.ok()) AppendBodiesJson(out, r);
  out.push_back('}');
}

BatchSummary RunChartBatch(std::istream& in, std::ostream& out, unsigned threads) {
  // Lines are taken in batches. Each batch is split among worker threads,
  // each share answered into its own text, and the texts are written in input
  // order; meanwhile this thread reads the next batch. With one thread there
  // are no workers: this thread answers each batch itself. A batch ends early when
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
    const auto answerShare = [&](std::size_t share) {
      answers[share].clear();
      const std::size_t begin = std::min(count, share * perShare);
      errors[share] = AnswerLines(current, begin, std::min(count, begin + perShare), reader.maxBytes(), answers[share]);
    };
    std::size_t nextCount = 0;
    if (threads == 1) {
      // One thread: this one reads, answers and writes in turn.
      answerShare(0);
    } else {
      std::vector<std::thread> workers;
      for (std::size_t share = 0; share < shares; ++share) workers.emplace_back(answerShare, share);
      nextCount = fill(next, false);
      for (std::thread& worker : workers) worker.join();
    }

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
