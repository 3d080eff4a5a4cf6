// Ctrl-C (SIGINT; on Windows the console's Ctrl-C and Ctrl-Break) and SIGTERM during a
// device command act as "Стоп": the link's waits end within 50 ms, the transfer ends
// cleanly and the command says what was and was not done. A second signal ends the
// program at once.
#pragma once

#include <atomic>
#include <string>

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

// For a command without a link: until the next call, Ctrl-C or SIGTERM removes `path` (a
// temporary file being written) and then ends the program as the signal asks. An empty
// path removes nothing.
void RemoveOnInterrupt(const std::string& path);

// For the system's handlers: the link a first interrupt stops, and the interrupt itself
// (true when it is the first; a second one ends the program at once).
void WatchLink(Link* link);
bool StopForInterrupt();

}  // namespace zr::cli
