/*
 * Reads a descriptor through a streambuf of its own, with ::read into one fixed buffer, and fills
 * closed standard descriptors with /dev/null at start-up.
 */
#include "cli/fd_input.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace quillora::cli {

FdInputBuf::FdInputBuf(int fd, std::size_t bufferBytes) : fd_(fd), buffer_(bufferBytes) {
  setg(buffer_.data(), buffer_.data(), buffer_.data());
}

// Refills only when the buffer is used up; an interrupted read is retried, 0 bytes means end of
// input, and any other errno throws.
FdInputBuf::int_type FdInputBuf::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  for (;;) {
    const ssize_t got = ::read(fd_, buffer_.data(), buffer_.size());
    if (got > 0) {
      setg(buffer_.data(), buffer_.data(), buffer_.data() + got);
      return traits_type::to_int_type(*gptr());
    }
    if (got == 0) return traits_type::eof();
    if (errno != EINTR) throw std::system_error(errno, std::generic_category());
  }
}

// A failed ioctl and an empty pipe both report 0, meaning nothing known waiting, not end of input.
std::streamsize FdInputBuf::showmanyc() {
  int waiting = 0;
  if (::ioctl(fd_, FIONREAD, &waiting) != 0 || waiting <= 0) return 0;
  return waiting;
}

void OccupyClosedStandardDescriptors() {
  for (int fd = 0; fd <= 2; ++fd) {
    // Skips each descriptor that is open, and any where fcntl failed for a reason other than
    // EBADF.
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // Input opened write-only and output read-only: every use fails with
    // EBADF, just as the closed descriptor would.
    const int opened = ::open("/dev/null", fd == 0 ? O_WRONLY : O_RDONLY);
    // open() takes the lowest free descriptor, normally fd itself; dup2 is needed only when it
    // landed elsewhere.
    if (opened >= 0 && opened != fd) {
      ::dup2(opened, fd);
      ::close(opened);
    }
  }
}

}  // namespace quillora::cli
