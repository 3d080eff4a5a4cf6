#include "history.h"

#include <algorithm>

#include "storage/base_file.h"

namespace zr {

std::string HistorySerial(const ZR_BASE& base) {
  const ZR_RECORD* serial = base.deviceInfo->FindField("SerialNum");
  const std::string text = serial ? serial->GetValue() : "0";
  return text.empty() || text == "0" ? "unknown" : text;
}

std::optional<Snapshot> KeepSnapshot(UnitHistory& history, const OperationsRun& run, ZR_BASE& base,
                                     const std::filesystem::path& messageFolder, int limit) {
  const std::vector<RowResult>& results = run.results();
  const bool complete = !results.empty() && results.size() == run.request.selection.size() &&
                        std::all_of(results.begin(), results.end(), [](RowResult r) { return r == RowResult::Done; });
  // A snapshot filed under no unit would be offered for every unit.
  if (!complete || HistorySerial(base) == "unknown") return std::nullopt;
  std::vector<std::string> tables;
  for (const RunEntry& entry : run.request.selection) tables.push_back(entry.table->name);
  return history.Keep(HistorySerial(base), run.request.mode == RunMode::Read ? "read" : "write", BaseFileBytes(base), tables,
                      messageFolder, limit);
}

}  // namespace zr
