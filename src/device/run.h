// Read and write runs: the ticked tables moved between the base and the unit, table by
// table, with a grid of statuses, per-table error questions and a summary. Reading is
// two-phase: the values reach the base only through Ready() after a complete read.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console.h"
#include "ymodem.h"
#include "model/base.h"
#include "model/twin_tables.h"
#include "storage/message_staging.h"
#include "storage/unit_history.h"

namespace zr {

class ZR_TABLE;

enum class RunMode { Read = 0, Write = 1 };

// The five button states of the operations window.
enum class RunState { Idle = 1, Busy = 2, ReadPartly = 3, ReadComplete = 4, WriteComplete = 5 };

// What the operations window shows.
// The status bar's panels: the port, what the run is doing or how it ended, and how far
// it got ("3/10").
enum class RunPanel { Port, Status, Count };

class RunView {
 public:
  virtual ~RunView() = default;
  // One row per selection entry, with its display text; statuses start empty.
  virtual void ShowRows(const std::vector<std::string>& texts) = 0;
  virtual void SelectRow(int row) = 0;
  virtual void SetStatus(int row, const std::string& status) = 0;
  virtual void SetPanel(RunPanel panel, const std::string& text) = 0;
  virtual void SetState(RunState state) = 0;
  // The device information was read again (the main window's device panel).
  virtual void DeviceInfoChanged() = 0;
  // How far the message file of a row has been moved, 0..100.
  virtual void SetProgress(int row, int percent) = 0;
};

// A run with no window to show it: only the status bar's summary is kept; a front end
// overrides what it shows of the rest.
class SummaryView : public RunView {
 public:
  void ShowRows(const std::vector<std::string>&) override {}
  void SelectRow(int) override {}
  void SetStatus(int, const std::string&) override {}
  void SetPanel(RunPanel panel, const std::string& text) override {
    if (panel == RunPanel::Status) summary = text;
  }
  void SetState(RunState) override {}
  void DeviceInfoChanged() override {}
  void SetProgress(int, int) override {}

  std::string summary;
};

struct RunEntry {
  std::string text;  // the table's display text when it was ticked
  ZR_TABLE* table;
};

// Whether the question a write asks about a file on the unit is "Заменить?" (a file of the
// base replaces it) rather than "Удалить?" (the base has none).
bool IsReplaceQuestion(const std::string& text);

// The leaf tables under `table` (itself when it has none), in tree order.
void AddLeaves(ZR_TABLE& table, std::vector<RunEntry>& out);
// Every leaf table of a base: what a whole read or write moves.
std::vector<RunEntry> EveryTable(ZR_BASE& base);

// How a run left one table.
enum class RowResult { NotReached, Done, Failed };

// What a row's operation leaves the run to do: go on with the row, go on with the next
// row, or end the run.
enum class RowStep { Go, NextRow, End };

// Tables in a row that the unit leaves unanswered before a run gives up on it.
inline constexpr int kSilentTablesToGiveUp = 3;

// What a run is asked to do, given whole when it is made.
// A message file of the unit's last snapshot that a backup may take from there: when the
// unit names and sizes its file as then, the snapshot's copy stands for it.
struct KnownFile {
  std::string unitName;
  uint64_t unitSize = 0;
  std::filesystem::path wav;  // the snapshot's copy
  std::string day;            // when it last crossed the line whole
};

struct UnitFile;

// The unit still holds the file `held` names (the same name and size in `unitItem`, its
// "{KEY:NAME:SIZE}") and `localFile` is byte for byte the copy kept then: sending it
// would change nothing.
bool HoldsSame(const KnownFile& held, std::string_view unitItem, const std::filesystem::path& localFile);

struct RunRequest {
  RunMode mode = RunMode::Read;
  std::vector<RunEntry> selection;
  bool loadMessages = true;  // "загружать файлы сообщений"
  // A write reads back what it sent and lists the files it sent; a read reads each
  // value list twice (three times when they differ). The console's text carries no
  // checksum: a digit the line changed is still a valid value.
  bool verify = false;
  // A read to compare with the base: nothing read replaces the tables, so the rows keep
  // their full names, and what it found is shown as soon as it ends.
  bool comparing = false;
  std::filesystem::path messageFolder;
  std::filesystem::path tempFolder;
  // A read's files that need not cross the line, by table name (a backup's, from the
  // unit's last snapshot).
  std::map<std::string, KnownFile> known;
  // What the unit held of each file after the last run kept in its history, by table
  // name: a write does not send a file the unit still names and sizes so when the
  // base's copy is the same, unless `sendSame`.
  std::map<std::string, KnownFile> held;
  bool sendSame = false;
};

class OperationsRun {
 public:
  // A run over the tables of `base` (or of a copy of it, for a comparison): values are
  // checked against a twin base of its device type, and a write reads its device
  // information back.
  OperationsRun(Console& console, RunView& view, ZR_BASE& base, RunRequest request);
  ~OperationsRun();
  OperationsRun(OperationsRun&&) = default;

  // The run window's two check boxes change its options until the start.
  RunRequest request;
  std::vector<std::string> readValues;  // per row, what a read brought

  // Fills the grid and the status bar (`port`: "USB" or "COM3", ...), state 1.
  void Show(const std::string& port);
  // "Старт чтения" / "Старт записи".
  void Start();
  // The two halves of taking a read (session::TakeRead): every value read into its table,
  // change-tracked; the message files read moved into the message folder (a file that
  // cannot be moved is reported; false then).
  void ApplyValues();
  bool CommitFiles();
  // "Стоп", from any thread.
  void Stop() { console_.link().RequestStop(); }

