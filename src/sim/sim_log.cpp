// The simulated unit's information menu and the diagnostics records it streams while a
// call is simulated now and then.
#include "sim_session.h"

#include <ctime>

namespace zr::sim {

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
  const auto now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof(stamp), "%d.%m.%y %H:%M:%S", &local);
  Send(std::string("{") + kind + "." + std::to_string(port) + " " + stamp + " " + message + "}\r\n");
}

void SimUnit::Session::Stream() {
  const int calls = unit_.faults_.callsPerMinute;
  if (calls <= 0 || std::chrono::steady_clock::now() < nextCall_) return;
  nextCall_ += std::chrono::milliseconds(60000 / calls);
  const int port = static_cast<int>(callCount_++ % 6);
  Record(port, "E", "Входящий вызов");
  Record(port, "C", "DTMF 1");
  Record(port, "I", "Перевод на меню 5");
}

}  // namespace zr::sim
