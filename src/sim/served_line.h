// The line zr-sim serves and how it is told to stop: the part of zr-sim that POSIX and
// Windows do differently.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "device/transport.h"

namespace zr::sim {

struct ServedLine {
  std::unique_ptr<Transport> line;
  std::string name;   // what the programs that talk to the unit open
  std::string error;  // why there is no line; empty when there is
};

// The serial port `port` (a device or "COM3") opened as the unit's side at 38400 baud 8N2
// without flow control; with no port, a pseudo-terminal of its own (POSIX only).
ServedLine OpenServedLine(const std::string& port);

// `stop` is set on Ctrl-C (and SIGTERM, or the console closing); `powerCycle` runs on
// SIGUSR1 where the system has it.
void StopOnSignals(std::atomic<bool>& stop, std::function<void()> powerCycle);

}  // namespace zr::sim
