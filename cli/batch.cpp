#include "cli/batch.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <charconv>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <functional>
#include <iterator>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "cli/birth_place.h"
#include "cli/file_output.h"
#include "cli/json_text.h"
#include "cli/record.h"
#include "cli/shortest_double.h"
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
                        PositionFrame frame, ParsedRecord& record, UseReading&& use) {
  if (truncated) return LinePrefix(lineNumber) + "longer than " + std::to_string(maxBytes) + " bytes";
  if (IsBlankLine(line)) return "empty line";
  record = ParseRecordLine(line, lineNumber);
  if (!record.form) return std::move(record.error);
  const ReadingOutcome outcome = Reading_Driver(*record.form, {}, record.frame.value_or(frame));
  if (!outcome.validation.ok) return std::string(outcome.validation.message);
  if (!outcome.reading) return LinePrefix(lineNumber) + "the chart could not be computed";
  return use(*outcome.reading);
}

// The fields every answer opens with, each followed by a comma: "line", the
// record's "id" and the "place" looked up.
void AppendAnswerFields(std::string& out, long long lineNumber, const ParsedRecord& record) {
  out.append("\"line\":");
  char digits[24];
  out.append(digits, std::to_chars(digits, digits + sizeof digits, lineNumber).ptr);
  out.push_back(',');
  if (!record.id.empty()) {
    out.append("\"id\":");
    out.append(record.id);
    out.push_back(',');
  }
  if (record.place && record.form) {
    out.append("\"place\":");
    AppendPlaceJson(out, *record.place);
    out.push_back(',');
  }
}

std::string AnswerFields(long long lineNumber, const ParsedRecord& record) {
  std::string fields;
  AppendAnswerFields(fields, lineNumber, record);
  return fields;
}

// The room WriteReadingJsonAfterBrace may take, and the writer itself: the
// reading's JSON object without its opening brace, written at `at`; returns
// the end.
std::size_t ReadingJsonRoom();
char* WriteReadingJsonAfterBrace(char* at, const Reading& r);

// A batch's answers, written in place: an answer is made in room taken
// beforehand rather than made apart and copied in.
class AnswerText {
 public:
  const char* data() const { return data_.get(); }
  std::size_t size() const { return size_; }
  void Clear() { size_ = 0; }
  // Room for `n` more bytes at the end; Commit takes them up to `end`.
  char* Room(std::size_t n) {
    if (capacity_ - size_ < n) {
      const std::size_t capacity = std::max(2 * capacity_, size_ + n);
      std::unique_ptr<char[]> data(new char[capacity]);
      if (size_ > 0) std::memcpy(data.get(), data_.get(), size_);
      data_ = std::move(data);
      capacity_ = capacity;
    }
    return data_.get() + size_;
  }
  void Commit(const char* end) { size_ = static_cast<std::size_t>(end - data_.get()); }
  void Append(std::string_view text) {
    char* at = Room(text.size());
    if (!text.empty()) std::memcpy(at, text.data(), text.size());
    size_ += text.size();
  }

