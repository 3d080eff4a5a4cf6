// The commands a fleet run starts for each unit when it ends a certain way, so that a
// nightly run alerts without anyone watching: each through the shell, with the unit's
// name, status and message in its environment (ZR_UNIT, ZR_STATUS, ZR_MESSAGE) and the
// unit's JSON row on its standard input. A hook that fails is said; it never changes
// how the run went.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "fleet_run.h"

namespace zr {

struct FleetHooks {
  std::string onFailure;  // a unit not done: failed, timed out, stopped or never started
  std::string onDrift;    // a unit whose comparison found differences from its base
  std::string onDone;     // a unit done
};

struct HookFailure {
  std::string unit;
  std::string hook;  // "--on-failure", "--on-drift", "--on-done"
  std::string error;
};

// Runs the hooks each of `outcomes` calls for, in their order; `row` gives a unit's JSON
// row. What failed.
std::vector<HookFailure> RunHooks(const FleetHooks& hooks, const std::vector<UnitOutcome>& outcomes,
                                  const std::function<std::string(const UnitOutcome&)>& row);

// "--on-failure (shop): exit status 3".
std::string HookFailureText(const HookFailure& failure);

}  // namespace zr
