/*
 * Passes chunks from a maker thread to a reader through a bounded queue; one mutex guards the
 * queue and both flags, and one condition variable wakes whichever side waits.
 */
#include "read_ahead.h"

#include <algorithm>
#include <utility>

namespace zr {

ReadAhead::ReadAhead(std::function<void(const Put& put)> make, size_t ahead) : ahead_(ahead) {
  maker_ = std::thread([this, make = std::move(make)] {
    make([this](std::vector<uint8_t> chunk) {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [&] { return stop_ || ready_.size() < ahead_; });
      if (stop_) return false;
      // An empty chunk is dropped, since Read would return 0 for it, which means the end.
      if (!chunk.empty()) ready_.push_back(std::move(chunk));
      changed_.notify_all();
      return true;
    });
    std::lock_guard lock(mutex_);
    done_ = true;
    changed_.notify_all();
  });
}

ReadAhead::~ReadAhead() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  changed_.notify_all();
  maker_.join();
}

size_t ReadAhead::Read(uint8_t* buffer, size_t capacity) {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return !ready_.empty() || done_; });
  if (ready_.empty()) return 0;
  const std::vector<uint8_t>& front = ready_.front();
  // With 10 bytes in front, a capacity of 4 gives 4, 4, then 2: a read stops at the chunk's end.
  const size_t take = std::min(capacity, front.size() - readAt_);
  std::copy_n(front.data() + readAt_, take, buffer);
  readAt_ += take;
  if (readAt_ == front.size()) {
    ready_.pop_front();
    readAt_ = 0;
    changed_.notify_all();
  }
  return take;
}

}  // namespace zr
