// A transport over a POSIX file descriptor: the master side of a pseudo-terminal (the
// simulated unit) or a pipe.
#pragma once

#include "transport.h"

namespace zr {

class FdTransport : public Transport {
 public:
  // Takes ownership of `fd` when `owned`.
  FdTransport(int fd, bool owned);
  ~FdTransport() override;

  bool Write(std::string_view bytes) override;
  bool ReadSome(std::string& out, std::chrono::milliseconds timeout) override;
  void PurgeRead() override;
  void Close() override;
  // True once the other side hung up.
  bool HungUp() const { return hungUp_; }

 private:
  int fd_;
  bool owned_;
  bool hungUp_ = false;
};

}  // namespace zr
