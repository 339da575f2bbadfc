#pragma once
// The companion writes eleven longitudes per answer; the standard library's
// shortest-form double writer was a tenth of its whole time. This writer
// gives the same characters, byte for byte, and is quicker for the values
// the answers hold.
namespace quillora::cli {

// Writes what std::to_chars(out, out + 32, x) writes (the shortest text that
// reads back as x) and returns the end. `out` must have room for 33 chars;
// unlike std::to_chars, the bytes after the returned end may be changed.
// Finite |x| in [2^-9, 2^53) is written here; anything else by std::to_chars.
char* WriteShortestDouble(char* out, double x);

// Writes what WriteShortestDouble(out, n / 1e4) writes, for a whole n:
// quicker where n is below 1e12, since the text is then n's digits with the
// point put in. Same room.
char* WriteTenThousandths(char* out, double n);

}  // namespace quillora::cli
