#include "refusal.h"

#include <cstdio>

namespace zr {
namespace {

// Per thread: a simulated unit or a worker thread reports to its own place.
thread_local Reporter* g_reporter = nullptr;

}  // namespace

Reporter* SetReporter(Reporter* reporter) {
  Reporter* previous = g_reporter;
  g_reporter = reporter;
  return previous;
}

void Report(const std::string& message) {
  if (g_reporter) {
    g_reporter->Report(message);
  } else {
    std::fprintf(stderr, "%s\n", message.c_str());
  }
}

}  // namespace zr
