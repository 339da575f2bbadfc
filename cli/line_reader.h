#pragma once
// Input lines of any length read with bounded memory.
#include <cstddef>
#include <istream>
#include <string>
#include <vector>

namespace quillora::cli {

// Reads newline-terminated lines without ever holding more than `maxBytes`
// of one line, so a runaway line cannot exhaust memory.
class LineReader {
 public:
  static constexpr std::size_t kDefaultMaxBytes = std::size_t{1} << 20;

  explicit LineReader(std::istream& in, std::size_t maxBytes = kDefaultMaxBytes)
      : in_(in), maxBytes_(maxBytes) {}

  // False at end of input or when the input cannot be read (then error()
  // says why and a line cut short by the error is dropped). `truncated`
  // tells that the line was longer than the limit; its remainder has been
  // skipped. A final "\r" is dropped.
  bool Next(std::string& line, bool& truncated);
  // Whether a byte can be read at once without waiting for more input.
  bool HasWaitingInput();
  long long lineNumber() const { return lineNumber_; }
  std::size_t maxBytes() const { return maxBytes_; }
  // Why reading stopped early, or "" when it reached the end of the input.
  const std::string& error() const { return error_; }

 private:
  std::istream& in_;
  std::size_t maxBytes_;
  long long lineNumber_ = 0;
  std::string error_;
  // Bytes taken from the stream and not yet handed out, from `next_` on.
  static constexpr std::streamsize kChunkBytes = 1 << 16;
  std::vector<char> held_;
  std::size_t next_ = 0;
  bool Refill();
};

}  // namespace quillora::cli
