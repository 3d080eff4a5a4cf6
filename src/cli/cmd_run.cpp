// zrtool read and write: runs over the tables of a configuration file; diff --port reads
// them beside the base to compare.

#include <cstdio>
#include <sstream>

#include "cli.h"
#include "storage/temp_folder.h"
#include "platform/path_text.h"
#include "platform/platform.h"
#include "device/message_transfer.h"
#include "device/run.h"
#include "session/history.h"
#include "device/unit_files.h"
#include "model/call_scenarios.h"
#include "model/compare.h"
#include "model/schema.h"
#include "session/unit_runs.h"
#include "device_session.h"
#include "interrupt.h"
#include "storage/message_folder.h"
#include "storage/message_staging.h"
#include "suggest.h"
#include "i18n/tr.h"

namespace zr::cli {
namespace {

namespace fs = std::filesystem;

// Progress lines instead of a window. A person at a terminal sees every table go by; a
// log or a pipe gets the tables that failed and the summary (every row with --verbose),
// not hundreds of lines of "OK".
class LineView : public SummaryView {
 public:
  LineView(const std::vector<RunEntry>& entries, const Args& args, std::FILE* out = stdout)
      : entries_(entries), out_(out), everyRow_(args.Has("--verbose") || IsTerminal(out)) {}
  void SetStatus(int row, const std::string& status) override {
    if (status.empty() || (!everyRow_ && status.starts_with("OK"))) return;
    std::fprintf(out_, "%d/%zu %s: %s\n", row + 1, entries_.size(), entries_[row].table->name.c_str(), status.c_str());
    std::fflush(out_);
  }

