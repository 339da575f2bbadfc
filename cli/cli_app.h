#pragma once
// quillora-cli's commands over explicit streams, so tests drive the very
// code the program runs.
#include <istream>
#include <ostream>

namespace quillora::cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;  // a record refused, a line in error, a file not written
inline constexpr int kExitUsage = 2;   // bad flags or arguments

int RunCli(int argc, const char* const* argv, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace quillora::cli
