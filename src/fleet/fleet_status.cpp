/*
 * Turns an inventory, the saved state and the snapshot history into one row a unit, and renders
 * the rows as short texts or as metrics. StatusRows gathers: it takes a unit's last record, lets
 * KnownSerial pick the serial from the inventory or that record, and searches the history under
 * it. The row's text methods and MetricsText then work from the row alone. Times travel as
 * local-time text and pass through Parse when an age or a timestamp is needed, so one that cannot
 * be read becomes "?" in an age and is absent from the metrics.
 */
#include "fleet_status.h"

#include <functional>

#include "i18n/tr.h"

namespace zr {

namespace {

std::optional<std::time_t> Parse(const std::string& time) {
  std::tm tm{};
  if (std::sscanf(time.c_str(), "%d-%d-%d %d:%d:%d", &tm.tm_year, &tm.tm_mon, &tm.tm_mday, &tm.tm_hour, &tm.tm_min,
                  &tm.tm_sec) != 6) {
    return std::nullopt;
  }
  // std::tm counts years from 1900 and months from 0: 2026-12-15 becomes year 126, month 11.
  tm.tm_year -= 1900;
  tm.tm_mon -= 1;
  // A negative value has mktime work out whether summer time applies on that date; the zero left
  // by tm{} would claim it does not and could put summer times an hour off.
  tm.tm_isdst = -1;
  return std::mktime(&tm);
}

// A label's value as the format quotes it.
std::string LabelValue(const std::string& text) {
  std::string quoted;
  for (char c : text) {
    // The backslash is escaped as well as the quote, or one already in the text would read as the
    // start of an escape: a"b\c becomes a\"b\\c.
    if (c == '\\' || c == '"') quoted += '\\';
    if (c == '\n') {
      quoted += "\\n";
      continue;
    }
    quoted += c;
  }
  return quoted;
}

}  // namespace

std::string MetricsText(const std::vector<UnitStatusRow>& rows) {
  struct Metric {
    const char* name;
    const char* help;
    std::function<std::optional<int64_t>(const UnitStatusRow&)> value;
  };
  const std::vector<Metric> metrics = {
      {"zrconfig_unit_last_backup_timestamp_seconds", "When the unit's last complete backup was taken.",
       [](const UnitStatusRow& r) { return r.lastBackup.empty() ? std::nullopt : Parse(r.lastBackup); }},
      {"zrconfig_unit_last_contact_timestamp_seconds", "When a fleet run last reached or tried the unit.",
       [](const UnitStatusRow& r) { return r.last ? Parse(r.last->time) : std::nullopt; }},
      {"zrconfig_unit_last_success", "1 when the unit's last run was done, 0 when it was not.",
       [](const UnitStatusRow& r) {
         return r.last ? std::optional<int64_t>(r.last->status == UnitStatusKey(UnitStatus::Done)) : std::nullopt;
       }},
      {"zrconfig_unit_drift", "Differences from the intended base that the last comparison found.",
       [](const UnitStatusRow& r) { return r.last && r.last->drift ? std::optional<int64_t>(*r.last->drift) : std::nullopt; }},
      {"zrconfig_unit_free_minutes", "Minutes of messages the unit has room for.",
       [](const UnitStatusRow& r) {
         return r.last && r.last->facts ? std::optional<int64_t>(r.last->facts->freeMinutes) : std::nullopt;
       }},
  };
  std::string text;
  // Metrics form the outer loop because the format wants a metric's samples together under its one
  // HELP and TYPE heading. The heading is written even when no row has a value.
  for (const Metric& metric : metrics) {
    text += std::string("# HELP ") + metric.name + " " + metric.help + "\n# TYPE " + metric.name + " gauge\n";
    for (const UnitStatusRow& row : rows) {
      // Whole numbers: std::to_string reads the same in every locale.
      if (const std::optional<int64_t> value = metric.value(row)) {
        text += std::string(metric.name) + "{unit=\"" + LabelValue(row.unit.name) + "\"} " + std::to_string(*value) + "\n";
      }
    }
  }
  return text;
}

std::string KnownSerial(const FleetUnit& unit, const std::optional<UnitRecord>& last) {
  if (!unit.serial.empty()) return unit.serial;
  return last && last->facts ? last->facts->serial : "";
}

std::string AgeText(const std::string& time, std::time_t now) {
  const std::optional<std::time_t> then = Parse(time);
  if (!then) return "?";
  // A time ahead of `now` counts as 0 minutes instead of giving a negative age.
  const long long minutes = std::max<long long>(0, (now - *then) / 60);
  if (minutes < 60) return Format(Tr("%1 мин"), {std::to_string(minutes)});
  // Hours run up to 47 and days start at 2, remainders dropped: 2879 minutes give 47 hours, 2880
  // give 2 days.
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
  // Stays as it is for a stored key that matches none of the four below, so an unknown status
  // reads as not started.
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
    // The empty backup time and "никогда" stand when no serial is known or no snapshot passes the
    // test below.
    UnitStatusRow row{unit, state.Last(unit.name), "", Tr("никогда"), ""};
    const std::string serial = KnownSerial(unit, row.last);
    if (!serial.empty()) {
      for (const Snapshot& snapshot : history.List(serial)) {
        // Snapshots of other operations and those not intact are passed over. The first that
        // passes ends the search, so the row relies on List giving the newest first.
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
