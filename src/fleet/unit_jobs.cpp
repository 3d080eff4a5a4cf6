#include "unit_jobs.h"
#include "platform/path_text.h"
#include "storage/temp_folder.h"

#include <chrono>
#include <ctime>
#include <set>

#include "device/message_transfer.h"
#include "fleet_prompter.h"
#include "fleet_state.h"
#include "device/run.h"
#include "session/history.h"
#include "device/unit_files.h"
#include "git_backup.h"
#include "i18n/tr.h"
#include "model/compare.h"
#include "model/schema.h"
#include "password.h"
#include "service/clock.h"
#include "service/firmware.h"
#include "session/unit_runs.h"
#include "storage/base_file.h"

namespace zr {

namespace fs = std::filesystem;

namespace {

// The inventory names each unit's port: a search for "the" unit's USB adapter would find
// the same first adapter for every unit.
class InventoryPort : public PortDiscovery {
 public:
  explicit InventoryPort(std::string name) : name_(std::move(name)) {}
  std::vector<PortInfo> Ports() override { return {{name_, "ME", "ZRxxxxUSB"}}; }

 private:
  std::string name_;
};

// A run's rows unseen; how far it is goes to the context's progress.
class QuietView : public SummaryView {
 public:
  QuietView(const FleetContext& context, const std::string& unit) : context_(context), unit_(unit) {}
  void ShowRows(const std::vector<std::string>& texts) override { rows_ = static_cast<int>(texts.size()); }
  void SelectRow(int row) override {
    if (context_.progress && rows_ > 0) context_.progress(unit_, row * 100 / rows_);
  }

