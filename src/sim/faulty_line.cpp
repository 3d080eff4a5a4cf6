#include "faulty_line.h"

#include <thread>

namespace zr::sim {

FaultyLine::FaultyLine(Transport& inner, const Faults& faults)
    : inner_(inner), faults_(faults), random_(faults.seed) {}

void FaultyLine::PaceUntil(Clock::time_point& freeAt, size_t bytes) {
  if (!faults_.pace) return;
  freeAt = std::max(Clock::now(), freeAt) + kByteTime * bytes;
  std::this_thread::sleep_until(freeAt);
}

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
  PaceUntil(outFreeAt_, out.size());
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
  PaceUntil(inFreeAt_, out.size() - before);
  return true;
}

}  // namespace zr::sim
