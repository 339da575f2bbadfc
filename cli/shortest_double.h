#pragma once
// The companion writes eleven longitudes per answer; the standard library's
// shortest-form double writer was a tenth of its whole time. This writer
// gives the same characters, byte for byte, and is quicker for the values
// the answers hold.
namespace quillora::cli {

// Writes what std::to_chars(out, out + 32, x) writes (the shortest text that
// reads back as x) and returns the end. `out` must have room for 32 chars;
// unlike std::to_chars, the bytes after the returned end may be changed.
// Finite x in [1, 2^53) is written here; anything else by std::to_chars.
char* WriteShortestDouble(char* out, double x);

}  // namespace quillora::cli
