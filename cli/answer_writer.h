#pragma once
// The companion's JSON answers, written by hand into a buffer that grows as
// they are written: the batch path writes one object per record, and a DOM
// for each would cost more than the chart.
#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "cli/birth_record.h"
#include "core/reading/reading.h"

namespace quillora::cli {

// Text that answers are written into. Room() makes room before a piece is
// written, so no piece can run past the end.
class AnswerText {
 public:
  const char* data() const { return data_.get(); }
  std::size_t size() const { return size_; }
  std::string_view view() const { return {data_.get(), size_}; }
  void Clear() { size_ = 0; }
  // Room for `n` more bytes at the end; Commit takes them up to `end`.
  char* Room(std::size_t n) {
    if (capacity_ - size_ < n) Grow(n);
    return data_.get() + size_;
  }
  void Commit(const char* end) { size_ = static_cast<std::size_t>(end - data_.get()); }
  // The end of the room made so far.
  char* limit() { return data_.get() + capacity_; }
  void Append(std::string_view text);

 private:
  void Grow(std::size_t n);
  std::unique_ptr<char[]> data_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

// Writes an answer's pieces at the end of an AnswerText. Every piece makes
// its own room first; a piece that writes through a raw pointer states the
// most it can take. Adding a field to an answer: Key(",\"name\":") and a value.
class JsonWriter {
 public:
  explicit JsonWriter(AnswerText& text) : text_(text), p_(text.Room(0)), end_(text.limit()) {}
  ~JsonWriter() { Done(); }
  JsonWriter(const JsonWriter&) = delete;
  JsonWriter& operator=(const JsonWriter&) = delete;

  // Writes a fixed piece of JSON text as it stands (a key with its quotes,
  // colon and comma, or punctuation).
  void Key(std::string_view piece) { Put(piece); }
  void Put(std::string_view text) {
    if (text.empty()) return;
    char* at = Room(text.size());
    std::memcpy(at, text.data(), text.size());
    p_ = at + text.size();
  }
  void Put(char c) { *Room(1) = c, ++p_; }
  // A text of any bytes, quoted and escaped.
  void String(std::string_view text);
  void Number(int n);
  void Number(long long n);
  // The shortest text that reads back as the same double.
  void Number(double x);
  void Bool(bool value) { Put(value ? std::string_view("true") : std::string_view("false")); }
  // Text that `write(at)` puts at `at`, taking at most `most` bytes; returns its end.
  template <typename Write>
  void Written(std::size_t most, Write&& write) {
    char* at = Room(most);
    p_ = write(at);
  }
  // Hands the written bytes to the text; the writer may go on after it.
  void Done() { text_.Commit(p_); }

 private:
  char* Room(std::size_t n) {
    if (static_cast<std::size_t>(end_ - p_) < n) {
      text_.Commit(p_);
      p_ = text_.Room(n);
      end_ = text_.limit();
    }
    return p_;
  }

  AnswerText& text_;
  char* p_;
  char* end_;
};

// The reading's fields, after the object's opening brace and before its
// close: "positions", the signs, the cells and boxes, keywords, pictures and
// the midheaven paragraph; for a computed chart "bodies" (per body and the
// ascendant its longitude in degrees, sign name, degree 0-29 and minute 0-59
// as the label shows them, house 1-12 and "near_sign_edge"; the ten bodies
// also "speed", "retrograde" and "stationary"), "points" (the MC and the
// North Node with the same fields) and "aspects", strongest first; then
// "ascendant_sign_span_minutes", "position_source" ("sky" or "classic") and,
// only where the library's built-in theory served, "ephemeris": "moshier".
void WriteReadingFields(JsonWriter& w, const Reading& reading);

// One answer line's opening: "{" and the fields every answer opens with,
// each followed by a comma: "line" (when lineNumber > 0), the record's "id"
// and the "place" looked up.
void WriteAnswerOpening(JsonWriter& w, long long lineNumber, const ParsedRecord& record);

// {"error": MESSAGE} as the rest of an answer.
void WriteErrorField(JsonWriter& w, std::string_view message);

// {"name":..,"region":..,"country":..,"latitude":..,"longitude":..,"time_zone":..}
void WritePlace(JsonWriter& w, const places::Place& place);

// The whole JSON object of one reading (with its place, when one was looked
// up), without a line break.
std::string ReadingJson(const Reading& reading, const places::Place* place = nullptr);

}  // namespace quillora::cli
