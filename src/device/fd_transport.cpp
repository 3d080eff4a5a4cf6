/*
 * Carries bytes over a file descriptor, using poll to bound each wait. A negative fd_ marks the
 * transport closed, and reading, writing and purging all test it first. ReadSome also records a
 * hang-up.
 */
#include "fd_transport.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

namespace zr {

FdTransport::FdTransport(int fd, bool owned) : fd_(fd), owned_(owned) {}

FdTransport::~FdTransport() { Close(); }

bool FdTransport::Write(std::string_view bytes) {
  while (!bytes.empty() && fd_ >= 0) {
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    // A full descriptor is not a failure: wait up to 100 ms for room, then try the remaining bytes
    // again.
    if (n < 0 && errno == EAGAIN) {
      pollfd p{fd_, POLLOUT, 0};
      ::poll(&p, 1, 100);
      continue;
    }
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return bytes.empty();
}

bool FdTransport::ReadSome(std::string& out, std::chrono::milliseconds timeout) {
  if (fd_ < 0) return false;
  pollfd p{fd_, POLLIN, 0};
  const int ready = ::poll(&p, 1, static_cast<int>(timeout.count()));
  if (ready <= 0) return false;
  // POLLIN is tested before the hang-up flags, so bytes left behind by a departed peer are still
  // read.
  if (!(p.revents & POLLIN)) {
    // The other side is gone; wait out the slice rather than return at once forever.
    if (p.revents & (POLLHUP | POLLERR)) {
      hungUp_ = true;
      ::poll(nullptr, 0, static_cast<int>(timeout.count()));
    }
    return false;
  }
  char chunk[4096];
  const ssize_t n = ::read(fd_, chunk, sizeof(chunk));
  if (n <= 0) {
    hungUp_ = n == 0 || errno == EIO;
    return false;
  }
  out.append(chunk, static_cast<size_t>(n));
  return true;
}

void FdTransport::PurgeRead() {
  if (fd_ < 0) return;
  if (::tcflush(fd_, TCIFLUSH) == 0) return;
  // Not a terminal: read away what is there.
  std::string ignored;
  while (ReadSome(ignored, std::chrono::milliseconds(0))) ignored.clear();
}

void FdTransport::Close() {
  if (fd_ >= 0 && owned_) ::close(fd_);
  // Makes a second Close harmless, as when the destructor follows an explicit one.
  fd_ = -1;
}

}  // namespace zr
