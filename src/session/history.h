// A complete read or write leaves a snapshot in the unit's history: the base as it was
// read or written, and its message folder.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "device/run.h"
#include "storage/unit_history.h"

namespace zr {

// The unit's serial number as the history files it: "unknown" before it was read.
std::string HistorySerial(const ZR_BASE& base);

// After a run that moved every table it had (a read once its values reached the base):
// the snapshot kept; none for a run that was not complete. Throws StorageError.
std::optional<Snapshot> KeepSnapshot(UnitHistory& history, const OperationsRun& run, ZR_BASE& base,
                                     const std::filesystem::path& messageFolder, int limit);

// The message files a backup of `serial` need not fetch on `today` ("2026-12-13"), by table:
// those of the unit's newest snapshot when it is a read whose copies crossed the line. A
// file is fetched in full on its own day of the week (a seventh of the files a day, once
// that day) and whenever a week has passed since it last was, so that a recording replaced by another
// of the same name and size is not kept from the unit for long. None with `full`.
std::map<std::string, KnownFile> KnownFiles(const UnitHistory& history, const std::string& serial, const std::string& today,
                                            bool full = false);

// What the unit `serial` held of each message file after the newest run of its history
// (a read's download or a write's upload), by table: a write need not send a file the
// unit still holds so.
std::map<std::string, KnownFile> HeldFiles(const UnitHistory& history, const std::string& serial);

}  // namespace zr
