/*
 * Runs one job per unit on a limited number of threads while the calling thread watches for time
 * limits and an interrupt. Workers claim units through a shared counter, and each unit has a Slot
 * through which the watcher sees it running and stops it. A stop travels through UnitControl to
 * the attached Link, and the worker then settles the status when the job returns.
 */
#include "fleet_run.h"

#include <algorithm>
#include <memory>
#include <thread>

#include "device/link.h"
#include "i18n/tr.h"

namespace zr {

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kTick = std::chrono::milliseconds(50);

struct Slot {
  UnitControl control;
  std::atomic<bool> running{false};
  std::atomic<bool> timedOut{false};
  Clock::time_point started;
};

}  // namespace

std::string UnitStatusText(UnitStatus status) {
  switch (status) {
    case UnitStatus::Done: return Tr("готово");
    case UnitStatus::Failed: return Tr("ошибка");
    case UnitStatus::TimedOut: return Tr("время вышло");
    case UnitStatus::Stopped: return Tr("остановлено");
    case UnitStatus::NotStarted: return Tr("не начато");
  }
  return "";
}

std::string UnitStatusKey(UnitStatus status) {
  switch (status) {
    case UnitStatus::Done: return "done";
    case UnitStatus::Failed: return "failed";
    case UnitStatus::TimedOut: return "timed-out";
    case UnitStatus::Stopped: return "stopped";
    case UnitStatus::NotStarted: return "not-started";
  }
  return "";
}

// A stop that came before there was a link is passed on here. Attaching null under the same lock
// ensures that Stop no longer touches the old link.
void UnitControl::Attach(Link* link) {
  std::lock_guard lock(mutex_);
  link_ = link;
  if (link_ && stopping_) link_->RequestStop();
}

void UnitControl::Stop() {
  std::lock_guard lock(mutex_);
  stopping_ = true;
  if (link_) link_->RequestStop();
}

std::vector<UnitOutcome> RunFleet(const std::vector<FleetUnit>& units, const FleetOptions& options, const UnitJob& job,
                                  const UnitEnded& ended) {
  std::vector<UnitOutcome> outcomes(units.size());
  for (size_t i = 0; i < units.size(); ++i) outcomes[i].unit = units[i].name;
  std::vector<Slot> slots(units.size());
  std::atomic<size_t> next{0};
  std::atomic<bool> halt{false};
  std::atomic<int> working{0};
  std::mutex report;

  const auto work = [&] {
    for (;;) {
      const size_t i = next++;
      if (i >= units.size() || halt) break;
      Slot& slot = slots[i];
      slot.started = Clock::now();
      // Set after started, because the watcher reads started only once it sees running.
      slot.running = true;
      UnitOutcome outcome = job(units[i], slot.control);
      slot.running = false;
      outcome.unit = units[i].name;
      outcome.seconds = std::chrono::duration<double>(Clock::now() - slot.started).count();
      if (slot.timedOut) {
        outcome.status = UnitStatus::TimedOut;
        // The time limit stopped it, not a person: the stop's own words would say otherwise.
        std::string rest = outcome.message;
        // The form with the separator goes first: "a; " plus the stop message becomes "a", where
        // removing the bare message first would leave "a; ".
        for (const std::string& said : {std::string("; ") + Tr(kStoppedMessage), std::string(Tr(kStoppedMessage))}) {
          for (size_t at; (at = rest.find(said)) != std::string::npos;) rest.erase(at, said.size());
        }
        outcome.message = Format(Tr("не уложилось в %1 с"), {std::to_string(options.timeLimit.count() / 1000)}) +
                          (rest.empty() ? "" : "; " + rest);
      } else if (slot.control.Stopping() && outcome.status != UnitStatus::Done) {
        outcome.status = UnitStatus::Stopped;
      }
      // Keeps further units from being claimed; those already running go on to their end.
      if (outcome.stopsWave) halt = true;
      // The lock also covers the callback, so ended is called for one unit at a time.
      std::lock_guard lock(report);
      outcomes[i] = outcome;
      if (ended) ended(outcome);
    }
    --working;
  };

  // Between one and the number of units: 8 jobs for 3 units become 3, and 0 becomes 1. With no
  // units the one worker ends at once.
  const int jobs = std::clamp<int>(options.jobs, 1, std::max<int>(1, static_cast<int>(units.size())));
  const StartThread start = options.startThread ? options.startThread : [](std::function<void()> body) {
    auto thread = std::make_shared<std::thread>(std::move(body));
    return std::function<void()>([thread] { thread->join(); });
  };
  std::vector<std::function<void()>> workers;
  // Set before the first start, since a worker may finish and count itself out at once.
  working = jobs;
  for (int j = 0; j < jobs; ++j) workers.push_back(start(work));
  while (working > 0) {
    std::this_thread::sleep_for(kTick);
    const bool interrupted = options.interrupt && options.interrupt->load();
    if (interrupted) halt = true;
    for (Slot& slot : slots) {
      if (!slot.running) continue;
      if (Clock::now() - slot.started > options.timeLimit) slot.timedOut = true;
      if (slot.timedOut || interrupted) slot.control.Stop();
    }
  }
  // A worker counts itself out just before it returns, so joining is still needed before the
  // locals it refers to go away.
  for (const auto& join : workers) join();
  return outcomes;
}

bool AllDone(const std::vector<UnitOutcome>& outcomes) {
  return std::all_of(outcomes.begin(), outcomes.end(), [](const UnitOutcome& o) { return o.status == UnitStatus::Done; });
}

}  // namespace zr