 private:
  const FleetContext& context_;
  std::string unit_;
  int rows_ = 0;
};

// A unit reached: its intended base (its own copy), its line, logged in.
struct Session {
  Session(const FleetUnit& unit, UnitControl& control) : unit(unit), control(control), discovery(unit.port) {}
  ~Session() {
    if (connection) connection->DisconnectDevice();
    control.Attach(nullptr);
  }
  const FleetUnit& unit;
  UnitControl& control;
  FleetPrompter prompter;
  InventoryPort discovery;
  std::unique_ptr<PortOpener> opener;
  std::unique_ptr<Connection> connection;
  OpenBase open;
  std::string password;
};

std::string SoftVer(const Session& s) { return s.open.base->deviceInfo->FindField("SoftVer")->GetDisplayText(); }

UnitOutcome Failed(const std::string& message) {
  UnitOutcome outcome;
  outcome.status = UnitStatus::Failed;
  outcome.message = message;
  return outcome;
}

std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

// How far the unit's clock is ahead of this computer's: both as wall-clock readings, set
// against each other as if in one zone (timegm touches no time zone state).
std::optional<int64_t> ClockSkew(Session& s) {
  const std::optional<ClockTime> unit = ReadClock(s.connection->console(), *s.open.base->clock);
  if (!unit) return std::nullopt;
  // Both as wall-clock seconds, read as if in one zone.
  const auto seconds = [](int year, int month, int day, int hour, int minute, int second) {
    using namespace std::chrono;
    const sys_days date{std::chrono::year{year} / month / day};
    return static_cast<int64_t>(date.time_since_epoch().count()) * 86400 + hour * 3600 + minute * 60 + second;
  };
  const std::tm now = LocalNow();
  return seconds(unit->year, unit->month, unit->day, unit->hour, unit->minute, unit->second) -
         seconds(now.tm_year + 1900, now.tm_mon + 1, now.tm_mday, now.tm_hour, now.tm_min, now.tm_sec);
}

// Loads the intended base, opens the unit's port and logs in; checks that the unit is the
// one the inventory means and notes what it says of itself. False with the outcome's
// message when any of it failed.
bool Contact(FleetContext& context, Session& s, UnitOutcome& outcome) {
  const fs::path baseFile = context.inventory.BasePath(s.unit);
  LoadedBase loaded = LoadBase(baseFile);
  if (!loaded.open.base) {
    outcome = Failed(TextOf(baseFile) + ": " + FirstLine(loaded.report));
    return false;
  }
  s.open = std::move(loaded.open);
  std::string error;
  const std::optional<std::string> password = ResolvePassword(context.inventory.PasswordOf(s.unit), error);
  if (!password) {
    outcome = Failed(error);
    return false;
  }
  s.password = *password;
  s.opener = context.makeOpener();
  s.prompter.replaceFiles = context.replaceFiles;
  s.prompter.deleteFiles = context.deleteFiles;
  s.connection = std::make_unique<Connection>(s.discovery, *s.opener, s.prompter);
  s.connection->console().SetWindow(context.window);
  s.control.Attach(&s.connection->link());
  if (!s.connection->OpenNamed(s.unit.port)) {
    outcome = Failed(s.prompter.said);
    return false;
  }
  const bool in = s.password.empty() ? s.connection->Connect(*s.open.base) : s.connection->Connect(*s.open.base, s.password);
  if (!in) {
    outcome = Failed(s.prompter.said.empty() ? Tr("устройство не отвечает") : s.prompter.said);
    return false;
  }
  UnitFacts facts;
  facts.serial = HistorySerial(*s.open.base);
  facts.firmware = SoftVer(s);
  facts.freeMinutes = s.open.base->deviceInfo->FreeMinutes();
  facts.clockSkew = ClockSkew(s);
  outcome.facts = facts;
  if (!s.unit.serial.empty() && facts.serial != s.unit.serial) {
    outcome.status = UnitStatus::Failed;
    outcome.message = Format(Tr("не то устройство: серийный номер %1, а в перечне %2"), {facts.serial, s.unit.serial});
    return false;
  }
  return true;
}

int Count(const std::vector<RowResult>& results, RowResult which) {
  return static_cast<int>(std::count(results.begin(), results.end(), which));
}

// Where a run ended short of complete: the run's summary and what the link said last.
std::string Shortfall(const QuietView& view, const Session& s) {
  if (s.prompter.said.empty() || s.prompter.said == view.summary) return view.summary;
  return view.summary + "; " + s.prompter.said;
}

// The rows of a run that moved a message file.
int FilesMoved(const OperationsRun& op) {
  int files = 0;
  for (size_t i = 0; i < op.request.selection.size() && i < op.results().size(); ++i) {
    const ZR_TABLE& table = *op.request.selection[i].table;
    if (op.results()[i] != RowResult::Done || (!IsMessageTable(&table) && !IsMailbox(&table))) continue;
    const ZR_RECORD* field = table.FindField(SoundFieldKey(table));
    files += field && field->GetValue() != "-";
  }
  return files;
}

// The message files the base names, as "FOLDER/NAME".
std::set<std::string> NamedFiles(ZR_BASE& base) {
  std::set<std::string> files;
  for (const RunEntry& entry : EveryTable(base)) {
    const ZR_TABLE& table = *entry.table;
    if (!IsMessageTable(&table) && !IsMailbox(&table)) continue;
    const ZR_RECORD* field = table.FindField(SoundFieldKey(table));
    if (field && field->GetValue() != "-") files.insert(SoundFolderName(table) + "/" + field->GetValue());
  }
  return files;
}

// What a job does with a complete read before it ends; false when that failed (said in the
// outcome).
using AfterRead = std::function<bool(const OperationsRun&, UnitOutcome&)>;

// A whole, verified read of the unit into `folder` (a base file's message folder): the
// intended recordings the unit holds as they were sent are kept as they are, as a read
// into the intended base would; what the unit holds otherwise arrives from it. The base
// then holds the unit's values; what differs from the intended base is listed; `after`
// runs last.
bool ReadWhole(FleetContext& context, Session& s, const fs::path& folder, const fs::path& temp, UnitOutcome& outcome,
               const AfterRead& after = {}, std::map<std::string, KnownFile> known = {}) {
  const std::unique_ptr<ZR_BASE> intended = CopyOfBase(*s.open.base);
  std::error_code ec;
  for (const std::string& file : NamedFiles(*s.open.base)) {
    fs::create_directories((folder / PathOf(file)).parent_path(), ec);
    fs::copy_file(s.open.messageFolder / PathOf(file), folder / PathOf(file), ec);  // a missing one arrives from the unit
  }
  QuietView view(context, s.unit.name);
  RunRequest request = session::ReadRequest(EveryTable(*s.open.base), folder, temp);
  request.known = std::move(known);
  OperationsRun op(s.connection->console(), view, *s.open.base, std::move(request));
  op.Show(s.unit.port);
  op.Start();
  outcome.tables = Count(op.results(), RowResult::Done);
  if (op.state() != RunState::ReadComplete) {
    outcome.status = UnitStatus::Failed;
    outcome.message = Shortfall(view, s);
    return false;
  }
  if (!session::TakeRead(op)) {
    outcome.status = UnitStatus::Failed;
    outcome.message = s.prompter.said;
    return false;
  }
  // The intended recordings the unit does not hold leave the copy.
  const std::set<std::string> held = NamedFiles(*s.open.base);
  for (const auto& entry : fs::recursive_directory_iterator(folder, ec)) {
    if (entry.is_regular_file(ec) && !held.count(entry.path().lexically_relative(folder).generic_string())) {
      fs::remove(entry.path(), ec);
    }
  }
  outcome.files = static_cast<int>(held.size());
  for (const Difference& d : CompareBases(*intended, *s.open.base)) {
    const std::string here = IsSecretKey(d.field->key) ? Tr("не показан") : ShownValue(*d.field);
    const std::string unit = IsSecretKey(d.field->key) ? Tr("другой") : ShownValue(*d.other);
    outcome.differences.push_back(d.table->name + " " + d.field->key + ": " + here + " -> " + unit);
  }
  for (const MessageStaging::Replaced& file : op.replacedFiles()) {
    outcome.differences.push_back(file.placed.lexically_relative(folder).generic_string() + ": " +
                                  Tr("в устройстве другая запись"));
  }
  outcome.compared = true;
  return !after || after(op, outcome);
}

// "2026-12-13", the computer's day.
std::string Today() {
  const std::tm now = LocalNow();
  char day[16];
  std::strftime(day, sizeof day, "%Y-%m-%d", &now);
  return day;
}

// What the unit holds of its files after the newest run of its history.
std::map<std::string, KnownFile> HeldOf(FleetContext& context, const ZR_BASE& base) {
  std::lock_guard lock(context.shared);
  return HeldFiles(UnitHistory(context.historyRoot), HistorySerial(base));
}

std::string DriftText(const UnitOutcome& outcome) {
  if (outcome.differences.empty()) return Tr("как в базе");
  return Format(Tr("отличий от базы: %1"), {std::to_string(outcome.differences.size())});
}

// The service panel with nobody before it: "Далее" at once (the command was the go-ahead;
// switching the unit off and on is the person's or the remote switch's part), and the end
// noted.
class FleetServiceView : public ServiceView {
 public:
  void SetStatus(const std::string& text) override {
    if (text == Tr(kPowerOnInstruction)) next = true;
  }
  void SetProgress(int) override {}
  void EnableNext(bool) override {}
  void EnableCancel(bool) override {}
  void Information(const std::string& text) override { loaded = text; }
  void Error(const std::string& text) override { error = text; }
  std::string loaded, error;
};

}  // namespace

UnitOutcome BackupUnit(FleetContext& context, const FleetUnit& unit, UnitControl& control) {
  Session s(unit, control);
  UnitOutcome outcome;
  if (!Contact(context, s, outcome)) return outcome;
  TempFolder temp;
  const fs::path folder = temp.path() / "messages";
  const auto keep = [&](const OperationsRun& op, UnitOutcome& read) {
    try {
      std::lock_guard lock(context.shared);
      UnitHistory history(context.historyRoot);
      // None for a unit that gave no serial number: it would be offered for every unit.
      const std::optional<Snapshot> kept = KeepSnapshot(history, op, *s.open.base, folder, UnitHistory::kDefaultLimit);
      if (!kept) {
        read = Failed(Tr("устройство не назвало свой серийный номер: снимок не сохранён"));
        return false;
      }
      read.snapshot = kept->id;
      read.message = Format(Tr("снимок %1; %2"), {kept->id, DriftText(read)});
      if (const std::string taken = op.TakenFromSnapshot(); !taken.empty()) read.message += "; " + taken;
      if (!context.gitFolder.empty()) PlaceUnitBackup(context.gitFolder, unit.name, BaseFileBytes(*s.open.base), folder);
    } catch (const StorageError& error) {
      read.status = UnitStatus::Failed;
      read.message = error.what();
      return false;
    }
    return true;
  };
  std::map<std::string, KnownFile> known;
  {
    std::lock_guard lock(context.shared);
    known = KnownFiles(UnitHistory(context.historyRoot), HistorySerial(*s.open.base), Today(), context.fullFetch);
  }
  if (!ReadWhole(context, s, folder, temp.path(), outcome, keep, std::move(known))) return outcome;
  outcome.status = UnitStatus::Done;
  return outcome;
}

UnitOutcome FactsUnit(FleetContext& context, const FleetUnit& unit, UnitControl& control) {
  Session s(unit, control);
  UnitOutcome outcome;
  if (!Contact(context, s, outcome)) return outcome;
  outcome.status = UnitStatus::Done;
  outcome.message = Tr("на связи");
  return outcome;
}

UnitOutcome DiffUnit(FleetContext& context, const FleetUnit& unit, UnitControl& control) {
  Session s(unit, control);
  UnitOutcome outcome;
  if (!Contact(context, s, outcome)) return outcome;
  TempFolder temp;
  if (!ReadWhole(context, s, temp.path() / "messages", temp.path(), outcome)) return outcome;
  outcome.status = UnitStatus::Done;
  outcome.message = DriftText(outcome);
  return outcome;
}

std::string WriteBlocker(OpenBase& open) {
  const WriteCheck check = CheckBeforeWrite(*open.base, open.scenarios, open.messageFolder);
  return check.Fit() ? "" : Format(Tr("в базе %1"), {ErrorsAndWrongCalls(check.errors, check.wrongCalls)});
}

UnitOutcome WriteUnit(FleetContext& context, const FleetUnit& unit, UnitControl& control) {
  Session s(unit, control);
  UnitOutcome outcome;
  if (!Contact(context, s, outcome)) return outcome;
  if (!s.open.resetValues.empty()) {
    return Failed(Format(Tr("%1: значения заменены умолчаниями при загрузке, запись изменила бы их"),
                         {TextOf(context.inventory.BasePath(unit))}));
  }
  if (!context.force) {
    if (const std::string blocker = WriteBlocker(s.open); !blocker.empty()) return Failed(blocker);
  }
  TempFolder temp;
  std::vector<RunEntry> tables = EveryTable(*s.open.base);
  std::map<std::string, KnownFile> held = HeldOf(context, *s.open.base);
  if (context.changedOnly) {
    std::string why;
    const auto changed =
        session::ChangedTables(s.connection->console(), *s.open.base, tables, s.open.messageFolder, held, temp.path(), why);
    if (!changed) return Failed(Format(Tr("устройство не прочитано целиком, ничего не записано: %1"), {why}));
    if (changed->empty()) {
      outcome.status = UnitStatus::Done;
      outcome.message = Tr("в устройстве всё как в базе: записывать нечего");
      outcome.compared = true;
      return outcome;
    }
    tables = *changed;
  }
  QuietView view(context, unit.name);
  OperationsRun op(s.connection->console(), view, *s.open.base,
                   session::WriteRequest(std::move(tables), s.open.messageFolder, temp.path(),
                                         {.sendSame = context.sendSame}, std::move(held)));
  op.Show(unit.port);
  op.Start();
  outcome.tables = Count(op.results(), RowResult::Done);
  outcome.files = FilesMoved(op);
  if (op.state() != RunState::WriteComplete) {
    outcome.status = UnitStatus::Failed;
    outcome.message = Shortfall(view, s);
    // The unit holds something else than was sent: the next units wait for a person.
    outcome.stopsWave = op.mismatches() > 0;
    return outcome;
  }
  try {
    std::lock_guard lock(context.shared);
    UnitHistory history(context.historyRoot);
    KeepSnapshot(history, op, *s.open.base, s.open.messageFolder, UnitHistory::kDefaultLimit);
  } catch (const StorageError& error) {
    return Failed(Format(Tr("записано, но история устройства не сохранена: %1"), {error.what()}));
  }
  outcome.status = UnitStatus::Done;
  outcome.message = view.summary;
  // Every table and file was written and read back the same: the unit holds the base, so
  // the drift a comparison found before is gone.
  outcome.compared = true;
  return outcome;
}

UnitOutcome FirmwareUnit(FleetContext& context, const FleetUnit& unit, UnitControl& control) {
  Session s(unit, control);
  UnitOutcome outcome;
  if (!Contact(context, s, outcome)) return outcome;
  const std::string before = SoftVer(s);
  if (before == context.firmwareVersion) {
    outcome.status = UnitStatus::Done;
    outcome.message = Format(Tr("версия уже %1; образ не загружался"), {before});
    return outcome;
  }
  s.connection->DisconnectDevice();
  FleetServiceView view;
  UpdateFirmware(*s.connection, view, s.open.base->Type().configId, unit.port, context.firmwareImage);
  // The version after, from the unit itself: a loaded message alone proves nothing.
  if (!s.connection->OpenNamed(unit.port) ||
      !(s.password.empty() ? s.connection->Connect(*s.open.base) : s.connection->Connect(*s.open.base, s.password))) {
    outcome.status = UnitStatus::Failed;
    outcome.message = Format(Tr("после загрузки устройство не отвечает (было %1)"), {before}) +
                      (view.error.empty() ? "" : "; " + view.error);
    return outcome;
  }
  const std::string now = SoftVer(s);
  outcome.facts->firmware = now;
  if (now != context.firmwareVersion) {
    outcome.status = UnitStatus::Failed;
    outcome.message = Format(Tr("версия %1, а образ несёт %2"), {now, context.firmwareVersion}) +
                      (view.error.empty() ? "" : "; " + view.error);
    return outcome;
  }
  outcome.status = UnitStatus::Done;
  outcome.message = before + " -> " + now;
  return outcome;
}

}  // namespace zr
