// Ctrl-C and SIGTERM by signal handlers.
#include "interrupt.h"

#include <unistd.h>

#include <csignal>

namespace zr::cli {
namespace {

void OnSignal(int signal) {
  if (!StopForInterrupt()) {
    // The second one: the user wants out now.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
  }
}

// Set before the handler is installed and read only by it: no allocation in a handler.
char g_temporary[4096];

void OnSignalRemoving(int signal) {
  if (g_temporary[0] != '\0') ::unlink(g_temporary);
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

}  // namespace

void RemoveOnInterrupt(const std::string& path) {
  struct sigaction action {};
  sigemptyset(&action.sa_mask);
  // The old handler goes before the name changes, so that it never removes half a name.
  action.sa_handler = SIG_DFL;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
  if (path.empty() || path.size() >= sizeof(g_temporary)) return;
  path.copy(g_temporary, path.size());
  g_temporary[path.size()] = '\0';
  action.sa_handler = OnSignalRemoving;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

void StopOnInterrupt(Link* link) {
  WatchLink(link);
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: a question waiting on the terminal ends too, and is taken as "Отмена".
  action.sa_flags = 0;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

}  // namespace zr::cli
