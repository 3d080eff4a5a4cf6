#include "history.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>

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
                      messageFolder, limit, run.fetchedFiles());
}

namespace {

// Days since 1970 of "YYYY-MM-DD"; none for another text.
std::optional<int64_t> DayNumber(const std::string& text) {
  int y = 0;
  unsigned m = 0, d = 0;
  if (text.size() != 10 || std::sscanf(text.c_str(), "%4d-%2u-%2u", &y, &m, &d) != 3) return std::nullopt;
  const std::chrono::year_month_day date{std::chrono::year{y}, std::chrono::month{m}, std::chrono::day{d}};
  if (!date.ok()) return std::nullopt;
  return std::chrono::sys_days(date).time_since_epoch().count();
}

// The same for every run and system: a file's day of the week to be fetched.
uint32_t Fnv1a(const std::string& text) {
  uint32_t hash = 2166136261u;
  for (const unsigned char c : text) hash = (hash ^ c) * 16777619u;
  return hash;
}

// The files of `snapshot` as the unit held them then, with the snapshot's copy of each;
// `take` says which to keep.
std::map<std::string, KnownFile> FilesOf(const UnitHistory& history, const Snapshot& snapshot,
                                         const std::function<bool(const FetchedFile&)>& take) {
  std::map<std::string, KnownFile> files;
  std::map<std::string, std::string> hashes(snapshot.messages.begin(), snapshot.messages.end());
  for (const FetchedFile& file : snapshot.fetched) {
    const auto hash = hashes.find(file.message);
    if (hash == hashes.end() || !take(file)) continue;
    std::error_code ec;
    const std::filesystem::path copy = history.StoredFile(hash->second);
    if (std::filesystem::is_regular_file(copy, ec)) files[file.table] = {file.unitName, file.unitSize, copy, file.day};
  }
  return files;
}

}  // namespace

std::map<std::string, KnownFile> KnownFiles(const UnitHistory& history, const std::string& serial, const std::string& today,
                                            bool full) {
  const std::optional<int64_t> now = DayNumber(today);
  const std::vector<Snapshot> snapshots = history.List(serial);
  if (full || !now || snapshots.empty()) return {};
  // After a write the unit holds what was sent, which no read has seen.
  const Snapshot& last = snapshots.front();
  if (last.operation != "read" || !last.intact) return {};
  constexpr int64_t kWeek = 7;
  return FilesOf(history, last, [&](const FetchedFile& file) {
    const std::optional<int64_t> fetched = DayNumber(file.day);
    if (!fetched || *now - *fetched >= kWeek) return false;
    // Its day of the week, unless it came in full that same day (a second backup of a day).
    return *now == *fetched || static_cast<int64_t>(Fnv1a(file.message) % kWeek) != *now % kWeek;
  });
}

std::map<std::string, KnownFile> HeldFiles(const UnitHistory& history, const std::string& serial) {
  const std::vector<Snapshot> snapshots = history.List(serial);
  if (snapshots.empty() || !snapshots.front().intact) return {};
  return FilesOf(history, snapshots.front(), [](const FetchedFile&) { return true; });
}

}  // namespace zr
