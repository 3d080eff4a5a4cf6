// zrtool fleet: many units from one inventory — add a record, list them, and back up,
// compare, write or update each with its own line, several at a time.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

#include "cli.h"
#include "device/qt/serial_port.h"
#include "device_session.h"
#include "fleet/fleet_hooks.h"
#include "fleet/fleet_status.h"
#include "fleet/git_backup.h"
#include "fleet/password.h"
#include "fleet/unit_jobs.h"
#include "fleet_args.h"
#include "json_out.h"
#include "i18n/tr.h"
#include "interrupt.h"
#include "terminal_prompter.h"
#include "model/text.h"
#include "platform/path_text.h"
#include "service/firmware.h"
#include "storage/file_io.h"

namespace zr::cli {
namespace {

namespace fs = std::filesystem;

// The options with a value that each run command takes; Run copies the list and adds what its
// command needs.
const std::vector<std::string> kRunOptions = {"--only", "--jobs", "--timeout", "--ca", "--window",
                                              "--on-failure", "--on-drift", "--on-done"};

// Columns padded by characters, not bytes: the texts are Russian.
void PrintTable(const std::vector<std::vector<std::string>>& rows) {
  // The first pass finds the widest cell of each column, the second pads to it.
  std::vector<size_t> widths;
  for (const auto& row : rows) {
    // Rows may differ in length: the list of widths grows with zeros for new columns and, because
    // of the max, does not shrink at a shorter row.
    widths.resize(std::max(widths.size(), row.size()));
    for (size_t c = 0; c < row.size(); ++c) widths[c] = std::max(widths[c], CharCount(row[c]));
  }
  for (const auto& row : rows) {
    std::string line;
    for (size_t c = 0; c < row.size(); ++c) {
      line += row[c];
      // Two spaces part the columns: in a column 10 characters wide, a cell of 4 gets 8 spaces.
      // The subtraction cannot go below zero, since the width is the maximum over the same cells.
      // The last cell is not padded, so lines have no trailing spaces from here.
      if (c + 1 < row.size()) line += std::string(widths[c] - CharCount(row[c]) + 2, ' ');
    }
    std::printf("%s\n", line.c_str());
  }
}

// One decimal is enough for the table: 12.34 is shown as 12.3. The JSON keeps milliseconds.
std::string Seconds(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", seconds);
  return Format(Tr("%1 с"), {text});
}

// The differences follow the whole table, each line prefixed with its unit's name, because their
// number varies and they would break the columns. A unit that was not started gets an empty time
// instead of a zero.
void PrintOutcomes(const std::vector<UnitOutcome>& outcomes) {
  std::vector<std::vector<std::string>> rows = {
      {Tr("устройство"), Tr("итог"), Tr("таблиц"), Tr("файлов"), Tr("время"), Tr("сообщение")}};
  for (const UnitOutcome& o : outcomes) {
    rows.push_back({o.unit, UnitStatusText(o.status), std::to_string(o.tables), std::to_string(o.files),
                    o.status == UnitStatus::NotStarted ? "" : Seconds(o.seconds), o.message});
  }
  PrintTable(rows);
  for (const UnitOutcome& o : outcomes) {
    for (const std::string& d : o.differences) std::printf("%s: %s\n", o.unit.c_str(), d.c_str());
  }
}

// Facts never obtained become a JSON null, so a reader can tell them from facts with empty values.
Json FactsJson(const std::optional<UnitFacts>& facts) {
  if (!facts) return nullptr;
  return {{"serial", facts->serial},
          {"firmware", facts->firmware},
          {"freeMinutes", facts->freeMinutes},
          {"clockSkew", OrNull(facts->clockSkew)}};
}

// A unit's row of the run's JSON, and what its hooks read.
Json OutcomeJson(const UnitOutcome& o) {
  // Seconds are rounded to milliseconds: 1.23456 becomes 1235 / 1000, or 1.235. Null in
  // "differences" means no comparison was made, while an empty array means one was made and found
  // nothing. An empty snapshot also becomes null.
  return {{"name", o.unit},
          {"status", UnitStatusKey(o.status)},
          {"tables", o.tables},
          {"files", o.files},
          {"seconds", std::round(o.seconds * 1000) / 1000},
          {"message", o.message},
          {"facts", FactsJson(o.facts)},
          {"differences", o.compared ? Json(o.differences) : Json(nullptr)},
          {"snapshot", o.snapshot.empty() ? Json(nullptr) : Json(o.snapshot)}};
}

// "ok" comes from AllDone alone: neither a failed hook nor Report's extraOk enters it. A reader
// who cares about hooks or differences has to look at their own keys or at the exit code.
void PrintOutcomesJson(const std::string& command, const std::vector<UnitOutcome>& outcomes,
                       const std::vector<HookFailure>& hookFailures) {
  Json units = Json::array();
  for (const UnitOutcome& o : outcomes) units.push_back(OutcomeJson(o));
  Json hooks = Json::array();
  for (const HookFailure& f : hookFailures) hooks.push_back({{"unit", f.unit}, {"hook", f.hook}, {"error", f.error}});
  PrintJson({{"command", command}, {"ok", AllDone(outcomes)}, {"units", units}, {"hookFailures", hooks}});
}

// --jobs and --timeout; nullopt after a usage error.
std::optional<FleetOptions> RunOptions(const Args& args) {
  FleetOptions options;
  const std::optional<int> jobs = WholeNumber(args.Get("--jobs", "1"));
  // The 1 used without --timeout only gets past the null test below; it is not stored, so the
  // default limit of FleetOptions stays in force.
  const std::optional<int> timeout = args.Has("--timeout") ? WholeNumber(args.Get("--timeout")) : std::optional<int>(1);
  if (!jobs || !timeout) {
    UsageError(Tr("--jobs и --timeout принимают целое число"));
    return std::nullopt;
  }
  options.jobs = *jobs;
  if (args.Has("--timeout")) options.timeLimit = std::chrono::seconds(*timeout);
  // Tested on the stored options, so a default limit passes through the same check as a given one.
  if (options.jobs < 1 || options.jobs > 64 || options.timeLimit.count() < 1) {
    UsageError(Tr("--jobs от 1 до 64, --timeout не меньше 1 секунды"));
    return std::nullopt;
  }
  // The run watches this flag to learn of a signal, and its threads are started through
  // StartQtThread because the units' serial ports belong to Qt.
  options.interrupt = &InterruptFlag();
  options.startThread = StartQtThread;
  return options;
}

// The units, each through `job`; as each ends, its line on standard error and its record in
// the state beside the inventory. `ended` adds what a command keeps of its own.
std::vector<UnitOutcome> RunUnits(FleetInput& fleet, const std::string& command, const std::vector<FleetUnit>& units,
                                  const FleetOptions& options, const std::function<UnitOutcome(const FleetUnit&, UnitControl&)>& job,
                                  const std::function<void(const UnitOutcome&)>& ended = {}) {
  // The order for each ended unit is its line, the command's own `ended`, then the state record. A
  // record that cannot be saved is only reported; the unit's outcome stays as it was.
  return RunFleet(units, options, job, [&](const UnitOutcome& outcome) {
    std::fprintf(stderr, "%s: %s — %s\n", outcome.unit.c_str(), UnitStatusText(outcome.status).c_str(),
                 outcome.message.c_str());
    if (ended) ended(outcome);
    if (const std::string error = fleet.state.Record(command, outcome); !error.empty()) {
      std::fprintf(stderr, "zrtool: %s\n", error.c_str());
    }
  });
}

// The run's hooks, then its summary, which names a hook that failed; the run's code is the
// units' alone.
int Report(const Args& args, const std::string& command, const std::vector<UnitOutcome>& outcomes, bool extraOk = true) {
  const FleetHooks hooks{args.Get("--on-failure"), args.Get("--on-drift"), args.Get("--on-done")};
  // Each outcome is handed over as one line of JSON. The replace handler matters: unit messages
  // may hold bytes that are not valid UTF-8, and the default strict handler would throw on them.
  const std::vector<HookFailure> hookFailures =
      RunHooks(hooks, outcomes, [](const UnitOutcome& o) { return OutcomeJson(o).dump(-1, ' ', false, Json::error_handler_t::replace); });
  if (args.Has("--json")) {
    PrintOutcomesJson(command, outcomes, hookFailures);
  } else {
    PrintOutcomes(outcomes);
    for (const HookFailure& f : hookFailures) std::printf(Tr("не сработал %s\n"), HookFailureText(f).c_str());
  }
  if (Interrupted()) std::fprintf(stderr, Tr("zrtool: прервано сигналом\n"));
  // extraOk lets a command fail a run whose units all ended well, as diff does when it finds
  // differences.
  return AllDone(outcomes) && extraOk ? kOk : kRefused;
}

// A serial port opener for each unit, with what --ca says of TLS servers.
std::function<std::unique_ptr<PortOpener>()> OpenerMaker(const Args& args) {
  // The --ca text is copied into the lambda, so the maker does not depend on the lifetime of
  // `args`. Each call builds a new opener, and units share none.
  return [ca = args.Get("--ca")] {
    auto opener = std::make_unique<SerialPortOpener>();
    opener->SetEndpointOptions(EndpointOptions{ca});
    return opener;
  };
}

// The base file as the inventory keeps it: relative to the inventory's folder when given
// relative, so that the inventory and its bases move together.
std::string BaseAsKept(const fs::path& inventory, const fs::path& base) {
  // An absolute path is kept as typed; only a relative one is rebased from the current folder to
  // the inventory's.
  if (base.is_absolute()) return base.string();
  std::error_code ec;
  const fs::path folder = fs::absolute(inventory, ec).parent_path();
  // lexically_relative compares path text only, so both sides are made absolute first. Run from
  // /work with inventory fleet/units and base bases/a.zrc, the folder is /work/fleet and the
  // result is ../bases/a.zrc.
  const fs::path relative = fs::absolute(base, ec).lexically_relative(folder);
  // The result is empty when no relative path exists, for instance between two Windows drives;
  // then the absolute path is kept. generic_string writes forward slashes, so the record reads the
  // same on other systems.
  return relative.empty() ? fs::absolute(base, ec).string() : relative.generic_string();
}

// Creates a record or changes one. The kept record is the starting point and only the options
// given overwrite it, so changing the tags leaves port, base and password alone. Everything is
// checked on a local copy before the inventory is locked and written.
int Add(const std::vector<std::string>& argv) {
  auto args = ParseArgs(argv, {"--port", "--base", "--serial", "--tags", "--password-env", "--password-file"},
                        {"--password-keyring"}, 2, 2);
  if (!args) return kUsage;
  const fs::path file = PathOf(args->positional[0]);
  FleetUnit unit;
  unit.name = args->positional[1];
  if (const std::string problem = UnitNameProblem(unit.name); !problem.empty()) return UsageError(problem);
  Inventory inventory;
  try {
    inventory = Inventory::Load(file);
  } catch (const StorageError& error) {
    std::fprintf(stderr, "zrtool: %s\n", error.what());
    return kUsage;
  }
  // Points into `inventory`, which must stay untouched until the end: the last message tests
  // `kept` to tell a change from a new record.
  const FleetUnit* kept = inventory.Find(unit.name);
  if (kept) unit = *kept;
  if (args->Has("--port")) unit.port = args->Get("--port");
  if (args->Has("--base")) {
    if (const std::string problem = RegularFileProblem(PathOf(args->Get("--base"))); !problem.empty()) return UsageError(problem);
    unit.base = BaseAsKept(file, PathOf(args->Get("--base")));
  }
  if (args->Has("--serial")) unit.serial = args->Get("--serial");
  if (args->Has("--tags")) {
    // --tags replaces the whole list and does not add to it. Each tag obeys the same rule as a
    // unit's name.
    unit.tags.clear();
    for (const std::string& tag : SplitNames(args->Get("--tags"))) {
      if (const std::string problem = UnitNameProblem(tag); !problem.empty()) return UsageError(problem);
      unit.tags.push_back(tag);
    }
  }
  // The three flags add up as 0 or 1 each, so more than one way to give the password is refused.
  // With none, the kept record's password reference stays.
  const int given = args->Has("--password-env") + args->Has("--password-file") + args->Has("--password-keyring");
  if (given > 1) return UsageError(Tr("пароль указывается одним способом"));
  if (args->Has("--password-env")) unit.password = {PasswordRef::Kind::Env, args->Get("--password-env")};
  if (args->Has("--password-file")) {
    // Made absolute, because a relative path would point elsewhere when a later run starts in
    // another folder.
    const std::string path = TextOf(fs::absolute(PathOf(args->Get("--password-file"))));
    if (const std::string problem = PasswordFileProblem(path); !problem.empty()) return UsageError(problem);
    unit.password = {PasswordRef::Kind::File, path};
  }
  if (args->Has("--password-keyring")) {
    // The password is typed without echo and goes only to the keyring, stored under the unit's
    // name. The inventory gets that name as the reference, not the password itself.
    const std::optional<std::string> password = ReadHiddenLine(Tr("Пароль устройства для связки ключей: "));
    if (!password || password->empty()) return UsageError(Tr("пароль не введён"));
    std::string error;
    if (!KeyringStore(unit.name, *password, error)) {
      std::fprintf(stderr, "zrtool: %s\n", error.c_str());
      return kRefused;
    }
    unit.password = {PasswordRef::Kind::Keyring, unit.name};
  }
  // Tested after the merge with the kept record, so --port and --base are required only when the
  // record does not already have them.
  if (unit.port.empty()) return UsageError(Format(Tr("нужен %1"), {"--port"}));
  if (unit.base.empty()) return UsageError(Format(Tr("нужен %1"), {"--base"}));
  // Under the inventory's lock, into the inventory as it is now: what others added since
  // it was read stays.
  try {
    // The lock spans the load, the change and the save. A lock held by someone else ends in kUsage
    // with nothing written, a failed load or save in kRefused.
    const FileLock lock(file, "zrtool fleet add", Tr("перечень занят"));
    Inventory fresh = Inventory::Load(file);
    fresh.Put(unit);
    fresh.Save();
  } catch (const BusyError& error) {
    std::fprintf(stderr, "zrtool: %s\n", error.what());
    return kUsage;
  } catch (const StorageError& error) {
    std::fprintf(stderr, "zrtool: %s\n", error.what());
    return kRefused;
  }
  std::printf(kept ? Tr("%s: запись изменена в %s\n") : Tr("%s: внесено в %s\n"), unit.name.c_str(), TextOf(file).c_str());
  return kOk;
}

// Opens no session with a unit: the rows are put together from the inventory, the recorded state
// and the history of snapshots, with the current time for ages. --metrics is tested first, so with
// it nothing is printed and --json has no effect.
int List(const std::vector<std::string>& argv) {
  auto args = ParseArgs(argv, {"--only", "--metrics"}, {"--json"}, 1, 1);
  if (!args) return kUsage;
  int exitCode = kOk;
  auto fleet = LoadFleet(*args, exitCode);
  if (!fleet) return exitCode;
  const auto rows = StatusRows(fleet->units, fleet->state, UnitHistory(UnitHistory::DefaultRoot()), std::time(nullptr));
  if (args->Has("--metrics")) {
    // Whole or not at all: the exporter may read it at any moment.
    try {
      WriteFileAtomically(PathOf(args->Get("--metrics")), MetricsText(rows));
    } catch (const StorageError& error) {
      std::fprintf(stderr, "zrtool: %s\n", error.what());
      return kRefused;
    }
    return kOk;
  }
  // `last` is null for a unit with no recorded contact; its lastContact, lastStatus and drift are
  // then null, while the keys stay the same for each row.
  if (args->Has("--json")) {
    Json list = Json::array();
    for (const UnitStatusRow& r : rows) {
      list.push_back({{"name", r.unit.name},
                      {"port", r.unit.port},
                      {"serial", KnownSerial(r.unit, r.last)},
                      {"lastBackup", r.lastBackup.empty() ? Json(nullptr) : Json(r.lastBackup)},
                      {"oldestFullFetch", r.oldestFetch.empty() ? Json(nullptr) : Json(r.oldestFetch)},
                      {"lastContact", r.last ? Json(r.last->time) : Json(nullptr)},
                      {"lastStatus", r.last ? Json(r.last->status) : Json(nullptr)},
                      {"drift", r.last ? OrNull(r.last->drift) : Json(nullptr)},
                      {"facts", FactsJson(r.last ? r.last->facts : std::nullopt)}});
    }
    PrintJson(list);
    return kOk;
  }
  // The first row is the heading, and its nine cells must stay in the order of the cells pushed
  // for each unit below.
  std::vector<std::vector<std::string>> table = {{Tr("устройство"), Tr("порт"), Tr("снимок"), Tr("файлы загружены"),
                                                  Tr("последняя связь"), Tr("отличия"), Tr("версия ПО"), Tr("свободно"),
                                                  Tr("часы")}};
  for (const UnitStatusRow& r : rows) {
    table.push_back({r.unit.name, r.unit.port, r.backupAge, r.oldestFetch, r.ResultText(), r.DriftText(), r.FirmwareText(),
                     r.FreeText(), r.SkewText()});
  }
  PrintTable(table);
  return kOk;
}

// The units a run is over: --only's, or with --resume the write wave's units not done.
std::optional<std::vector<FleetUnit>> Resumed(const FleetInput& fleet, int& exitCode) {
  // Follows the order of the pending list and looks names up in the whole inventory, not in
  // fleet.units. A pending unit gone from the inventory stops the run instead of being dropped
  // silently.
  std::vector<FleetUnit> units;
  for (const std::string& name : fleet.state.Pending()) {
    const FleetUnit* unit = fleet.inventory.Find(name);
    if (!unit) {
      exitCode = UsageError(Format(Tr("устройства %1, ждущего записи, больше нет в перечне"), {name}));
      return std::nullopt;
    }
    units.push_back(*unit);
  }
  return units;
}

// Each intended base is checked once before any unit is written, as the window asks first.
bool BasesFitToWrite(const FleetInput& fleet, const std::vector<FleetUnit>& units) {
  // Units that share a base path have it loaded and checked once: ten units on one base give one
  // check and, if it is bad, one message.
  std::set<fs::path> seen;
  // A bad base clears this flag and the loop goes on, so a single run names each base that needs
  // attention.
  bool fit = true;
  for (const FleetUnit& unit : units) {
    const fs::path base = fleet.inventory.BasePath(unit);
    if (!seen.insert(base).second) continue;
    LoadedBase loaded = LoadBase(base);
    if (!loaded.open.base) {
      std::fprintf(stderr, "zrtool: %s: %s\n", TextOf(base).c_str(), loaded.report.c_str());
      fit = false;
      continue;
    }
    if (const std::string blocker = WriteBlocker(loaded.open); !blocker.empty()) {
      std::fprintf(stderr, "zrtool: %s: %s\n", TextOf(base).c_str(),
                   Format(Tr("%1; запись не начата (--force — записать всё равно)"), {blocker}).c_str());
      fit = false;
    }
  }
  return fit;
}

// Settles all questions before the first unit is touched: the answers about files, the list of
// units, the bases, and the pending list on disk. Then come the canaries, the rest, and the
// report.
int Write(FleetInput& fleet, const Args& args, FleetContext& context, const FleetOptions& options) {
  // Both options are mandatory: a missing one reads as an empty text and is refused like any wrong
  // answer. "all" is valid for --replace-files only.
  for (const char* option : {"--replace-files", "--delete-files"}) {
    const std::string answer = args.Get(option);
    if (answer != "yes" && answer != "no" && !(answer == "all" && std::string(option) == "--replace-files")) {
      return UsageError(Format(Tr("у устройств некому ответить о файлах: нужен %1 yes|no"), {option}));
    }
  }
  // "yes" and "all" both allow replacing; "all" also sets sendSame. Deleting needs an explicit
  // "yes".
  context.replaceFiles = args.Get("--replace-files") != "no";
  context.sendSame = args.Get("--replace-files") == "all";
  context.deleteFiles = args.Get("--delete-files") == "yes";
  context.force = args.Has("--force");
  context.changedOnly = args.Has("--changed");
  int exitCode = kOk;
  std::vector<FleetUnit> units = fleet.units;
  // With --resume the pending list takes the place of the selected units. An empty list is a
  // success with nothing to write.
  if (args.Has("--resume")) {
    auto resumed = Resumed(fleet, exitCode);
    if (!resumed) return exitCode;
    if (resumed->empty()) {
      std::printf(Tr("ни одно устройство не ждёт записи\n"));
      return kOk;
    }
    units = *resumed;
  }
  // --force skips this check as a whole, so the bases are not even loaded here.
  if (!context.force && !BasesFitToWrite(fleet, units)) return kRefused;
  const std::optional<int> canaries = WholeNumber(args.Get("--canary", "0"));
  if (!canaries) return UsageError(Tr("--canary принимает целое число"));
  const int canary = *canaries;
  // The full list is saved before the first write, so a run that is cut short leaves the names for
  // --resume. If it cannot be saved, no unit is written.
  std::vector<std::string> pending;
  for (const FleetUnit& unit : units) pending.push_back(unit.name);
  try {
    fleet.state.Update([&](FleetState& state) { state.SetPending(pending); });
  } catch (const StorageError& error) {
    std::fprintf(stderr, "zrtool: %s\n", error.what());
    return kRefused;
  }
  // Only a unit that ended as Done leaves the list; a failed or unstarted one stays for --resume.
  // The list is saved after each such unit, and a failed save is only reported, since the unit is
  // already written. `pending` is changed here without a lock, so calls to this must not overlap.
  const auto done = [&](const UnitOutcome& outcome) {
    if (outcome.status != UnitStatus::Done) return;
    pending.erase(std::remove(pending.begin(), pending.end(), outcome.unit), pending.end());
    try {
      fleet.state.Update([&](FleetState& state) { state.SetPending(pending); });
    } catch (const StorageError& error) {
      std::fprintf(stderr, "zrtool: %s\n", error.what());
    }
  };
  const auto job = [&](const FleetUnit& unit, UnitControl& control) { return WriteUnit(context, unit, control); };
  // The canaries first; the rest only when every canary was written and verified.
  const size_t first = std::min<size_t>(static_cast<size_t>(canary), units.size());
  // Ten units with --canary 2 give a first run over two and a second over eight. With the default
  // 0 the first run gets an empty list, and the second relies on AllDone accepting that.
  std::vector<UnitOutcome> outcomes =
      RunUnits(fleet, "write", std::vector<FleetUnit>(units.begin(), units.begin() + first), options, job, done);
  const std::vector<FleetUnit> rest(units.begin() + first, units.end());
  if (AllDone(outcomes) && !Interrupted()) {
    const auto more = RunUnits(fleet, "write", rest, options, job, done);
    outcomes.insert(outcomes.end(), more.begin(), more.end());
  } else {
    // These units were not handed to RunUnits, but each still gets an outcome, so the report
    // covers the whole selection. They do not pass through `done` and so stay pending.
    for (const FleetUnit& unit : rest) {
      UnitOutcome waiting;
      waiting.unit = unit.name;
      waiting.message = Tr("ждёт: пробная запись не удалась");
      outcomes.push_back(waiting);
    }
  }
  // Units that were handed over but not started may come back without a message; this gives them
  // one and leaves existing messages alone.
  for (UnitOutcome& o : outcomes) {
    if (o.status == UnitStatus::NotStarted && o.message.empty()) o.message = Tr("ждёт: волна остановлена");
  }
  const int result = Report(args, "write", outcomes);
  // By now `pending` holds just the units not done. The hint is left out under --json, where it
  // would follow the JSON document on standard output.
  if (!pending.empty() && !args.Has("--json")) {
    std::string names;
    for (const std::string& name : pending) names += (names.empty() ? "" : ", ") + name;
    std::printf(Tr("не записаны: %s; продолжить с ними: zrtool fleet write %s --resume ...\n"), names.c_str(),
                TextOf(fleet.inventory.file()).c_str());
  }
  return result;
}

// The common path of facts, backup, diff, write and firmware: build the option lists, read options
// and inventory, fill the context, run the command's job over the units, report. Backup has no
// test of its own at the end: whatever the earlier branches did not take is a backup.
int Run(const std::string& command, const std::vector<std::string>& argv) {
  std::vector<std::string> valued = kRunOptions;
  std::vector<std::string> flags = {"--json"};
  size_t positional = 1;
  if (command == "backup") {
    valued.push_back("--git");
    flags.push_back("--full");
  }
  if (command == "write") {
    valued.insert(valued.end(), {"--canary", "--replace-files", "--delete-files"});
    flags.insert(flags.end(), {"--resume", "--force", "--changed"});
  }
  // Firmware takes a second positional argument, the image after the inventory.
  if (command == "firmware") {
    valued.push_back("--version");
    positional = 2;
  }
  auto args = ParseArgs(argv, valued, flags, positional, positional);
  if (!args) return kUsage;
  auto options = RunOptions(*args);
  if (!options) return kUsage;
  int exitCode = kOk;
  auto fleet = LoadFleet(*args, exitCode);
  if (!fleet) return exitCode;
  QtApplication qt;  // the serial ports' Qt; each unit's worker owns its own port
  StopOnInterrupt(nullptr);
  // The jobs of several units use this one context by reference, possibly at the same time, so it
  // has to be complete before RunUnits starts.
  FleetContext context(fleet->inventory);
  if (!WindowOption(*args, context.window)) return kUsage;
  context.makeOpener = OpenerMaker(*args);
  context.historyRoot = UnitHistory::DefaultRoot();
  context.runName = "zrtool fleet " + command + " " + TextOf(fleet->inventory.file().filename()) + ", " + NowText();
  if (command == "write") return Write(*fleet, *args, context, *options);
  if (command == "firmware") {
    context.firmwareImage = PathOf(args->positional[1]);
    // The image and its version are settled before any unit is contacted, so a wrong file stops
    // the run and not each unit in turn.
    if (const std::string problem = FirmwareImageProblem(context.firmwareImage); !problem.empty()) {
      std::fprintf(stderr, "zrtool: %s\n", problem.c_str());
      return kRefused;
    }
    context.firmwareVersion = args->Get("--version");
    // --version wins over what the image says. An image that cannot be read counts as empty bytes,
    // so it ends at the same request for --version as one without a version.
    if (context.firmwareVersion.empty()) {
      context.firmwareVersion = FirmwareImageVersion(ReadFileBytes(context.firmwareImage).value_or(""));
    }
    if (context.firmwareVersion.empty()) {
      return UsageError(Tr("в образе не найдена версия вида A.BB.CC: укажите --version"));
    }
    const auto outcomes = RunUnits(*fleet, command, fleet->units, *options,
                                   [&](const FleetUnit& unit, UnitControl& c) { return FirmwareUnit(context, unit, c); });
    return Report(*args, command, outcomes);
  }
  if (command == "facts") {
    return Report(*args, command, RunUnits(*fleet, command, fleet->units, *options, [&](const FleetUnit& unit, UnitControl& c) {
                    return FactsUnit(context, unit, c);
                  }));
  }
  if (command == "diff") {
    const auto outcomes = RunUnits(*fleet, command, fleet->units, *options,
                                   [&](const FleetUnit& unit, UnitControl& c) { return DiffUnit(context, unit, c); });
    // A unit that differs from its base is a finding, as zrtool diff's code 1.
    const bool same = std::all_of(outcomes.begin(), outcomes.end(), [](const UnitOutcome& o) { return o.differences.empty(); });
    return Report(*args, command, outcomes, same);
  }
  // --git overrides the folder the inventory names. When both are empty, the repository check and
  // the commit are skipped and the backup itself still runs.
  context.gitFolder = args->Has("--git") ? PathOf(args->Get("--git")) : fleet->inventory.GitFolder();
  context.fullFetch = args->Has("--full");
  // Names all units of the run, including those whose backup later fails; CommitBackups gets them
  // to know whose files the commit is about.
  std::vector<std::string> names;
  for (const FleetUnit& unit : fleet->units) names.push_back(unit.name);
  if (!context.gitFolder.empty()) {
    // Refused before any unit is asked: a backup never lands where it would publish secrets.
    if (const std::string problem = BackupRepositoryProblem(context.gitFolder, fleet->inventory); !problem.empty()) {
      std::fprintf(stderr, "zrtool: %s\n", problem.c_str());
      return kUsage;
    }
  }
  const auto outcomes = RunUnits(*fleet, command, fleet->units, *options,
                                 [&](const FleetUnit& unit, UnitControl& c) { return BackupUnit(context, unit, c); });
  int result = Report(*args, command, outcomes);
  // The commit comes after the units have ended and covers the run even when some failed; its
  // message lists each unit with its status. A failed commit turns the result into kRefused
  // although the backups were made.
  if (!context.gitFolder.empty()) {
    std::string message = context.runName + "\n\n";
    for (const UnitOutcome& o : outcomes) message += o.unit + ": " + UnitStatusText(o.status) + " — " + o.message + "\n";
    try {
      const std::string commit = CommitBackups(context.gitFolder, names, message);
      // An empty commit id means nothing had changed. The line goes to standard error to keep JSON
      // output whole; the first text has no %s, and printf ignores the spare argument.
      std::fprintf(stderr, commit.empty() ? Tr("git: без изменений\n") : Tr("git: коммит %s\n"), commit.c_str());
    } catch (const StorageError& error) {
      std::fprintf(stderr, "zrtool: %s\n", error.what());
      result = kRefused;
    }
  }
  return result;
}

}  // namespace

// The first word picks the command and is cut off, so the positional arguments counted by Add,
// List and Run begin with the inventory. The command name is set before the dispatch, so it is in
// place when a subcommand reports a usage error.
int CmdFleet(const std::vector<std::string>& argv) {
  if (argv.empty()) return UsageError(Tr("нужна команда: add, list, facts, backup, diff, write, firmware или report"));
  const std::string command = argv[0];
  const std::vector<std::string> rest(argv.begin() + 1, argv.end());
  SetCommandName("fleet " + command);
  if (command == "add") return Add(rest);
  if (command == "list") return List(rest);
  if (command == "facts" || command == "backup" || command == "diff" || command == "write" || command == "firmware") {
    return Run(command, rest);
  }
  return UsageError(Format(Tr("у fleet нет команды «%1»: есть add, list, facts, backup, diff, write, firmware и report"), {command}));
}

}  // namespace zr::cli
