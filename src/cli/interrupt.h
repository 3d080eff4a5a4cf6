// Ctrl-C (SIGINT) and SIGTERM during a device command act as "Стоп": the link's waits
// end within 50 ms, the transfer ends cleanly and the command says what was and was not
// done. A second signal ends the program at once.
#pragma once

#include <atomic>

namespace zr {
class Link;
}

namespace zr::cli {

// Installs the handlers; a signal then stops `link` (when given) and sets the flag.
void StopOnInterrupt(Link* link);
// True once a signal came.
bool Interrupted();
// The flag itself, for waits of their own (the log capture polls it).
std::atomic<bool>& InterruptFlag();

}  // namespace zr::cli