 private:
  std::unique_ptr<char[]> data_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

struct PendingLine {
  std::string text;
  long long number = 0;
  bool truncated = false;
};

// Answers lines [begin, end) into `out`; returns how many were errors.
long long AnswerLines(const std::vector<PendingLine>& lines, std::size_t begin, std::size_t end,
                      std::size_t maxBytes, PositionFrame frame, AnswerText& out) {
  long long errors = 0;
  ParsedRecord record;
  std::string fields;
  for (std::size_t i = begin; i < end; ++i) {
    record.id.clear();
    record.place = nullptr;
    // An answer's opening fields are known once the record is read, so they
    // are written first rather than moved in afterwards.
    const std::string error = WithReading(lines[i].text, lines[i].truncated, lines[i].number, maxBytes, frame, record,
                                          [&](const Reading& reading) {
                                            fields.clear();
                                            AppendAnswerFields(fields, lines[i].number, record);
                                            char* at = out.Room(1 + fields.size() + ReadingJsonRoom());
                                            *at++ = '{';
                                            std::memcpy(at, fields.data(), fields.size());
                                            out.Commit(WriteReadingJsonAfterBrace(at + fields.size(), reading));
                                            return std::string();
                                          });
    if (!error.empty()) {
      ++errors;
      std::string text;
      AppendErrorJson(text, error);
      text.insert(1, AnswerFields(lines[i].number, record));
      out.Append(text);
    }
    out.Append("\n");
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
  std::array<std::string, kSignCount + 1> bodySignThenDegree;  // ,"sign":"Gemini","degree":
  std::array<std::string, 25> birthSlot;  // by hour, then the empty text
  std::size_t longestParagraph = 0;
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
    f.bodySignThenDegree[0] = ",\"sign\":\"\",\"degree\":";
    for (int sign = 0; sign < kSignCount; ++sign) {
      const auto i = static_cast<std::size_t>(sign + 1);
      f.signName[i] = Quoted(SignName(sign));
      f.bodySignThenDegree[i] = ",\"sign\":" + f.signName[i] + ",\"degree\":";
      f.keywords[i] = Quoted(SignKeywords(sign));
      Reading withMidheaven;
      withMidheaven.midheavenSign = sign;
      f.midheavenText[i] = Quoted(MidheavenText(withMidheaven));
    }
    for (int hour = 0; hour < 25; ++hour) f.birthSlot[static_cast<std::size_t>(hour)] = Quoted(BirthSlotForHour(hour));
    for (const std::string& text : f.midheavenText) f.longestParagraph = std::max(f.longestParagraph, text.size());
    return f;
  }();
  return fixed;
}

const std::string& BySign(const std::array<std::string, kSignCount + 1>& table, int sign) {
  return table[sign >= 0 && sign < kSignCount ? static_cast<std::size_t>(sign + 1) : 0];
}

// Writes into room made beforehand, so each piece is one copy with no
// capacity check: an answer is some three hundred pieces.
class JsonWriter {
 public:
  explicit JsonWriter(char* at) : p_(at) {}
  char* end() const { return p_; }

  void Put(char c) { *p_++ = c; }
  void Put(std::string_view text) {
    std::memcpy(p_, text.data(), text.size());
    p_ += text.size();
  }
  // Whole numbers; the answers' numbers are nearly all below 100.
  void Number(int n) {
    if (n >= 0 && n < 100) {
      if (n >= 10) Put(static_cast<char>('0' + n / 10));
      Put(static_cast<char>('0' + n % 10));
      return;
    }
    p_ = std::to_chars(p_, p_ + 12, n).ptr;
  }
  // Shortest text that reads back as the same double.
  void Number(double x) { p_ = WriteShortestDouble(p_, x); }
  void Label(const SignPosition& position) { p_ = WritePositionLabel(p_, position); }
  // Text that `write(at)` puts at `at`, returning its end.
  void Written(auto write) { p_ = write(p_); }

