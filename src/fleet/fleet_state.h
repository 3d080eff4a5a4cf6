// What the fleet commands remember beside the inventory (INVENTORY.state): each unit's
// last contact (when, which command, how it ended, what the unit said of itself, its
// drift) and the units a write wave has not done yet, so that --resume continues with
// exactly them. Saved after every unit, so that a run killed midway leaves it true.
#pragma once

#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "fleet_run.h"
#include "storage/ini_file.h"

namespace zr {

struct UnitRecord {
  std::string time;     // "2026-12-15 03:10:04", local
  std::string command;  // "backup", "diff", "write", "firmware"
  std::string status;   // UnitStatusKey
  std::string message;
  std::optional<UnitFacts> facts;  // the last ones any contact gave
  std::optional<int> drift;        // differences found by the last whole comparison
  std::vector<std::string> differences;  // what they were (the first kMaxKeptDifferences)
};

inline constexpr size_t kMaxKeptDifferences = 200;

class FleetState {
 public:
  // Throws StorageError for a file that cannot be read.
  static FleetState Load(const std::filesystem::path& inventoryFile);
  static std::filesystem::path FileFor(const std::filesystem::path& inventoryFile);

  std::optional<UnitRecord> Last(const std::string& unit) const;
  // Notes how `command` left a unit (facts and drift kept from before when it found none).
  void Note(const std::string& command, const UnitOutcome& outcome);

  // The write wave's units not done yet, in inventory order; empty: none waits.
  std::vector<std::string> Pending() const;
  void SetPending(const std::vector<std::string>& units);

  // Atomically; throws StorageError.
  void Save();
  // A change made the way many runs can share the file: under its lock, to the state as
  // it is on the disk now (what other runs wrote since is kept), saved at once; this copy
  // then holds it too. Throws StorageError (BusyError when another run holds it too long).
  void Update(const std::function<void(FleetState&)>& change);
  // Notes how `command` left a unit and saves at once, so that a run killed after it leaves
  // it known; why the state could not be saved, or "".
  std::string Record(const std::string& command, const UnitOutcome& outcome);

 private:
  std::filesystem::path file_;
  IniFile ini_;
};

// The local time now as the state file writes it.
std::string NowText();
// This computer's local time now, broken down. The C library's time zone state is not
// guarded in a way every tool sees, so the fleet's workers take it one at a time here.
std::tm LocalNow();

}  // namespace zr
