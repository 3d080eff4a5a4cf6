// A complete read or write leaves a snapshot in the unit's history: the base as it was
// read or written, and its message folder.
#pragma once

#include <filesystem>
#include <optional>

#include "device/run.h"
#include "storage/unit_history.h"

namespace zr {

// The unit's serial number as the history files it: "unknown" before it was read.
std::string HistorySerial(const ZR_BASE& base);

// After a run that moved every table it had (a read once its values reached the base):
// the snapshot kept; none for a run that was not complete. Throws StorageError.
std::optional<Snapshot> KeepSnapshot(UnitHistory& history, const OperationsRun& run, ZR_BASE& base,
                                     const std::filesystem::path& messageFolder, int limit);

}  // namespace zr