 private:
  char* p_;
};

// The most an answer can take beyond its longest fixed paragraph: eleven
// bodies with their edge flags, twelve cells and boxes of all ten bodies, ten
// keyword phrases, the ascendant's span.
constexpr std::size_t kAnswerRoom = 8192;

// ,"bodies":{"Sun":{"longitude":84.93,"sign":"Gemini","degree":24,"minute":56,"house":10,"near_sign_edge":false},...}
// for a computed chart: each longitude as the engine gave it, written so it
// reads back to the same double, and the sign, degree and minute its label
// shows; "near_sign_edge" when the body lies within its stated accuracy of
// a sign boundary.
void WriteBodies(JsonWriter& w, const Reading& r, const std::array<SignPosition, 11>& positions) {
  // Fixed pieces are joined where they meet: an answer is some three hundred
  // pieces, and each costs a copy.
  static constexpr std::string_view kBodyOpenings[] = {
      ",\"bodies\":{\"Sun\":{\"longitude\":", ",\"Moon\":{\"longitude\":",   ",\"Mercury\":{\"longitude\":",
      ",\"Venus\":{\"longitude\":",             ",\"Mars\":{\"longitude\":",   ",\"Jupiter\":{\"longitude\":",
      ",\"Saturn\":{\"longitude\":",            ",\"Uranus\":{\"longitude\":", ",\"Neptune\":{\"longitude\":",
      ",\"Pluto\":{\"longitude\":",             ",\"Ascendant\":{\"longitude\":"};
  static_assert(std::size(kBodyOpenings) == kAscendantIndex + 1);
  const FixedJson& fixed = Fixed();
  for (std::size_t i = 0; i < positions.size(); ++i) {
    const SignPosition& p = positions[i];
    w.Put(kBodyOpenings[i]);
    w.Number(r.chart.longitudeDeg[i]);
    w.Put(BySign(fixed.bodySignThenDegree, p.sign));
    w.Number(p.degree);
    w.Put(",\"minute\":");
    w.Number(p.minute);
    w.Put(",\"house\":");
    // The ascendant opens the first house.
    w.Number(i < kBodyCount ? r.houses.planetHouse[i] : 1);
    w.Put(r.signAcrossEdge[i] != kNoSign ? ",\"near_sign_edge\":true}" : ",\"near_sign_edge\":false}");
  }
  w.Put('}');
}

}  // namespace


void AppendReadingJson(std::string& out, const Reading& r) {
  thread_local std::vector<char> room(ReadingJsonRoom());
  out.push_back('{');
  out.append(room.data(), WriteReadingJsonAfterBrace(room.data(), r));
}

namespace {

std::size_t ReadingJsonRoom() { return Fixed().longestParagraph + kAnswerRoom; }

char* WriteReadingJsonAfterBrace(char* at, const Reading& r) {
  const FixedJson& fixed = Fixed();
  std::array<SignPosition, 11> positions;
  if (r.chart.ok())
    for (std::size_t i = 0; i < positions.size(); ++i) positions[i] = ToSignPosition(r.chart.longitudeDeg[i]);

  JsonWriter w(at);
  w.Put("\"positions\":[");
  for (std::size_t i = 0; i < positions.size(); ++i) {
    if (i) w.Put(',');
    w.Put('"');
    if (r.chart.ok()) w.Label(positions[i]);
    w.Put('"');
  }
  w.Put("],\"sun_sign\":");
  w.Put(BySign(fixed.signName, r.sunSign));
  w.Put(",\"moon_sign\":");
  w.Put(BySign(fixed.signName, r.moonSign()));
  w.Put(",\"ascendant_sign\":");
  w.Put(BySign(fixed.signName, r.ascendantSign()));
  w.Put(",\"birth_slot\":");
  w.Put(fixed.birthSlot[r.birth.Hour >= 0 && r.birth.Hour < 24 ? static_cast<std::size_t>(r.birth.Hour) : 24]);
  w.Put(",\"life_theme_sign\":");
  w.Put(BySign(fixed.signName, r.lifeThemeSign));
  w.Put(",\"midheaven_sign\":");
  w.Put(BySign(fixed.signName, r.midheavenSign));

  // The cells are ChartCellText written as JSON: body names, each after an
  // escaped line break. The boxes are body names and fixed words that never
  // need escaping.
  // Each sign's bodies as bits, in body order, found in one pass.
  std::array<unsigned, kSignCount> bodiesIn{};
  for (int body = 0; body < kBodyCount; ++body) {
    const int sign = r.bodySign[static_cast<std::size_t>(body)];
    if (sign >= 0 && sign < kSignCount) bodiesIn[static_cast<std::size_t>(sign)] |= 1u << body;
  }
  w.Put(",\"chart_cells\":[");
  for (int sign = 0; sign < kSignCount; ++sign) {
    w.Put(sign ? ",\"" : "\"");
    for (unsigned bodies = bodiesIn[static_cast<std::size_t>(sign)]; bodies != 0; bodies &= bodies - 1) {
      w.Put("\\r\\n");
      w.Put(BodyNames[static_cast<std::size_t>(std::countr_zero(bodies))]);
    }
    w.Put('"');
  }
  w.Put("],\"sign_boxes\":[");
  for (int sign = 0; sign < kSignCount; ++sign) {
    w.Put(sign ? ",\"" : "\"");
    w.Written([&](char* at) { return WriteSignBoxText(at, r, sign); });
    w.Put('"');
  }
  w.Put("],\"house_boxes\":[");
  for (int house = 1; house <= 12; ++house) {
    w.Put(house > 1 ? ",\"" : "\"");
    w.Written([&](char* at) { return WriteHouseBoxText(at, r, house); });
    w.Put('"');
  }
  w.Put("],\"keywords\":[");
  for (int body = 0; body < kBodyCount; ++body) {
    if (body) w.Put(',');
    w.Put(BySign(fixed.keywords, r.bodySign[static_cast<std::size_t>(body)]));
  }
  w.Put("],\"moon_sign_picture\":");
  w.Number(SignPicture(r.moonSign()));
  w.Put(",\"midheaven_sign_picture\":");
  w.Number(SignPicture(r.midheavenSign));
  w.Put(",\"midheaven_text\":");
  w.Put(BySign(fixed.midheavenText, r.midheavenSign));
  if (r.chart.ok()) WriteBodies(w, r, positions);
  w.Put(",\"ascendant_sign_span_minutes\":");
  if (r.chart.ok()) {
    w.Put("{\"earlier\":");
    w.Number(r.ascendantSpan.earlier);
    w.Put(",\"later\":");
    w.Number(r.ascendantSpan.later);
    w.Put('}');
  } else {
    w.Put("null");
  }
  // Only the date frame is named, so classic answers keep the fields they had.
  if (r.frame != PositionFrame::J2000) {
    w.Put(",\"frame\":\"");
    w.Put(FrameKey(r.frame));
    w.Put('"');
  }
  w.Put('}');
  return w.end();
}

}  // namespace

