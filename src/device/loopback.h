// Two connected in-process transport ends: what one writes, the other reads. The
// simulated unit serves tests through it.
#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>

#include "transport.h"

namespace zr {

class LoopbackEnd;

// Creates a connected pair; closing either end wakes and ends the other's reads.
std::pair<std::unique_ptr<LoopbackEnd>, std::unique_ptr<LoopbackEnd>> MakeLoopback();

class LoopbackEnd : public Transport {
 public:
  struct Channel {
    std::mutex mutex;
    std::condition_variable arrived;
    std::string bytes;
    bool closed = false;
  };
  LoopbackEnd(std::shared_ptr<Channel> in, std::shared_ptr<Channel> out);
  ~LoopbackEnd() override;

  bool Write(std::string_view bytes) override;
  bool ReadSome(std::string& out, std::chrono::milliseconds timeout) override;
  void PurgeRead() override;
  void Close() override;
  // True once the other end closed and everything it sent was read.
  bool PeerClosed();

 private:
  std::shared_ptr<Channel> in_;
  std::shared_ptr<Channel> out_;
};

}  // namespace zr