  int ReadRun();
  int WriteRun();
  RunState state() const { return state_; }
  // Per selection entry, how the last run left it.
  const std::vector<RowResult>& results() const { return results_; }
  // Files a write left on the unit by the user's answer ("TABLE: NAME ..."), in order.
  const std::vector<std::string>& keptFiles() const { return keptFiles_; }
  // Files of the message folder that the last "Готово" replaced, kept aside.
  const std::vector<MessageStaging::Replaced>& replacedFiles() const { return replacedFiles_; }
  // The message files a read brought, as the unit named them: `day` is empty for one that
  // crossed the line in this run, else the day it last did (taken from the snapshot).
  const std::vector<FetchedFile>& fetchedFiles() const { return fetched_; }
  // How many of them were taken from the request's known files, and since when the
  // oldest of those last crossed the line; "" for none.
  std::string TakenFromSnapshot() const;
  // Drops the files a read downloaded and no commit took.
  void DiscardFiles() { staging_.reset(); }
  // Files a write deleted on the unit and could not replace ("TABLE: NAME"), in order.
  const std::vector<std::string>& lostFiles() const { return lostFiles_; }
  // Rows the unit did not hold as written (or read alike twice) in the last run.
  int mismatches() const { return mismatches_; }

 private:
  void Enter(RunState state);
  void Begin(size_t i);
  // Hands the per cent of a file transfer to the row's progress.
  TransferProgress Progress(int row);
  // Repeats an object operation while the user chose "Повторить", and counts the
  // operations in a row that the unit left unanswered.
  template <typename Operation>
  Outcome Repeat(Operation operation);
  // kSilentTablesToGiveUp tables in a row without an answer: the line or the unit is
  // gone, and each further table would only cost its time-outs. Says so; true then.
  bool UnitStoppedAnswering();
  // The answers to "Заменить?" and "Удалить?" given for every file of a write.
  struct FileAnswers {
    std::optional<bool> replaceAll, deleteAll;
  };
  // A write's row: its values, then its message file (a mailbox has both); `done`
  // counts it when all of it was written.
  RowStep WriteRow(size_t i, FileAnswers& answers, int& done);
  // The row's values, read back when `verify` asks.
  RowStep WriteValues(size_t i);
  // The row's message file: replaced, deleted or kept on the unit as the user answers
  // (`kept` names what was kept), read back when `verify` asks.
  RowStep WriteFile(size_t i, FileAnswers& answers, std::string& kept);
  void RowFailed(size_t i, const std::string& status);
  // A read-back after writing, settled like the write: a row the unit does not hold as
  // sent is "Не совпадает"; `verified` counts one that it holds.
  RowStep Checked(size_t i, Outcome outcome, bool same, int& verified);
  // Why a value list read cannot be taken: a count of items other than the table's, or
  // the base's messages when a value would be refused, checked on a twin so that
  // nothing reaches the open base before "Готово"; empty when all would be taken.
  std::string Refusals(const ZR_TABLE& table, const std::string& values);
  // Reads the list once more, and a third time when the two differ; `values` becomes
  // what two reads agree on item by item, or empty when an item has no two alike. An
  // outcome.
  Outcome Confirm(const ZR_TABLE& table, std::string& values);
  // After a write: the unit holds the value list sent. An outcome; `same` false when it
  // does not.
  Outcome WrittenValuesHeld(const ZR_TABLE& table, bool& same);
  // The unit holds the base's file as the request's `held` says (the same name and size,
  // and the base's copy is the one kept then): the day it was last fetched or sent.
  std::optional<std::string> HeldAlready(const ZR_TABLE& table, const std::string& unitItem,
                                         const std::filesystem::path& localFile) const;
  // A file the unit names and sizes as the request's known one is taken from there into
  // `local`: true with its WAV name and the day it last crossed the line.
  bool TakeKnown(const ZR_TABLE& table, const UnitFile* held, const std::filesystem::path& local,
                 std::string& wavName, std::string& day);
  // Before row `i` of a read on a slow line: its table's reads and the next ones' go out
  // together, as many as the console's window holds.
  void ReadAhead(size_t i);
  // A base beside the open one, of the unit's type, for taking lists apart.
  TwinTables& Twins();
  // Before a write: the message files it will send, in the unit's format, fit into the
  // free space the unit reports now and the files they replace. False, with the reason
  // said, when they do not or the user stopped: then nothing is written.
  bool Room();
  void Finish(int done, const std::string& success, const std::string& failure);

  Console& console_;
  RunView& view_;
  ZR_TABLE* deviceInfo_;
  DeviceTypeInfo deviceType_;
  RunState state_ = RunState::Idle;
  int unanswered_ = 0;
  int mismatches_ = 0;  // rows that did not verify
  bool readAheadFailed_ = false;  // replies to a window did not fit: read one at a time after
  // The files a run left on the unit or brought from it; `day` is kept for one that did not
  // cross the line (a read took it from the snapshot, a write found it held the same).
  std::vector<FetchedFile> fetched_;
  // The files of fetched_ that did not cross the line, and the oldest day of them.
  int NotMoved(std::string* oldest = nullptr) const;
  bool infoMissing_ = false;  // a write could not read the device information back
  int verifiedTables_ = 0, verifiedFiles_ = 0;  // read back after a write and found as sent
  std::vector<RowResult> results_;
  std::vector<std::string> keptFiles_;
  std::vector<std::string> lostFiles_;
  std::vector<MessageStaging::Replaced> replacedFiles_;
  std::unique_ptr<MessageStaging> staging_;
  std::unique_ptr<TwinTables> twins_;
};

}  // namespace zr
