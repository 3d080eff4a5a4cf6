#include "unit_runs.h"

namespace zr::session {

namespace {

RunRequest Request(RunMode mode, std::vector<RunEntry> tables, bool messages, bool verify,
                   const std::filesystem::path& messageFolder, const std::filesystem::path& temp) {
  RunRequest request;
  request.mode = mode;
  request.selection = std::move(tables);
  request.loadMessages = messages;
  request.verify = verify;
  request.messageFolder = messageFolder;
  request.tempFolder = temp;
  return request;
}

}  // namespace

RunRequest ReadRequest(std::vector<RunEntry> tables, const std::filesystem::path& messageFolder,
                       const std::filesystem::path& temp, RunChoices choices) {
  return Request(RunMode::Read, std::move(tables), choices.messages, choices.verify, messageFolder, temp);
}

RunRequest WriteRequest(std::vector<RunEntry> tables, const std::filesystem::path& messageFolder,
                        const std::filesystem::path& temp, RunChoices choices, std::map<std::string, KnownFile> held) {
  RunRequest request = Request(RunMode::Write, std::move(tables), true, choices.verify, messageFolder, temp);
  request.held = std::move(held);
  request.sendSame = choices.sendSame;
  return request;
}

RunRequest CompareRequest(std::vector<RunEntry> tables, const std::filesystem::path& temp, bool verify) {
  RunRequest request = Request(RunMode::Read, std::move(tables), false, verify, {}, temp);
  request.comparing = true;
  return request;
}

bool TakeRead(OperationsRun& run, const std::function<bool()>& save) {
  if (run.request.mode != RunMode::Read) return true;  // a write has nothing to take
  run.ApplyValues();
  if (save && !save()) return false;
  return run.CommitFiles();
}

}  // namespace zr::session
