#include <algorithm>
#include <array>
#include <atomic>
#include <functional>
#include <thread>
#include <vector>

#include "cli/answer_writer.h"
#include "cli/batch.h"
#include "cli/line_answer.h"
#include "cli/line_reader.h"
#include "cli/thread_crew.h"

namespace quillora::cli {

namespace {

struct PendingLine {
  std::string text;
  long long number = 0;
  bool truncated = false;
};

// Answers lines [begin, end) into `out`; returns how many were errors.
long long AnswerLines(const std::vector<PendingLine>& lines, std::size_t begin, std::size_t end,
                      std::size_t maxBytes, PositionSource source, AnswerText& out) {
  long long errors = 0;
  ParsedRecord record;
  JsonWriter w(out);
  for (std::size_t i = begin; i < end; ++i) {
    record.id.clear();
    record.place = nullptr;
    // An answer's opening fields are known once the record is read, so they
    // are written first rather than moved in afterwards.
    const std::string error = WithReading(lines[i].text, lines[i].truncated, lines[i].number, maxBytes, source, record,
                                          [&](const Reading& reading) {
                                            WriteAnswerOpening(w, lines[i].number, record);
                                            WriteReadingFields(w, reading);
                                            return std::string();
                                          });
    if (!error.empty()) {
      ++errors;
      WriteAnswerOpening(w, lines[i].number, record);
      WriteErrorField(w, error);
    }
    w.Put("}\n");
  }
  return errors;
}

}  // namespace

BatchSummary RunChartBatch(std::istream& in, std::ostream& out, unsigned threads, PositionSource source) {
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
                                           reader.maxBytes(), source, answers);
    }
  };
  // Last, so that its threads are stopped before what they use goes.
  ThreadCrew crew(threads - 1);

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

}  // namespace quillora::cli
