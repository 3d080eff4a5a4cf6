#include "fleet_status.h"

#include "i18n/tr.h"

namespace zr {

namespace {

std::optional<std::time_t> Parse(const std::string& time) {
  std::tm tm{};
  if (std::sscanf(time.c_str(), "%d-%d-%d %d:%d:%d", &tm.tm_year, &tm.tm_mon, &tm.tm_mday, &tm.tm_hour, &tm.tm_min,
                  &tm.tm_sec) != 6) {
    return std::nullopt;
  }
  tm.tm_year -= 1900;
  tm.tm_mon -= 1;
  tm.tm_isdst = -1;
  return std::mktime(&tm);
}

}  // namespace

std::string KnownSerial(const FleetUnit& unit, const std::optional<UnitRecord>& last) {
  if (!unit.serial.empty()) return unit.serial;
  return last && last->facts ? last->facts->serial : "";
}

std::string AgeText(const std::string& time, std::time_t now) {
  const std::optional<std::time_t> then = Parse(time);
  if (!then) return "?";
  const long long minutes = std::max<long long>(0, (now - *then) / 60);
  if (minutes < 60) return Format(Tr("%1 мин"), {std::to_string(minutes)});
  if (minutes < 48 * 60) return Format(Tr("%1 ч"), {std::to_string(minutes / 60)});
  return Format(Tr("%1 дн"), {std::to_string(minutes / (24 * 60))});
}

std::string UnitStatusRow::DriftText() const {
  if (!last || !last->drift) return Tr("не сравнивалось");
  if (*last->drift == 0) return Tr("как в базе");
  return Format(Tr("отличий: %1"), {std::to_string(*last->drift)});
}

std::string UnitStatusRow::SkewText() const {
  if (!last || !last->facts || !last->facts->clockSkew) return "";
  const long long skew = *last->facts->clockSkew;
  return Format(Tr("%1 с"), {(skew > 0 ? "+" : "") + std::to_string(skew)});
}

std::string UnitStatusRow::FreeText() const {
  if (!last || !last->facts) return "";
  return Format(Tr("%1 мин"), {std::to_string(last->facts->freeMinutes)});
}

std::string UnitStatusRow::FirmwareText() const { return last && last->facts ? last->facts->firmware : ""; }

std::string UnitStatusRow::ResultText() const {
  if (!last) return Tr("связи ещё не было");
  UnitStatus status = UnitStatus::NotStarted;
  for (UnitStatus s : {UnitStatus::Done, UnitStatus::Failed, UnitStatus::TimedOut, UnitStatus::Stopped}) {
    if (UnitStatusKey(s) == last->status) status = s;
  }
  return UnitStatusText(status) + " (" + last->command + ", " + last->time.substr(0, 16) + ")";
}

std::vector<UnitStatusRow> StatusRows(const std::vector<FleetUnit>& units, const FleetState& state,
                                      const UnitHistory& history, std::time_t now) {
  std::vector<UnitStatusRow> rows;
  for (const FleetUnit& unit : units) {
    UnitStatusRow row{unit, state.Last(unit.name), "", Tr("никогда"), ""};
    const std::string serial = KnownSerial(unit, row.last);
    if (!serial.empty()) {
      for (const Snapshot& snapshot : history.List(serial)) {
        if (snapshot.operation != "read" || !snapshot.intact) continue;
        row.lastBackup = snapshot.time;
        row.backupAge = AgeText(snapshot.time, now);
        for (const FetchedFile& file : snapshot.fetched) {
          if (row.oldestFetch.empty() || file.day < row.oldestFetch) row.oldestFetch = file.day;
        }
        break;
      }
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace zr
