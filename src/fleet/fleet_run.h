// Many units at once, one unit a worker: each unit's job opens its own line, so units
// never share a port or a base. A unit that fails, falls silent or runs out of its time
// is its row; the other units go on. Nothing is skipped unsaid: a unit never started is
// listed as such.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "inventory.h"

namespace zr {

class Link;

enum class UnitStatus { Done, Failed, TimedOut, Stopped, NotStarted };
// "готово", "ошибка", "время вышло", "остановлено", "не начато".
std::string UnitStatusText(UnitStatus status);
// "done", "failed", "timed-out", "stopped", "not-started": for JSON and the state file.
std::string UnitStatusKey(UnitStatus status);

// What the unit said of itself at the contact.
struct UnitFacts {
  std::string serial, firmware;
  int64_t freeMinutes = 0;
  std::optional<int64_t> clockSkew;  // seconds the unit's clock is ahead of this computer's
};

struct UnitOutcome {
  std::string unit;
  UnitStatus status = UnitStatus::NotStarted;
  int tables = 0, files = 0;  // moved, or found different by a diff
  double seconds = 0;
  std::string message;
  std::optional<UnitFacts> facts;
  // What differs from the intended base ("TABLE KEY: base -> unit"); a diff's finding.
  std::vector<std::string> differences;
  bool compared = false;  // `differences` is the whole comparison
  std::string snapshot;   // a backup's snapshot in the unit's history; empty for none
  // The unit held something else than was written: the rest of a write wave waits.
  bool stopsWave = false;
};

// A unit's job sees its stop here: the runner stops the attached link when the unit's
// time is up or the whole run stops (Ctrl-C, a wave stopped), again at each tick, since a
// link clears its stop when an operation begins.
class UnitControl {
 public:
  void Attach(Link* link);
  bool Stopping() const { return stopping_.load(); }
  void Stop();

 private:
  std::mutex mutex_;
  Link* link_ = nullptr;
  std::atomic<bool> stopping_{false};
};

// Starts `body` on a thread of its own; the function returned waits for it to end. The Qt
// serial port wants threads Qt made; others do with std::thread.
using StartThread = std::function<std::function<void()>(std::function<void()> body)>;

struct FleetOptions {
  int jobs = 1;
  // Per unit: a backstop for a unit that keeps the line busy without end. A unit full of
  // messages takes some hours at 38400 baud; a silent one fails on its own in seconds.
  std::chrono::milliseconds timeLimit = std::chrono::hours(4);
  const std::atomic<bool>* interrupt = nullptr;  // set from outside: stop everything
  StartThread startThread;                        // std::thread when none
};

using UnitJob = std::function<UnitOutcome(const FleetUnit&, UnitControl&)>;
// Called as each unit ends, one call at a time, from the unit's worker.
using UnitEnded = std::function<void(const UnitOutcome&)>;

// Every unit's outcome, in the order of `units`.
std::vector<UnitOutcome> RunFleet(const std::vector<FleetUnit>& units, const FleetOptions& options, const UnitJob& job,
                                  const UnitEnded& ended = {});

// True when every unit is done.
bool AllDone(const std::vector<UnitOutcome>& outcomes);

}  // namespace zr