 private:
  const std::vector<RunEntry>& entries_;
  std::FILE* out_;
  bool everyRow_;
};

// The tables named in LIST (a container stands for its tables), or every leaf table.
bool Selection(ZR_BASE& base, const std::string& list, std::vector<RunEntry>& out) {
  if (list.empty()) {
    out = EveryTable(base);
    return true;
  }
  std::stringstream names(list);
  std::string name;
  while (std::getline(names, name, ',')) {
    ZR_TABLE* table = name == "DEVICEINFO" || name == "CLOCK" ? nullptr : base.FindTable(name);
    if (!table || table == &base) {
      std::fprintf(stderr, Tr("zrtool: нет таблицы %s для обмена%s\n"), name.c_str(), Suggestion(name, TableNames(base)).c_str());
      return false;
    }
    AddLeaves(*table, out);
  }
  return true;
}

std::optional<bool> YesNo(const Args& args, const std::string& option) {
  if (!args.Has(option)) return std::nullopt;
  return args.Get(option) == "yes";
}

bool MovesFiles(const std::vector<RunEntry>& entries) {
  for (const RunEntry& entry : entries) {
    if (IsMessageTable(entry.table) || IsMailbox(entry.table)) return true;
  }
  return false;
}

// A read must be able to keep what it read: the base file's folder takes a new file
// and the message folder exists, before anything is asked of the unit.
bool TargetWritable(const std::string& file, bool messages) {
  try {
    AtomicFile probe(PathOf(file));  // dropped uncommitted: leaves nothing behind
  } catch (const StorageError& error) {
    std::fprintf(stderr, "zrtool: %s\n", error.what());
    return false;
  }
  if (!messages) return true;
  try {
    MessageStaging check(MessageFolderFor(PathOf(file)));
  } catch (const StorageError& error) {
    std::fprintf(stderr, "zrtool: %s\n", error.what());
    return false;
  }
  return true;
}

// The snapshot of a complete run; false, with why, when it could not be kept.
bool KeepInHistory(const OperationsRun& run, ZR_BASE& base, const fs::path& messageFolder) {
  UnitHistory history(UnitHistory::DefaultRoot());
  try {
    if (auto kept = KeepSnapshot(history, run, base, messageFolder, UnitHistory::kDefaultLimit)) {
      std::printf(Tr("снимок в истории устройства: %s %s\n"), kept->serial.c_str(), kept->id.c_str());
    }
    return true;
  } catch (const StorageError& error) {
    std::fprintf(stderr, Tr("zrtool: история устройства не сохранена: %s\n"), error.what());
    return false;
  }
}

// A base the check finds errors in, or whose test calls end elsewhere than expected, is
// written only when forced, as the window asks first.
bool FitToWrite(OpenBase& open) {
  const WriteCheck check = CheckBeforeWrite(*open.base, open.scenarios, open.messageFolder);
  for (size_t i = 0; i < check.calls.size(); ++i) {
    if (check.calls[i].passed) continue;
    std::fprintf(stderr, Tr("пробный звонок %s: ожидался конец «%s», а звонок кончился так: «%s»\n"),
                 open.scenarios[i].name.c_str(), open.scenarios[i].expectedEnd.c_str(), check.calls[i].walk.end.c_str());
  }
  if (check.Fit()) return true;
  for (const Finding& f : check.findings) {
    if (f.level == Level::Error) PrintFinding(stderr, f);
  }
  std::fprintf(stderr, "zrtool: %s\n",
               Format(Tr("в базе %1; запись не начата (--force — записать всё равно)"),
                      {ErrorsAndWrongCalls(check.errors, check.wrongCalls)})
                   .c_str());
  return false;
}

// --tables '' names nothing: a usage error rather than every table.
bool TablesGiven(const Args& args) { return !args.Has("--tables") || !args.Get("--tables").empty(); }

int Run(const std::vector<std::string>& argv, RunMode mode) {
  std::vector<std::string> valued = kLinkOptions;
  valued.insert(valued.end(), {"--tables", "--replace-files", "--delete-files"});
  auto args = ParseArgs(argv, valued, {"--no-messages", "--save-partial", "--no-verify", "--force", "--verbose", "--changed"}, 1, 1);
  if (!args) return kUsage;
  if (mode == RunMode::Read && args->Has("--changed")) return UsageError(Tr("--changed — только для записи"));
  if (args->Has("--delete-files") && args->Get("--delete-files") != "yes" && args->Get("--delete-files") != "no") {
    return UsageError(Format(Tr("%1 принимает yes или no"), {"--delete-files"}));
  }
  // "all": also the files the unit holds the same, which are otherwise not sent again.
  const std::string replace = args->Get("--replace-files");
  if (args->Has("--replace-files") && replace != "yes" && replace != "no" && replace != "all") {
    return UsageError(Tr("--replace-files принимает yes, no или all"));
  }
  if (!TablesGiven(*args)) return UsageError(Tr("в --tables нужна хотя бы одна таблица"));
  const bool read = mode == RunMode::Read;
  const std::string file = args->positional[0];
  // A read changes the base it reads into: nobody else writes it meanwhile.
  std::optional<FileLock> lock;
  if (read && !(lock = LockBase(file))) return kUsage;
  std::error_code ec;
  // Reading into a file that is not there yet makes it: a new base of --type.
  const bool newFile = read && !fs::exists(PathOf(file), ec);
  if (!newFile) args->options["--base"] = file;
  if (read && !TargetWritable(file, !args->Has("--no-messages"))) return kUsage;
  DeviceSession s;
  if (auto failed = s.Load(*args)) return *failed;
  if (newFile) {
    s.open.fileName = PathOf(file);
    s.open.messageFolder = MessageFolderFor(PathOf(file));
    s.open.base->SetFileName(file);
    std::fprintf(stderr, Tr("zrtool: %s нет: создаётся новая база типа %d\n"), file.c_str(),
                 s.open.base->Type().configId);
  }
  std::vector<RunEntry> entries;
  if (!Selection(*s.open.base, args->Get("--tables"), entries)) return kUsage;
  if (!read && !args->Has("--force") && !FitToWrite(s.open)) return kRefused;
  s.prompter->replaceFiles = replace == "all" ? std::optional(true) : YesNo(*args, "--replace-files");
  s.prompter->deleteFiles = YesNo(*args, "--delete-files");
  // Nobody could answer "Заменить?" or "Удалить?": a guess would leave old recordings on
  // the unit or delete ones the user wanted.
  if (!read && !IsTerminal(stdin) && MovesFiles(entries) &&
      (!args->Has("--replace-files") || !args->Has("--delete-files"))) {
    return UsageError(Tr("нет терминала, чтобы спросить о замене и удалении файлов в устройстве: укажите --replace-files "
                 "yes|no и --delete-files yes|no"));
  }
  if (auto failed = s.Connect(*args)) return *failed;

  TempFolder temp;
  // What the unit holds of its files by its history: asked once, for the read first and the write.
  const std::map<std::string, KnownFile> held =
      read ? std::map<std::string, KnownFile>{} : HeldFiles(UnitHistory(UnitHistory::DefaultRoot()), HistorySerial(*s.open.base));
  if (args->Has("--changed")) {
    // Only what differs: the unit is read first, and a table it holds as the base does is
    // not written.
    std::string why;
    const auto changed =
        session::ChangedTables(s.connection->console(), *s.open.base, entries, s.open.messageFolder, held, temp.path(), why);
    if (!changed) {
      s.connection->DisconnectDevice();
      std::fprintf(stderr, Tr("zrtool: устройство не прочитано целиком, ничего не записано: %s\n"), why.c_str());
      return kRefused;
    }
    if (changed->empty()) {
      s.connection->DisconnectDevice();
      std::printf("%s\n", Tr("В устройстве всё как в базе: записывать нечего"));
      return kOk;
    }
    std::printf(Tr("Отличается от базы таблиц: %zu из %zu\n"), changed->size(), entries.size());
    entries = *changed;
  }
  LineView view(entries, *args);
  const session::RunChoices choices{!args->Has("--no-messages"), !args->Has("--no-verify"), replace == "all"};
  OperationsRun op(s.connection->console(), view, *s.open.base,
                   read ? session::ReadRequest(entries, s.open.messageFolder, temp.path(), choices)
                        : session::WriteRequest(entries, s.open.messageFolder, temp.path(), choices, held));
  op.Show(args->Get("--port"));
  op.Start();
  s.connection->DisconnectDevice();
  std::printf("%s\n", view.summary.c_str());
  for (const std::string& kept : op.keptFiles()) std::printf("  %s\n", kept.c_str());
  if (Interrupted()) std::fprintf(stderr, Tr("zrtool: прервано сигналом\n"));
  if (read) {
    // Tables that were not read keep what the base had; that is kept only when asked for.
    const bool partial = op.state() == RunState::ReadPartly && args->Has("--save-partial");
    if (op.state() != RunState::ReadComplete && !partial) {
      std::printf(Tr("%s и папка сообщений не изменены\n"), file.c_str());
      return kRefused;
    }
    if (!session::TakeRead(op, [&] { return s.Save(file); })) return kUsage;
    for (const MessageStaging::Replaced& file : op.replacedFiles()) {
      std::printf(Tr("%s заменён файлом устройства; прежний сохранён как %s\n"), TextOf(file.placed).c_str(), TextOf(file.kept).c_str());
    }
    if (partial) std::printf(Tr("%s сохранён с прочитанными таблицами; остальные не изменены\n"), file.c_str());
    if (partial) return kRefused;
  } else if (op.state() != RunState::WriteComplete) {
    return kRefused;
  }
  return KeepInHistory(op, *s.open.base, s.open.messageFolder) ? kOk : kRefused;
}

}  // namespace

int CmdDiffUnit(const std::vector<std::string>& argv) {
  std::vector<std::string> valued = kLinkOptions;
  valued.push_back("--tables");
  auto args = ParseArgs(argv, valued, {"--verbose"}, 1, 1);
  if (!args) return kUsage;
  if (!TablesGiven(*args)) return UsageError(Tr("в --tables нужна хотя бы одна таблица"));
  args->options["--base"] = args->positional[0];
  DeviceSession s;
  if (auto failed = s.Load(*args)) return *failed;
  std::vector<RunEntry> entries;
  if (!Selection(*s.open.base, args->Get("--tables"), entries)) return kUsage;
  if (auto failed = s.Connect(*args)) return *failed;
  // The unit's values land in a copy (made after the login read the device information),
  // so that the tables not read compare equal.
  std::unique_ptr<ZR_BASE> unit = CopyOfBase(*s.open.base);
  for (RunEntry& entry : entries) entry.table = unit->FindTable(entry.table->name);

  // Standard output carries the differences only; progress goes to standard error.
  LineView view(entries, *args, stderr);
  TempFolder temp;
  OperationsRun op(s.connection->console(), view, *unit, session::CompareRequest(entries, temp.path(), false));
  op.Show(args->Get("--port"));
  op.Start();
  s.connection->DisconnectDevice();
  op.ApplyValues();
  const std::vector<Difference> values = CompareBases(*s.open.base, *unit, FileNames::Skipped);
  PrintDifferences(values);
  const std::vector<FileDifference> files = CompareMessageFiles(*s.open.base, entries, op.readValues, s.open.messageFolder);
  for (const FileDifference& d : files) PrintDifference(d.table->name, d.field->key, d.here, d.unit);
  if (op.state() != RunState::ReadComplete) {
    std::fprintf(stderr, Tr("zrtool: %s; сравнены только прочитанные таблицы\n"), view.summary.c_str());
    return kRefused;
  }
  return values.empty() && files.empty() ? kOk : kRefused;
}

int CmdRead(const std::vector<std::string>& argv) { return Run(argv, RunMode::Read); }
int CmdWrite(const std::vector<std::string>& argv) { return Run(argv, RunMode::Write); }

}  // namespace zr::cli
