/*
 * Builds the run requests for reading, writing and comparing, and carries a finished read into the
 * base. ChangedTables runs a comparing read on a copy of the base and then weighs each table's
 * values and message file against the original. TakeRead applies values first and commits files
 * last.
 */
#include "unit_runs.h"

#include "device/unit_files.h"
#include "model/compare.h"
#include "platform/path_text.h"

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
  // Messages are on whatever `choices.messages` says, since that choice is a read's; `held` and
  // `sendSame` are what decide about files in a write.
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

namespace {

// The unit's file for `table` (its "{KEY:NAME:SIZE}" in `unitValues`) is the base's.
bool SameFile(const ZR_TABLE& table, const std::string& unitValues, const std::filesystem::path& messageFolder,
              const std::map<std::string, KnownFile>& held) {
  // A table without a sound field counts as "-", no file, and is then the same only if the unit
  // lists no file either.
  const ZR_RECORD* field = table.FindField(SoundFieldKey(table));
  const std::string name = field ? field->GetValue() : "-";
  if (name == "-") return !UnitFileItem(unitValues);
  const auto known = held.find(table.name);
  // A table absent from `held` counts as different, so doubt leads to a write and not to a skipped
  // table.
  return known != held.end() && HoldsSame(known->second, unitValues, messageFolder / SoundFolderName(table) / PathOf(name));
}

}  // namespace

std::optional<std::vector<RunEntry>> ChangedTables(Console& console, ZR_BASE& base, const std::vector<RunEntry>& tables,
                                                   const std::filesystem::path& messageFolder,
                                                   const std::map<std::string, KnownFile>& held,
                                                   const std::filesystem::path& temp, std::string& why) {
  std::unique_ptr<ZR_BASE> unit = CopyOfBase(base);
  std::vector<RunEntry> read;
  // `read` keeps the order of `tables`, so index i means the same table in `tables`, `read` and
  // `run.readValues` below.
  for (const RunEntry& entry : tables) read.push_back({entry.text, unit->FindTable(entry.table->name)});
  SummaryView view;
  OperationsRun run(console, view, *unit, CompareRequest(read, temp, true));
  run.Show("");
  run.Start();
  if (run.state() != RunState::ReadComplete) {
    why = view.summary;
    return std::nullopt;
  }
  // These values land in the copy, leaving `base` as the other side of the comparison.
  run.ApplyValues();
  std::vector<RunEntry> changed;
  for (size_t i = 0; i < tables.size(); ++i) {
    const ZR_TABLE& here = *tables[i].table;
    const bool file = IsMessageTable(&here) || IsMailbox(&here);
    // Either difference is enough: of tables A, B and C, where B has another value and C only
    // another message file, B and C are returned. The file is looked at only for message tables
    // and mailboxes.
    if (here.ComposeValues() != read[i].table->ComposeValues() ||
        (file && !SameFile(here, run.readValues[i], messageFolder, held))) {
      changed.push_back(tables[i]);
    }
  }
  // An empty list means nothing differs, unlike nullopt, which means the read did not complete.
  return changed;
}

bool TakeRead(OperationsRun& run, const std::function<bool()>& save) {
  if (run.request.mode != RunMode::Read) return true;  // a write has nothing to take
  run.ApplyValues();
  // A false return here leaves the values already applied to the base; only the files are held
  // back.
  if (save && !save()) return false;
  return run.CommitFiles();
}

}  // namespace zr::session
