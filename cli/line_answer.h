#pragma once
// What both batch paths do with one input line before they answer it.
#include <string>
#include <string_view>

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

}  // namespace quillora::cli
