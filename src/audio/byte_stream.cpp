/*
 * Moves bytes through a fixed buffer between callers and a file or memory. InStream reads from the
 * window between pos_ and end_: a file refills it through Fill, while a memory stream has all its
 * data in view from the start. OutStream gathers bytes until its buffer is full or Flush is
 * called, then hands them to the file or string, or drops them.
 */
#include "byte_stream.h"


#include <algorithm>

#include "platform/platform.h"

namespace zr {

InStream::InStream(std::FILE* file) : file_(file) {}

InStream::InStream(const uint8_t* data, size_t size)
    : pos_(data), end_(data + size), memorySize_(size), fetched_(size) {}

bool InStream::Fill() {
  if (!file_) return false;
  const size_t got = std::fread(buffer_, 1, sizeof(buffer_), file_);
  pos_ = buffer_;
  end_ = buffer_ + got;
  fetched_ += got;
  return got > 0;
}

bool InStream::ReadSlow(uint8_t* target, size_t count) {
  while (count > 0) {
    // On false, the bytes copied before the end stay in the target and count as read.
    if (pos_ == end_ && !Fill()) return false;
    const size_t take = std::min(count, static_cast<size_t>(end_ - pos_));
    std::copy(pos_, pos_ + take, target);
    pos_ += take;
    target += take;
    count -= take;
  }
  return true;
}

bool InStream::Skip(uint64_t count) {
  while (count > 0) {
    if (pos_ == end_ && !Fill()) return false;
    const uint64_t take = std::min<uint64_t>(count, static_cast<uint64_t>(end_ - pos_));
    pos_ += take;
    count -= take;
  }
  return true;
}

std::optional<uint64_t> InStream::Size() const {
  if (!file_) return memorySize_;
  return RegularFileSize(file_);
}

OutStream::OutStream(std::FILE* file) : file_(file) {}

OutStream::OutStream(std::string* memory) : memory_(memory) {}

OutStream::~OutStream() { Flush(); }

void OutStream::Write(const void* data, size_t count) {
  const auto* bytes = static_cast<const uint8_t*>(data);
  while (count > 0) {
    if (used_ == sizeof(buffer_)) Flush();
    // For example, 70000 bytes into an empty buffer go as 65536, a flush, then 4464 left waiting.
    const size_t take = std::min(count, sizeof(buffer_) - used_);
    std::copy(bytes, bytes + take, buffer_ + used_);
    used_ += take;
    bytes += take;
    count -= take;
  }
}

bool OutStream::Flush() {
  if (used_ > 0) {
    if (file_) {
      // ok_ is never set back to true, so one failed write shows in every later Flush.
      if (std::fwrite(buffer_, 1, used_, file_) != used_) ok_ = false;
    } else if (memory_) {
      memory_->append(reinterpret_cast<const char*>(buffer_), used_);
    }
    flushed_ += used_;
    used_ = 0;
  }
  if (file_ && std::fflush(file_) != 0) ok_ = false;
  return ok_;
}

}  // namespace zr
