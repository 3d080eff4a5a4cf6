// Bytes made on a thread of their own a few chunks ahead of their reader: a file read or
// a sound decoded while the converter works on what came before.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace zr {

class ReadAhead {
 public:
  // Hands a chunk to the reader, waiting while `ahead` chunks wait already; false once
  // the reader is gone, when the maker should return.
  using Put = std::function<bool(std::vector<uint8_t> chunk)>;

  // Runs `make` on a thread of its own; the end of `make` is the end of the bytes.
  explicit ReadAhead(std::function<void(const Put& put)> make, size_t ahead = 4);
  ~ReadAhead();  // makes the next put fail and waits for `make` to return
  ReadAhead(const ReadAhead&) = delete;
  ReadAhead& operator=(const ReadAhead&) = delete;

  // Up to `capacity` bytes; 0 only once `make` returned and everything was read.
  size_t Read(uint8_t* buffer, size_t capacity);

 private:
  const size_t ahead_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::vector<uint8_t>> ready_;
  size_t readAt_ = 0;  // into ready_.front()
  bool done_ = false, stop_ = false;
  std::thread maker_;
};

}  // namespace zr
