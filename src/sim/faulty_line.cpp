#include "faulty_line.h"

#include <algorithm>
#include <thread>

namespace zr::sim {

FaultyLine::FaultyLine(Transport& inner, const Faults& faults)
    : inner_(inner), faults_(faults), random_(faults.seed) {}

bool FaultyLine::Write(std::string_view bytes) {
  if (dead_) return true;
  std::string out(bytes);
  if (faults_.cutAfterBytes >= 0 && sent_ + static_cast<int64_t>(out.size()) >= faults_.cutAfterBytes) {
    out.resize(static_cast<size_t>(std::max<int64_t>(0, faults_.cutAfterBytes - sent_)));
    dead_ = true;
  }
  if (faults_.bitErrorRate > 0) {
    std::uniform_real_distribution<double> chance(0, 1);
    std::uniform_int_distribution<int> bit(0, 7);
    for (char& c : out) {
      if (chance(random_) < faults_.bitErrorRate) c = static_cast<char>(c ^ (1 << bit(random_)));
    }
  }
  sent_ += static_cast<int64_t>(out.size());
  if (faults_.pace) {
    // An answer leaves after what it answers has arrived whole; one sleep for both, so
    // that the system's wake-up lateness is paid once a turn of the line, as a cable
    // pays none.
    outFreeAt_ = std::max({Clock::now(), outFreeAt_, inFreeAt_}) + kByteTime * out.size();
    std::this_thread::sleep_until(outFreeAt_);
  }
  return out.empty() || inner_.Write(out);
}

bool FaultyLine::ReadSome(std::string& out, std::chrono::milliseconds timeout) {
  if (dead_) {
    std::string ignored;
    inner_.ReadSome(ignored, timeout);
    return false;
  }
  const size_t before = out.size();
  if (!inner_.ReadSome(out, timeout)) return false;
  if (faults_.pace) inFreeAt_ = std::max(Clock::now(), inFreeAt_) + kByteTime * (out.size() - before);
  return true;
}

}  // namespace zr::sim
