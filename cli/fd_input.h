#pragma once
// Standard input read straight from its descriptor. A read error (a folder
// as input, a closed descriptor, a terminal hung up) throws
// std::system_error naming the reason, which the line reader turns into the
// end of the run; the standard library's own buffer would throw an exception
// with an internal message, or set a flag nobody reads.
#include <streambuf>
#include <vector>

namespace quillora::cli {

class FdInputBuf : public std::streambuf {
 public:
  explicit FdInputBuf(int fd, std::size_t bufferBytes = std::size_t{1} << 18);

 protected:
  int_type underflow() override;
  // What the descriptor holds that can be read without waiting, so the batch
  // path can tell a slow pipe from a full one.
  std::streamsize showmanyc() override;

 private:
  int fd_;
  std::vector<char> buffer_;
};

// Puts /dev/null, opened so that reading or writing it fails as on a closed
// descriptor, on any of descriptors 0, 1 and 2 that is closed: otherwise the
// next file the program opens would take its number and be read as input or
// written as output.
void OccupyClosedStandardDescriptors();

}  // namespace quillora::cli
