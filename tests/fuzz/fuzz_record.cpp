// The companion's record path on any bytes: one JSON line read, built and
// answered (so the answer's room is checked for whatever a line holds), then
// the same bytes as a stream of lines read with a small line limit, and as
// text for the terminal.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include "cli/answer_writer.h"
#include "cli/line_reader.h"
#include "cli/record_reader.h"
#include "cli/text_escape.h"
#include "core/common/utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quillora::cli;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  IsBlankLine(text);
  const ParsedRecord parsed = ParseRecordLine(text, 1);
  // A record is either a form or a reason, never both nor neither.
  if (parsed.form.has_value() == !parsed.error.empty()) __builtin_trap();

  AnswerText answer;
  {
    JsonWriter w(answer);
    WriteAnswerOpening(w, 1, parsed);
    const quillora::ReadingOutcome outcome =
        parsed.form ? quillora::RunReading(*parsed.form) : quillora::ReadingOutcome{};
    if (outcome.reading)
      WriteReadingFields(w, *outcome.reading);
    else
      WriteErrorField(w, parsed.form ? std::string_view(outcome.validation.message) : std::string_view(parsed.error));
    w.Put('}');
  }
  if (!quillora::utf8::IsValid(answer.view())) __builtin_trap();

  // Nothing that could drive a terminal survives the escaper.
  const std::string shown = TerminalText(text);
  if (!quillora::utf8::IsValid(shown)) __builtin_trap();
  for (std::size_t i = 0; i < shown.size();)
    if (IsUnsafeCodePoint(*quillora::utf8::Next(shown, i))) __builtin_trap();

  std::istringstream in{std::string(text)};
  constexpr std::size_t kLimit = 64;
  LineReader reader(in, kLimit);
  std::string line;
  bool truncated = false;
  while (reader.Next(line, truncated))
    if (line.size() > kLimit) __builtin_trap();
  return 0;
}
