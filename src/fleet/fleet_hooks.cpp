/*
 * Picks the commands due for each finished unit from its status and comparison, runs them one
 * after another, and collects those that did not exit with 0. A failure is only recorded, so later
 * hooks and units still get their turn.
 */
#include "fleet_hooks.h"

#include "i18n/tr.h"
#include "platform/platform.h"

namespace zr {

std::vector<HookFailure> RunHooks(const FleetHooks& hooks, const std::vector<UnitOutcome>& outcomes,
                                  const std::function<std::string(const UnitOutcome&)>& row) {
  std::vector<HookFailure> failures;
  for (const UnitOutcome& outcome : outcomes) {
    const bool done = outcome.status == UnitStatus::Done;
    const bool drifted = outcome.compared && !outcome.differences.empty();
    // A null pointer means not due, an empty command not set. Drift is judged apart from the
    // status: a done unit with differences runs --on-drift, then --on-done.
    const std::vector<std::pair<const char*, const std::string*>> due = {
        {"--on-failure", done ? nullptr : &hooks.onFailure},
        {"--on-drift", drifted ? &hooks.onDrift : nullptr},
        {"--on-done", done ? &hooks.onDone : nullptr}};
    for (const auto& [name, command] : due) {
      if (!command || command->empty()) continue;
      std::string error;
      const int status = RunShellCommand(
          *command, {{"ZR_UNIT", outcome.unit}, {"ZR_STATUS", UnitStatusKey(outcome.status)}, {"ZR_MESSAGE", outcome.message}},
          row(outcome) + "\n", error);
      if (status != 0) {
        failures.push_back({outcome.unit, name, status < 0 ? error : Tr("код выхода ") + std::to_string(status)});
      }
    }
  }
  return failures;
}

std::string HookFailureText(const HookFailure& failure) {
  return failure.hook + " (" + failure.unit + "): " + failure.error;
}

}  // namespace zr
