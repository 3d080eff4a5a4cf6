#include "interrupt.h"

#include <csignal>

#include "device/link.h"

namespace zr::cli {
namespace {

std::atomic<bool> g_interrupted{false};
std::atomic<Link*> g_link{nullptr};

void OnSignal(int signal) {
  if (g_interrupted.exchange(true)) {
    // The second one: the user wants out now.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
    return;
  }
  if (Link* link = g_link.load()) link->RequestStop();
}

}  // namespace

void StopOnInterrupt(Link* link) {
  g_link = link;
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: a question waiting on the terminal ends too, and is taken as "Отмена".
  action.sa_flags = 0;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

bool Interrupted() { return g_interrupted.load(); }

std::atomic<bool>& InterruptFlag() { return g_interrupted; }

}  // namespace zr::cli
