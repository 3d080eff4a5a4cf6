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

std::string RefusalsOf(const std::function<void()>& change) {
  class Collector : public Reporter {
   public:
    void Report(const std::string& message) override {
      if (!text.empty()) text += "\n";
      text += message;
    }
    std::string text;
  } collector;
  const ReportsTo installed(collector);
  change();
  return collector.text;
}

}  // namespace zr
