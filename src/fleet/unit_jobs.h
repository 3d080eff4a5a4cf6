// What a fleet command does to one unit: ask what it says of itself, back it up, compare
// it with its intended base, write the intended base, or load a firmware image. Each job opens the unit's own line,
// logs in with the password its reference gives, refuses a unit whose serial number is
// not the inventory's, and reports what it found in a UnitOutcome.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <memory>
#include <mutex>

#include "device/connection.h"
#include "fleet_run.h"
#include "inventory.h"
#include "storage/base_file.h"

namespace zr {

struct FleetContext {
  explicit FleetContext(const Inventory& inventory) : inventory(inventory) {}
  const Inventory& inventory;
  // A new opener for each unit: the line belongs to the unit's worker.
  std::function<std::unique_ptr<PortOpener>()> makeOpener;
  std::filesystem::path historyRoot;
  std::filesystem::path gitFolder;  // empty: no git backups
  std::string runName;              // names the run in a backup's commit
  // A write's answers to "Заменить?" and "Удалить?" for every file; `sendSame`: it sends
  // even the files the unit holds the same.
  bool replaceFiles = false, deleteFiles = false, sendSame = false;
  bool changedOnly = false;  // a write reads each unit first and writes only what differs
  // A write goes on even when the check finds errors or a test call ends elsewhere.
  bool force = false;
  std::optional<int> window;
  // A backup fetches every message file, none taken from the unit's last snapshot.
  bool fullFetch = false;  // reads in flight at once; none: each line's round trip decides
  std::filesystem::path firmwareImage;
  std::string firmwareVersion;  // the version the image carries
  // How far a unit's run is, 0..100, from the unit's worker.
  std::function<void(const std::string& unit, int percent)> progress;
  // The history's content store and the git repository are shared by the units.
  std::mutex shared;
};

// Logs in and notes what the unit says of itself (serial, firmware, free minutes, clock).
UnitOutcome FactsUnit(FleetContext& context, const FleetUnit& unit, UnitControl& control);
UnitOutcome BackupUnit(FleetContext& context, const FleetUnit& unit, UnitControl& control);
UnitOutcome DiffUnit(FleetContext& context, const FleetUnit& unit, UnitControl& control);
UnitOutcome WriteUnit(FleetContext& context, const FleetUnit& unit, UnitControl& control);
UnitOutcome FirmwareUnit(FleetContext& context, const FleetUnit& unit, UnitControl& control);

// Why a base may not be written as it stands (errors of the check, test calls that end
// elsewhere: "в базе 2 ошибки, 1 неверный пробный звонок"), or "".
std::string WriteBlocker(OpenBase& open);

}  // namespace zr
