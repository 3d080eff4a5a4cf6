// Read and write runs: the ticked tables moved between the base and the unit, table by
// table, with a grid of statuses, per-table error questions and a summary. Reading is
// two-phase: the values reach the base only through Ready() after a complete read.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "console.h"

namespace zr {

class ZR_TABLE;

enum class RunMode { Read = 0, Write = 1 };

// The five button states of the operations window.
enum class RunState { Idle = 1, Busy = 2, ReadPartly = 3, ReadComplete = 4, WriteComplete = 5 };

// What the operations window shows.
class RunView {
 public:
  virtual ~RunView() = default;
  // One row per selection entry, with its display text; statuses start empty.
  virtual void ShowRows(const std::vector<std::string>& texts) = 0;
  virtual void SelectRow(int row) = 0;
  virtual void SetStatus(int row, const std::string& status) = 0;
  // Panels 0..2 of the status bar.
  virtual void SetPanel(int panel, const std::string& text) = 0;
  virtual void SetState(RunState state) = 0;
  // The device information was read again (the main window's device panel).
  virtual void DeviceInfoChanged() = 0;
};

struct RunEntry {
  std::string text;  // the table's display text when it was ticked
  ZR_TABLE* table;
};

class OperationsRun {
 public:
  OperationsRun(Console& console, RunView& view) : console_(console), view_(view) {}

  RunMode mode = RunMode::Read;
  std::vector<RunEntry> selection;
  std::vector<std::string> readValues;
  bool loadMessages = true;  // "загружать файлы сообщений"
  std::filesystem::path messageFolder;
  std::filesystem::path tempFolder;
  ZR_TABLE* deviceInfo = nullptr;

  // Fills the grid and the status bar (`port`: "USB" or "COM3", ...), state 1.
  void Show(const std::string& port);
  // "Старт чтения" / "Старт записи".
  void Start();
  // "Готово": in read mode applies every value read, change-tracked.
  void Ready();
  // "Стоп", from any thread.
  void Stop() { console_.link().RequestStop(); }

  int ReadRun();
  int WriteRun();
  RunState state() const { return state_; }

 private:
  void Enter(RunState state);
  void Begin(size_t i);
  // Repeats an object operation while the user chose "Повторить".
  template <typename Operation>
  static int Repeat(Operation operation);

  Console& console_;
  RunView& view_;
  RunState state_ = RunState::Idle;
};

}  // namespace zr
