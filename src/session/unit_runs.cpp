#include "unit_runs.h"

namespace zr::session {

RunRequest ReadRequest(std::vector<RunEntry> tables, const std::filesystem::path& messageFolder,
                       const std::filesystem::path& temp, RunChoices choices) {
  return {RunMode::Read, std::move(tables), choices.messages, choices.verify, false, messageFolder, temp, {}};
}

RunRequest WriteRequest(std::vector<RunEntry> tables, const std::filesystem::path& messageFolder,
                        const std::filesystem::path& temp, RunChoices choices) {
  return {RunMode::Write, std::move(tables), true, choices.verify, false, messageFolder, temp, {}};
}

RunRequest CompareRequest(std::vector<RunEntry> tables, const std::filesystem::path& temp, bool verify) {
  return {RunMode::Read, std::move(tables), false, verify, true, {}, temp, {}};
}

bool TakeRead(OperationsRun& run, const std::function<bool()>& save) {
  if (run.request.mode != RunMode::Read) return true;  // a write has nothing to take
  run.ApplyValues();
  if (save && !save()) return false;
  return run.CommitFiles();
}

}  // namespace zr::session
