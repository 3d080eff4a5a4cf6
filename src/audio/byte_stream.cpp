/*
 * Moves bytes through a fixed buffer in each direction. Reads drain the window between pos_ and
 * end_, and Fill brings in the next window once it is empty; a memory stream has its one window
 * from the start. Writes gather in the buffer until Flush hands them to the file or string.
 */
#include "byte_stream.h"


#include <algorithm>
#include <utility>

#include "platform/platform.h"

namespace zr {

InStream::InStream(std::FILE* file) : file_(file) {}

InStream::InStream(Source source) : source_(std::move(source)) {}

// Counting all the bytes as fetched at once makes Position() start at size - size = 0.
InStream::InStream(const uint8_t* data, size_t size)
    : pos_(data), end_(data + size), memorySize_(size), fetched_(size) {}

// Call only with the window empty, since it overwrites the buffer and unread bytes would be lost.
bool InStream::Fill() {
  size_t got;
  if (file_) {
    got = std::fread(buffer_, 1, sizeof(buffer_), file_);
  } else if (source_) {
    got = source_(buffer_, sizeof(buffer_));
  } else {
    return false;
  }
  pos_ = buffer_;
  end_ = buffer_ + got;
  fetched_ += got;
  return got > 0;
}

// On failure the bytes that were left are already consumed and copied.
bool InStream::ReadSlow(uint8_t* target, size_t count) { return ReadUpTo(target, count) == count; }

size_t InStream::ReadUpTo(void* target, size_t count) {
  auto* to = static_cast<uint8_t*>(target);
  size_t done = 0;
  while (done < count) {
    if (pos_ == end_ && !Fill()) break;
    const size_t take = std::min(count - done, static_cast<size_t>(end_ - pos_));
    std::copy(pos_, pos_ + take, to + done);
    pos_ += take;
    done += take;
  }
  return done;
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
  if (source_) return std::nullopt;
  if (!file_) return memorySize_;
  return RegularFileSize(file_);
}

OutStream::OutStream(std::FILE* file) : file_(file) {}

OutStream::OutStream(std::string* memory) : memory_(memory) {}

// A failure here goes unseen, so call Flush first to learn the result; the target must still
// exist.
OutStream::~OutStream() { Flush(); }

void OutStream::Write(const void* data, size_t count) {
  const auto* bytes = static_cast<const uint8_t*>(data);
  while (count > 0) {
    if (used_ == sizeof(buffer_)) Flush();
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
      if (std::fwrite(buffer_, 1, used_, file_) != used_) ok_ = false;
    } else if (memory_) {
      memory_->append(reinterpret_cast<const char*>(buffer_), used_);
    }
    // Counted and emptied even after a failed write, so Put and Write always find room afterwards.
    flushed_ += used_;
    used_ = 0;
  }
  if (file_ && std::fflush(file_) != 0) ok_ = false;
  return ok_;
}

}  // namespace zr
