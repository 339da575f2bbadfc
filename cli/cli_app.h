#pragma once
// quillora-cli's commands over explicit streams, so tests drive the very
// code the program runs.
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "core/entry/input_validation.h"

namespace quillora::cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;  // a record refused, a line in error, a file not written
inline constexpr int kExitUsage = 2;   // bad flags or arguments

int RunCli(int argc, const char* const* argv, std::istream& in, std::ostream& out, std::ostream& err);

// "74:0W" into the two box texts and the hemisphere. `positive` and
// `negative` are the hemisphere letters ('E','W' or 'S','N'); either case is
// accepted. The box texts are left for the input checks to judge.
struct Coordinate {
  std::string degrees;
  std::string minutes;
  bool positive = false;
};
std::optional<Coordinate> ParseCoordinate(std::string_view text, char positive, char negative);

// A list position "0".."70", or the exact text of a zone list entry; -1 if neither.
int ParseZone(std::string_view text);

}  // namespace quillora::cli