namespace {

// Threads kept for a whole run, which join the calling thread in each job:
// starting threads for every batch would cost more than small batches save.
class Crew {
 public:
  explicit Crew(std::size_t helpers) {
    for (std::size_t i = 0; i < helpers; ++i) threads_.emplace_back([this] { Serve(); });
  }
  ~Crew() {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      quit_ = true;
    }
    wake_.notify_all();
    for (std::thread& thread : threads_) thread.join();
  }
  Crew(const Crew&) = delete;
  Crew& operator=(const Crew&) = delete;

  // The helpers start `job`; the caller runs it too, then waits in Finish.
  void Start(const std::function<void()>& job) {
    if (threads_.empty()) return;
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      job_ = &job;
      busy_ = threads_.size();
      ++round_;
    }
    wake_.notify_all();
  }
  void Finish() {
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [this] { return busy_ == 0; });
  }

 private:
  void Serve() {
    std::size_t seen = 0;
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      wake_.wait(lock, [&] { return quit_ || round_ != seen; });
      if (quit_) return;
      seen = round_;
      const std::function<void()>* job = job_;
      lock.unlock();
      (*job)();
      lock.lock();
      if (--busy_ == 0) done_.notify_one();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_, done_;
  std::vector<std::thread> threads_;
  const std::function<void()>* job_ = nullptr;
  std::size_t round_ = 0;
  std::size_t busy_ = 0;
  bool quit_ = false;
};

}  // namespace

