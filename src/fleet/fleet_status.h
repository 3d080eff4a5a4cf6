// Each unit of an inventory as the list, the report and the window show it: its last
// contact and what the unit said then, its drift from the intended base, and the age of
// its last complete backup in the unit history.
#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "fleet_state.h"
#include "inventory.h"
#include "storage/unit_history.h"

namespace zr {

struct UnitStatusRow {
  FleetUnit unit;
  std::optional<UnitRecord> last;
  std::string lastBackup;  // "2026-12-15 03:10:04", or "" for none
  std::string backupAge;   // "5 ч", or "никогда"
  // Of the last backup's message files, the day the one fetched longest ago last crossed
  // the line whole (the others were taken from earlier snapshots); "" when none is known.
  std::string oldestFetch;
  std::string DriftText() const;     // "как в базе", "3 отличия", "не сравнивалось"
  std::string SkewText() const;      // "+12 с", "" when unknown
  std::string FreeText() const;      // "143 мин", ""
  std::string FirmwareText() const;  // "1.05.02", ""
  std::string ResultText() const;    // "готово (backup, 2026-12-15 03:10)", "нет связи ещё" ...
};

// The serial number a unit's history is filed under: the inventory's, else the one the
// unit reported last; "" when neither is known.
std::string KnownSerial(const FleetUnit& unit, const std::optional<UnitRecord>& last);

// "12 мин", "5 ч", "3 дн" between `time` ("YYYY-MM-DD HH:MM:SS", local) and `now`.
std::string AgeText(const std::string& time, std::time_t now);

// The rows in the node exporter's textfile format, for monitoring that alerts: per unit
// the time of its last complete backup and of its last contact, whether that contact went
// well, its drift and its free minutes (a value not known is left out).
std::string MetricsText(const std::vector<UnitStatusRow>& rows);

std::vector<UnitStatusRow> StatusRows(const std::vector<FleetUnit>& units, const FleetState& state,
                                      const UnitHistory& history, std::time_t now);

}  // namespace zr
