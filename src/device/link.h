// The wait primitives every dialogue with the unit is built from: the receive buffer,
// the stop flag, the stopwatch and the waits. A wait blocks in the transport until
// bytes, its deadline or a stop; it never spins.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <string_view>

#include "result_codes.h"
#include "transport.h"

namespace zr {

class Link {
 public:
  explicit Link(Transport* transport = nullptr) : transport_(transport) {}

  void SetTransport(Transport* transport) {
    transport_ = transport;
    flooded_ = false;
  }
  Transport* transport() const { return transport_; }

  // Any thread may ask the running operation to stop; waits notice it within 50 ms.
  void RequestStop() { stop_.store(true); }
  // Cleared when an operation begins, so that a stop pressed between two waits of it
  // is not lost.
  void ClearStop() { stop_.store(false); }
  bool StopRequested() const { return stop_.load(); }

  void SetTimeout(int ms) { timeoutMs_ = ms; }
  int Timeout() const { return timeoutMs_; }

  // Write errors are not reported: the wait that follows ends with 100.
  void Write(std::string_view bytes);
  void PurgeRead();
  void ClearBuffer();

  // What arrived and was not consumed yet.
  std::string& buffer() {
    Compact();
    return buffer_;
  }

  // The generic wait: reads into the buffer until `done(buffer)` is true (Done), the
  // time-out set with SetTimeout (plus the transport's round trip) runs out (NoResponse)
  // or a stop (Stopped). Arriving data does not restart the time-out. A time-out of 0
  // means no limit.
  LinkResult WaitUntil(const std::function<bool(const std::string&)>& done);
  LinkResult WaitUntil(const std::function<bool(const std::string&)>& done, int timeoutMs);
  // Collects whatever arrives for the whole time-out (Stopped on a stop, else Done).
  LinkResult Collect(int timeoutMs);

  // Empties the buffer, then waits until it contains `text`.
  LinkResult WaitForText(std::string_view text, int timeoutMs);
  // The first byte of the buffer; waits for one (with a fresh time-out) only when the
  // buffer is empty. The time-out is tested before the stop.
  LinkResult ReadByte(int timeoutMs, uint8_t& byte);
  // The connection to a serial server is gone for good, or was closed for sending without
  // end.
  bool Dropped() const { return flooded_ || (transport_ && transport_->Dropped()); }
  bool Flooded() const { return flooded_; }
  // What a wait says of a line that is gone: sent without end, or dropped.
  LinkResult Gone() const { return flooded_ ? LinkResult::Flooded : LinkResult::LineDropped; }
  // The most a wait keeps of what arrives before its answer is complete: no answer of a
  // unit comes near it.
  static constexpr size_t kMostWaited = 1 << 20;
  // What the transport adds to every limited wait: its round trip.
  std::chrono::milliseconds RoundTrip() const { return transport_ ? transport_->RoundTrip() : std::chrono::milliseconds(0); }

 private:
  // One step: blocks up to 40 ms (or the time left) for bytes; true when some arrived.
  bool Poll(std::chrono::steady_clock::time_point deadline, bool limited);

  void Compact() {
    buffer_.erase(0, head_);
    head_ = 0;
  }

  Transport* transport_;
  std::atomic<bool> stop_{false};
  int timeoutMs_ = 1000;
  std::string buffer_;
  size_t head_ = 0;  // bytes of buffer_ already taken by ReadByte
  bool flooded_ = false;
};

}  // namespace zr
