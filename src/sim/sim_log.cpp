// The simulated unit's information menu and the diagnostics records it streams while a
// call is simulated now and then: a call walked through the base the unit holds, so the
// log shows what its configuration does.
#include "sim_session.h"

#include <ctime>

#include "model/call_walk.h"
#include "platform/platform.h"

namespace zr::sim {

namespace {

// The unit's clock: the computer's, moved by what was set.
std::tm UnitTime(const SimUnit& unit) {
  const std::time_t now =
      std::chrono::system_clock::to_time_t(std::chrono::system_clock::now()) + static_cast<std::time_t>(unit.clockOffset.load());
  return LocalTime(now);
}

}  // namespace

bool SimUnit::Session::InfoStep() {
  std::string& b = Buffer();
  const size_t end = b.find('\r');
  if (end == std::string::npos) return false;
  const std::string line = b.substr(0, end);
  b.erase(0, end + 1);
  if (line.find('6') != std::string::npos) {
    streaming_ = false;
    state_ = State::Password;
    Send("6\r\nPassword: ");
  } else if (line.find('1') != std::string::npos) {
    Send("1\r\nYour choice: ");
    streaming_ = true;
    nextCall_ = std::chrono::steady_clock::now();
    Record(-1, "I", "Протокол включен");
  } else if (line.find('3') != std::string::npos) {
    streaming_ = false;
    Send("3\r\nYour choice: ");
  } else {
    Send("\r\nYour choice: ");
  }
  return true;
}

void SimUnit::Session::Record(int port, const char* kind, const std::string& message) {
  const std::tm local = UnitTime(unit_);
  char stamp[32];
  std::strftime(stamp, sizeof(stamp), "%d.%m.%y %H:%M:%S", &local);
  Send(std::string("{") + kind + "." + std::to_string(port) + " " + stamp + " " + message + "}\r\n");
}

void SimUnit::Session::Stream() {
  const int calls = unit_.faults_.callsPerMinute;
  if (calls <= 0 || std::chrono::steady_clock::now() < nextCall_) return;
  nextCall_ += std::chrono::milliseconds(60000 / calls);
  // A caller presses a few keys, falls silent or sends a fax tone, at the unit's time.
  static const char kEvents[] = "0123456789*#TF";
  std::vector<CallEvent> events;
  for (int n = 1 + static_cast<int>(jitter_() % 4); n > 0; --n) {
    events.push_back(*CallEventOfLetter(kEvents[jitter_() % (sizeof(kEvents) - 1)]));
  }
  const std::tm local = UnitTime(unit_);
  const CallMoment at{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min};
  CallWalk walk;
  int port = 0;
  {
    std::lock_guard guard(unit_.mutex_);
    port = static_cast<int>(callCount_++ % static_cast<uint64_t>(unit_.base_->Type().portCount));
    walk = WalkCall(*unit_.base_, port + 1, at, events);
  }
  Record(port, "E", "Входящий вызов");
  for (const CallStep& step : walk.steps) {
    if (step.kind == StepKind::Route || step.kind == StepKind::Wait) continue;
    const bool key = step.kind == StepKind::Event && step.text.size() == 1;
    Record(port, step.kind == StepKind::Event ? "C" : "I", key ? "DTMF " + step.text : step.text);
  }
}

}  // namespace zr::sim
