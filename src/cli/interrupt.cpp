/*
 * Holds the interrupt flag and the link to stop, both atomic because signal or console handlers
 * use them while the command is running.
 */
#include "interrupt.h"

#include "device/link.h"

namespace zr::cli {
namespace {

std::atomic<bool> g_interrupted{false};
std::atomic<Link*> g_link{nullptr};

}  // namespace

void WatchLink(Link* link) { g_link = link; }

bool StopForInterrupt() {
  // exchange sets the flag and tells the first signal from later ones in a single step.
  if (g_interrupted.exchange(true)) return false;
  if (Link* link = g_link.load()) link->RequestStop();
  return true;
}

bool Interrupted() { return g_interrupted.load(); }

std::atomic<bool>& InterruptFlag() { return g_interrupted; }

}  // namespace zr::cli
