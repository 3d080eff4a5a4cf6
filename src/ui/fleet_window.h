// "Устройства": the units of an inventory as a table (last contact, last backup, drift,
// firmware, free room, clock), and backup, compare and write on the chosen rows, each unit
// on its own line and worker with its own progress bar; a unit's history and what differs
// from its base one click away.
#pragma once

#include <QDialog>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

#include "fleet/fleet_state.h"
#include "fleet/inventory.h"

class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QThread;

namespace zr::ui {

class FleetWindow : public QDialog {
 public:
  struct Hooks {
    std::function<void(const std::string& serial)> history;  // the unit's history window
    std::function<bool(const QString&)> confirm;             // a question; true to go on
    std::function<void(const std::string&)> error;
    std::function<QString()> chooseInventory;                // a file, or empty
    std::function<QString()> lastInventory;                  // the one shown last, or empty
    std::function<void(const QString&)> keepInventory;       // to show next time
  };
  enum class Action { Backup, Diff, Write };

  FleetWindow(QWidget* parent, Hooks hooks);
  ~FleetWindow() override;
  // Shows the window with the inventory last used.
  void Show();
  // False (the user told why) when the file cannot be taken; the table keeps what it had.
  bool Load(const QString& file);
  // On the chosen rows; false when nothing was started.
  bool Start(Action action);
  void Stop();
  bool running() const { return runner_ != nullptr; }

  QLabel* lb_file;
  QPushButton* bt_open;
  QTableWidget* grd;
  QSpinBox* ed_jobs;
  QPushButton *bt_backup, *bt_diff, *bt_write, *bt_stop, *bt_history;
  QListWidget* lst_differences;
  QLabel* lb_summary;

 private:
  void Fill();
  void Enable();
  void ShowDifferences();
  std::vector<FleetUnit> Chosen() const;
  void Ended(const UnitOutcome& outcome);
  void Progress(const std::string& unit, int percent);
  void Finished();
  int RowOf(const std::string& unit) const;

  Hooks hooks_;
  std::optional<Inventory> inventory_;
  std::optional<FleetState> state_;
  std::string command_;
  std::unique_ptr<QThread> runner_;
  std::atomic<bool> stop_{false};
  int chosen_ = 0, done_ = 0, failed_ = 0;
};

}  // namespace zr::ui
