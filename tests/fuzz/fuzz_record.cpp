// The companion's record reader on any bytes: one JSON line, then the same
// bytes as a stream of lines read with a small line limit.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include "cli/record.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  quillora::cli::IsBlankLine(text);
  const quillora::cli::ParsedRecord parsed = quillora::cli::ParseRecordLine(text, 1);
  // A record is either a form or a reason, never both nor neither.
  if (parsed.form.has_value() == !parsed.error.empty()) __builtin_trap();
  if (parsed.form) quillora::Input_Validation(*parsed.form);

  std::istringstream in{std::string(text)};
  constexpr std::size_t kLimit = 64;
  quillora::cli::LineReader reader(in, kLimit);
  std::string line;
  bool truncated = false;
  while (reader.Next(line, truncated))
    if (line.size() > kLimit) __builtin_trap();
  return 0;
}
