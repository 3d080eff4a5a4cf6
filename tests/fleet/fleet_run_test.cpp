// The runner: units at most --jobs at a time, each within its time, a failed or slow unit
// its own row, a wave stopped by one unit, and Ctrl-C — every unit's end said.
#include <gtest/gtest.h>

#include <thread>

#include "device/link.h"
#include "fleet/fleet_run.h"

namespace zr {
namespace {

using namespace std::chrono_literals;

std::vector<FleetUnit> Units(std::initializer_list<const char*> names) {
  std::vector<FleetUnit> units;
  for (const char* name : names) units.push_back({name, "port", "", "b.zrc", {}, {}});
  return units;
}

UnitOutcome Ended(UnitStatus status, const std::string& message = "") {
  UnitOutcome outcome;
  outcome.status = status;
  outcome.message = message;
  return outcome;
}

// A unit that answers nothing until it is stopped, as a job blocked in its link waits.
UnitOutcome Hang(UnitControl& control) {
  while (!control.Stopping()) std::this_thread::sleep_for(5ms);
  return Ended(UnitStatus::Failed, "stopped");
}

std::string Statuses(const std::vector<UnitOutcome>& outcomes) {
  std::string text;
  for (const UnitOutcome& o : outcomes) text += o.unit + "=" + UnitStatusKey(o.status) + " ";
  return text;
}

TEST(FleetRun, AtMostJobsAtOnceEveryOutcomeInInventoryOrder) {
  std::atomic<int> running{0}, most{0};
  std::vector<std::string> ended;
  FleetOptions options;
  options.jobs = 3;
  const auto outcomes = RunFleet(
      Units({"a", "b", "c", "d", "e", "f", "g"}), options,
      [&](const FleetUnit& unit, UnitControl&) {
        const int now = ++running;
        int seen = most.load();
        while (now > seen && !most.compare_exchange_weak(seen, now)) {
        }
        std::this_thread::sleep_for(unit.name == "a" ? 120ms : 30ms);
        --running;
        return Ended(unit.name == "c" ? UnitStatus::Failed : UnitStatus::Done);
      },
      [&](const UnitOutcome& o) { ended.push_back(o.unit); });
  EXPECT_EQ(most.load(), 3);
  EXPECT_EQ(Statuses(outcomes), "a=done b=done c=failed d=done e=done f=done g=done ");
  EXPECT_EQ(ended.size(), 7u);
  EXPECT_NE(ended.front(), "a");  // the slow first unit held no one up
  EXPECT_FALSE(AllDone(outcomes));
  for (const UnitOutcome& o : outcomes) EXPECT_GT(o.seconds, 0.0) << o.unit;
}

TEST(FleetRun, AUnitPastItsTimeIsStoppedAndTheOthersGoOn) {
  FleetOptions options;
  options.jobs = 2;
  options.timeLimit = 200ms;
  const auto start = std::chrono::steady_clock::now();
  const auto outcomes = RunFleet(Units({"silent", "ok1", "ok2", "ok3"}), options, [](const FleetUnit& unit, UnitControl& c) {
    return unit.name == "silent" ? Hang(c) : Ended(UnitStatus::Done);
  });
  EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
  EXPECT_EQ(Statuses(outcomes), "silent=timed-out ok1=done ok2=done ok3=done ");
  EXPECT_EQ(outcomes[0].message, "не уложилось в 0 с; stopped");
}

TEST(FleetRun, AUnitThatStopsTheWaveLeavesTheRestNotStarted) {
  FleetOptions options;
  const auto outcomes = RunFleet(Units({"a", "b", "c", "d"}), options, [](const FleetUnit& unit, UnitControl&) {
    UnitOutcome outcome = Ended(unit.name == "b" ? UnitStatus::Failed : UnitStatus::Done);
    outcome.stopsWave = unit.name == "b";
    return outcome;
  });
  EXPECT_EQ(Statuses(outcomes), "a=done b=failed c=not-started d=not-started ");
}

TEST(FleetRun, AnInterruptStopsTheRunningUnitsAndStartsNoMore) {
  std::atomic<bool> interrupt{false};
  FleetOptions options;
  options.jobs = 2;
  options.interrupt = &interrupt;
  const auto outcomes = RunFleet(Units({"a", "b", "c", "d"}), options, [&](const FleetUnit& unit, UnitControl& c) {
    if (unit.name == "a") return Ended(UnitStatus::Done);
    interrupt = true;  // Ctrl-C while b runs
    return Hang(c);
  });
  ASSERT_EQ(outcomes.size(), 4u);
  EXPECT_EQ(outcomes[0].status, UnitStatus::Done);
  EXPECT_EQ(outcomes[1].status, UnitStatus::Stopped);
  // c may have begun beside b before the stop came; d never begins.
  EXPECT_NE(outcomes[2].status, UnitStatus::Done);
  EXPECT_EQ(outcomes[3].status, UnitStatus::NotStarted);
}

TEST(FleetRun, TheControlStopsTheAttachedLinkEvenWhenAttachedLate) {
  UnitControl control;
  Link early, late;
  control.Attach(&early);
  control.Stop();
  EXPECT_TRUE(early.StopRequested());
  control.Attach(&late);  // a unit that opens its line after its time ran out
  EXPECT_TRUE(late.StopRequested());
  control.Attach(nullptr);
  control.Stop();  // nothing attached: nothing to reach
}

}  // namespace
}  // namespace zr
