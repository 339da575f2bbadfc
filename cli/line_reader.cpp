#include "cli/line_reader.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <streambuf>

namespace quillora::cli {

bool LineReader::Refill() {
  std::streambuf* buf = in_.rdbuf();
  if (!buf) return false;
  using Traits = std::streambuf::traits_type;
  // Take at once what the stream already holds; only when it holds nothing
  // wait for one byte, so a line typed or piped in slowly is not held back.
  held_.clear();
  next_ = 0;
  const std::streamsize waiting = buf->in_avail();
  if (waiting > 0) {
    held_.resize(static_cast<std::size_t>(std::min<std::streamsize>(waiting, kChunkBytes)));
    held_.resize(static_cast<std::size_t>(buf->sgetn(held_.data(), static_cast<std::streamsize>(held_.size()))));
    if (!held_.empty()) return true;
  }
  const int c = buf->sbumpc();
  if (Traits::eq_int_type(c, Traits::eof())) return false;
  held_.push_back(Traits::to_char_type(c));
  return true;
}

bool LineReader::Next(std::string& line, bool& truncated) {
  line.clear();
  truncated = false;
  if (!in_.rdbuf() || !error_.empty()) return false;
  try {
    if (next_ == held_.size() && !Refill()) return false;
    ++lineNumber_;
    for (;;) {
      const char* from = held_.data() + next_;
      const std::size_t count = held_.size() - next_;
      const auto* newline = static_cast<const char*>(std::memchr(from, '\n', count));
      const std::size_t length = newline ? static_cast<std::size_t>(newline - from) : count;
      const std::size_t room = maxBytes_ - line.size();
      line.append(from, std::min(length, room));
      if (length > room) truncated = true;
      next_ += length;
      if (newline) {
        ++next_;
        break;
      }
      if (!Refill()) break;
    }
  } catch (const std::exception& e) {
    // A stream buffer reports a read error only by throwing.
    error_ = e.what();
    if (error_.empty()) error_ = "read error";
    line.clear();
    held_.clear();
    next_ = 0;
    return false;
  }
  if (!truncated && !line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

bool LineReader::HasWaitingInput() {
  if (!error_.empty() || !in_.rdbuf()) return false;
  if (next_ < held_.size()) return true;
  try {
    return in_.rdbuf()->in_avail() > 0;
  } catch (const std::exception&) {
    return true;  // the next read reports the error
  }
}

}  // namespace quillora::cli
