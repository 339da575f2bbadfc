#pragma once
// What the batch paths do with one input line before they answer it, and
// the line-by-line answering of the paths that write a file per record.
#include <istream>
#include <ostream>
#include <string>
#include <string_view>

#include "cli/answer_writer.h"
#include "cli/batch.h"
#include "cli/line_reader.h"
#include "cli/record_reader.h"
#include "core/reading/reading.h"

namespace quillora::cli {

inline std::string LinePrefix(long long lineNumber) { return "line " + std::to_string(lineNumber) + ": "; }

// Runs one line through the record rules and the reading driver and hands
// the reading to `use` where it stands, since moving a reading costs as much
// as writing it out. Returns why the line gives no reading (what `use`
// returns, if anything), or "". `record` keeps the line's "id" and place for
// the answer.
template <typename UseReading>
std::string WithReading(std::string_view line, bool truncated, long long lineNumber, std::size_t maxBytes,
                        PositionSource source, ParsedRecord& record, UseReading&& use) {
  if (truncated) return LinePrefix(lineNumber) + "longer than " + std::to_string(maxBytes) + " bytes";
  if (IsBlankLine(line)) return "empty line";
  record = ParseRecordLine(line, lineNumber);
  if (!record.form) return std::move(record.error);
  const ReadingOutcome outcome = RunReading(*record.form, {}, record.positionSource.value_or(source));
  if (!outcome.validation.ok) return std::string(outcome.validation.message);
  if (!outcome.reading) return LinePrefix(lineNumber) + "the chart could not be computed";
  return use(*outcome.reading);
}

// Answers the input one line at a time, each answer written and flushed as
// soon as it is made, so a script sees each record's file named once it is
// written. `answer(line, truncated, lineNumber, maxBytes, w)` writes the
// answer's fields, its opening included, and returns whether the line was
// an error; the close and the line break are written here.
template <typename Answer>
BatchSummary AnswerLineByLine(std::istream& in, std::ostream& out, Answer&& answer) {
  BatchSummary summary;
  LineReader reader(in);
  std::string line;
  AnswerText text;
  bool truncated = false;
  while (reader.Next(line, truncated)) {
    ++summary.records;
    text.Clear();
    {
      JsonWriter w(text);  // keeps its pieces until it goes
      if (answer(std::string_view(line), truncated, reader.lineNumber(), reader.maxBytes(), w)) ++summary.errors;
      w.Put("}\n");
    }
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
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
