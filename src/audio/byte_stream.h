// Buffered byte streams over a file or memory. Memory use is the fixed buffer, never
// a size taken from the data.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>

namespace zr {

class InStream {
 public:
  // Fills `buffer` with up to `capacity` bytes; 0 at the end.
  using Source = std::function<size_t(uint8_t* buffer, size_t capacity)>;

  explicit InStream(std::FILE* file);               // not owned
  InStream(const uint8_t* data, size_t size);       // not owned
  explicit InStream(Source source);
  InStream(const InStream&) = delete;
  InStream& operator=(const InStream&) = delete;

  // Exactly `count` bytes, or false when the stream ends first.
  bool Read(void* target, size_t count) {
    if (count <= static_cast<size_t>(end_ - pos_)) {
      std::copy(pos_, pos_ + count, static_cast<uint8_t*>(target));
      pos_ += count;
      return true;
    }
    return ReadSlow(static_cast<uint8_t*>(target), count);
  }
  // Up to `count` bytes: fewer only where the stream ends.
  size_t ReadUpTo(void* target, size_t count);
  // Passes over `count` bytes; false when the stream ends first.
  bool Skip(uint64_t count);
  // The whole size of the stream when it is known.
  std::optional<uint64_t> Size() const;
  // Bytes read or passed over so far.
  uint64_t Position() const { return fetched_ - static_cast<uint64_t>(end_ - pos_); }

 private:
  bool ReadSlow(uint8_t* target, size_t count);
  bool Fill();

  std::FILE* file_ = nullptr;
  Source source_;
  const uint8_t* pos_ = nullptr;
  const uint8_t* end_ = nullptr;
  size_t memorySize_ = 0;
  uint64_t fetched_ = 0;  // bytes taken from the file or memory into view
  uint8_t buffer_[64 * 1024];
};

class OutStream {
 public:
  explicit OutStream(std::FILE* file);   // not owned
  explicit OutStream(std::string* memory);  // appended to; nullptr discards
  ~OutStream();
  OutStream(const OutStream&) = delete;
  OutStream& operator=(const OutStream&) = delete;

  void Put(uint8_t byte) {
    if (used_ == sizeof(buffer_)) Flush();
    buffer_[used_++] = byte;
  }
  void Write(const void* data, size_t count);
  // False once any write failed.
  bool Flush();
  bool ok() const { return ok_; }
  // Bytes put so far, also when they are discarded.
  uint64_t written() const { return flushed_ + used_; }

 private:
  std::FILE* file_ = nullptr;
  std::string* memory_ = nullptr;
  bool ok_ = true;
  uint64_t flushed_ = 0;
  size_t used_ = 0;
  uint8_t buffer_[64 * 1024];
};

}  // namespace zr