BatchSummary RunChartBatch(std::istream& in, std::ostream& out, unsigned threads, PositionFrame frame) {
  // Lines are taken in batches, and a batch is answered in chunks of lines
  // that the threads take in turn, so a thread that drew quick lines takes
  // more of them; each chunk is answered into its own text and the texts are
  // written in input order. This thread answers chunks too, but first writes
  // the batch before and reads the next one, so reading and writing overlap
  // the answering. A batch ends early when the input has nothing more
  // waiting, and answers are never held back while waiting for input, so a
  // line typed or piped in slowly is answered at once.
  constexpr std::size_t kMostBatchLines = 1024;
  constexpr std::size_t kBatchBytes = std::size_t{1} << 20;
  constexpr std::size_t kLeastChunkLines = 16;
  constexpr std::size_t kBatchChunks = kMostBatchLines / kLeastChunkLines;
  if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
  // Alone, a small batch keeps its lines in the cache until they are
  // answered; threads wait for each other at a batch's end, so with them
  // batches are long.
  const std::size_t batchLines = threads == 1 ? 128 : kMostBatchLines;
  // Alone, one chunk is the whole batch, written in one call.
  const std::size_t chunkLines = threads == 1 ? batchLines : kLeastChunkLines;

  LineReader reader(in);
  bool atEnd = false;
  // Fills `lines` from the input; with `mayWait` false only from what is
  // already waiting. Returns the number of lines taken.
  auto fill = [&](std::vector<PendingLine>& lines, bool mayWait) {
    std::size_t count = 0;
    std::size_t bytes = 0;
    while (!atEnd && count < batchLines && bytes < kBatchBytes) {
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

  // A batch's lines and its answers, chunk by chunk.
  struct Batch {
    std::vector<PendingLine> lines = std::vector<PendingLine>(kMostBatchLines);
    std::size_t count = 0;
    std::array<AnswerText, kBatchChunks> answers;
    std::array<long long, kBatchChunks> errors{};
    std::size_t chunkLines = 0;
    std::size_t chunks() const { return (count + chunkLines - 1) / chunkLines; }
  };
  Batch batches[3];  // answering, read ahead, waiting to be written
  for (Batch& batch : batches) batch.chunkLines = chunkLines;
  Batch* current = &batches[0];
  Batch* ahead = &batches[1];
  Batch* written = &batches[2];
  bool writePending = false;

  BatchSummary summary;
  // Writes the answered batch; false when nobody can read them any more.
  const auto write = [&](Batch& batch) {
    for (std::size_t chunk = 0; chunk < batch.chunks(); ++chunk) {
      summary.errors += batch.errors[chunk];
      out.write(batch.answers[chunk].data(), static_cast<std::streamsize>(batch.answers[chunk].size()));
    }
    out.flush();
    // A huge line must not keep its memory for the rest of the run.
    for (std::size_t i = 0; i < batch.count; ++i)
      if (batch.lines[i].text.capacity() > 64 * 1024) std::string().swap(batch.lines[i].text);
    if (!out) summary.outputFailed = true;
    return !summary.outputFailed;
  };

  std::atomic<std::size_t> nextChunk{0};
  const std::function<void()> answerChunks = [&] {
    for (std::size_t chunk; (chunk = nextChunk.fetch_add(1)) < current->chunks();) {
      AnswerText& answers = current->answers[chunk];
      answers.Clear();
      const std::size_t begin = chunk * chunkLines;
      current->errors[chunk] = AnswerLines(current->lines, begin, std::min(current->count, begin + chunkLines),
                                           reader.maxBytes(), frame, answers);
    }
  };
  // Last, so that its threads are stopped before what they use goes.
  Crew crew(threads - 1);

  current->count = fill(current->lines, true);
  while (current->count > 0) {
    summary.records += static_cast<long long>(current->count);
    nextChunk = 0;
    crew.Start(answerChunks);
    bool stop = false;
    if (writePending) {
      stop = !write(*written);
      writePending = false;
    }
    ahead->count = stop ? 0 : fill(ahead->lines, false);
    answerChunks();
    crew.Finish();
    // Nobody can read the answers any more: stop rather than compute the rest.
    if (stop) break;
    std::swap(written, current);
    writePending = true;
    std::swap(current, ahead);
    if (current->count == 0) {
      // Nothing was waiting: write what is answered before waiting for more.
      writePending = false;
      if (!write(*written)) break;
      current->count = fill(current->lines, true);
    }
  }
  if (writePending) write(*written);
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
                            ReportFormat format, PositionFrame frame) {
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
        WithReading(line, truncated, reader.lineNumber(), reader.maxBytes(), frame, record, [&](const Reading& reading) {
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
