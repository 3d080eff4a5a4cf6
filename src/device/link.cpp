#include "link.h"

#include <algorithm>

namespace zr {

namespace {
// Below the 50 ms a stop must be noticed in, with room for the system's lateness in
// waking a thread (50 ms slices were seen to notice it after 50.1 ms).
constexpr auto kStopCheck = std::chrono::milliseconds(40);
}

void Link::Write(std::string_view bytes) {
  if (transport_) transport_->Write(bytes);
}

void Link::PurgeRead() {
  if (transport_) transport_->PurgeRead();
}

void Link::ClearBuffer() {
  buffer_.clear();
  head_ = 0;
}

bool Link::Poll(std::chrono::steady_clock::time_point deadline, bool limited) {
  auto slice = kStopCheck;
  if (limited) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    // With 400 ms left the slice is 50, with 20 left it is 20; a deadline just passed gives 0, not
    // a negative wait.
    slice = std::clamp(left, std::chrono::milliseconds(0), kStopCheck);
  }
  if (!transport_) return false;
  return transport_->ReadSome(buffer_, slice);
}

LinkResult Link::WaitUntil(const std::function<bool(const std::string&)>& done) { return WaitUntil(done, timeoutMs_); }

LinkResult Link::WaitUntil(const std::function<bool(const std::string&)>& done, int timeoutMs) {
  Compact();
  // What already arrived counts: a status reply may come in one piece with the
  // transfer's last acknowledgement.
  if (!buffer_.empty() && done(buffer_)) return LinkResult::Done;
  const bool limited = timeoutMs > 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs) + RoundTrip();
  for (;;) {
    if (stop_.load()) return LinkResult::Stopped;
    if (limited && std::chrono::steady_clock::now() >= deadline) return LinkResult::NoResponse;
    if (Poll(deadline, limited) && done(buffer_)) return LinkResult::Done;
    // A peer that sends without end is no unit: the line is closed, and memory stays small.
    if (buffer_.size() - head_ > kMostWaited) {
      flooded_ = true;
      ClearBuffer();
      if (transport_) transport_->Close();
      return LinkResult::Flooded;
    }
    // A connection that is gone answers nothing: said at once, not after the time-out.
    if (Dropped()) return Gone();
  }
}

LinkResult Link::Collect(int timeoutMs) {
  const LinkResult result = WaitUntil([](const std::string&) { return false; }, timeoutMs);
  return result == LinkResult::NoResponse ? LinkResult::Done : result;
}

LinkResult Link::WaitForText(std::string_view text, int timeoutMs) {
  // head_ may still be set here; WaitUntil resets it through Compact before reading.
  buffer_.clear();
  return WaitUntil([&](const std::string& b) { return b.find(text) != std::string::npos; }, timeoutMs);
}

LinkResult Link::ReadByte(int timeoutMs, uint8_t& byte) {
  if (head_ == buffer_.size()) {
    buffer_.clear();
    head_ = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs) + RoundTrip();
    while (buffer_.empty()) {
      if (std::chrono::steady_clock::now() >= deadline) return LinkResult::NoResponse;
      if (stop_.load()) return LinkResult::Stopped;
      if (!Poll(deadline, true) && Dropped()) return Gone();
    }
  }
  byte = static_cast<uint8_t>(buffer_[head_++]);
  return LinkResult::Done;
}

}  // namespace zr
