// The simulated unit's side of the line with its faults: damaged bytes, a line that
// goes dead, and pacing at the real line rate.
#pragma once

#include <chrono>
#include <random>

#include "device/transport.h"
#include "sim_unit.h"

namespace zr::sim {

class FaultyLine : public Transport {
 public:
  FaultyLine(Transport& inner, const Faults& faults);

  bool Write(std::string_view bytes) override;
  bool ReadSome(std::string& out, std::chrono::milliseconds timeout) override;
  void PurgeRead() override { inner_.PurgeRead(); }
  void Close() override { inner_.Close(); }

 private:
  using Clock = std::chrono::steady_clock;
  // 38400 baud, 8 data bits, no parity, 2 stop bits: 11 bits a byte.
  static constexpr auto kByteTime = std::chrono::nanoseconds(11'000'000'000LL / 38400);

  Transport& inner_;
  const Faults& faults_;
  std::mt19937 random_;
  int64_t sent_ = 0;
  bool dead_ = false;
  Clock::time_point outFreeAt_{};  // when the bytes written so far have left
  Clock::time_point inFreeAt_{};   // when the bytes read so far have arrived whole
};

}  // namespace zr::sim
