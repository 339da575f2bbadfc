#pragma once
// Every text the companion prints goes through one of these two, which agree
// on what may pass: well-formed UTF-8 without control characters (C0, DEL,
// C1), bidirectional overrides, isolates and marks, or line and paragraph
// separators. A name, a zone id or a file name can then neither drive the
// terminal (set its title, clear it, move the cursor) nor make a line read
// in another order than it was written.
#include <cstddef>
#include <string>
#include <string_view>

namespace quillora::cli {

// Whether code point `c` is one of those that may not pass as it is.
bool IsUnsafeCodePoint(char32_t c);

// Appends `text` as a quoted JSON string: unsafe code points as \u escapes
// (\n, \r, \t, \" and \\ as usual) and bytes that are not well-formed UTF-8
// as U+FFFD, so the output stays valid JSON whatever came in. Written by hand:
// the batch path writes one object per record, and a DOM would cost more
// than the chart.
void AppendJsonString(std::string& out, std::string_view text);
// The same written at `out`, which has room for JsonStringRoom(text.size())
// bytes; returns the end.
char* WriteJsonString(char* out, std::string_view text);
// No byte takes more than six: "\u00XX" or "\ufffd".
constexpr std::size_t JsonStringRoom(std::size_t bytes) { return 2 + 6 * bytes; }

// `text` as it may reach a terminal: unsafe code points as \xHH (below
// U+0080) or \uHHHH, and each byte that is not well-formed UTF-8 as \xHH.
std::string TerminalText(std::string_view text);

}  // namespace quillora::cli
