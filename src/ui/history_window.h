// "История устройства": the snapshots that reads and writes left of each unit, newest
// first, with "Открыть" (as an untitled base), "Сравнить" (with the open base) and
// "Удалить".
#pragma once

#include <QDialog>

#include <functional>
#include <vector>

#include "storage/unit_history.h"

class QComboBox;
class QPushButton;
class QTableWidget;

namespace zr::ui {

class HistoryWindow : public QDialog {
 public:
  explicit HistoryWindow(QWidget* parent);
  // Lists the units and shows the snapshots of `serial` (the first unit when it has
  // none).
  void Show(const std::string& serial);
  void Refresh();

  std::function<void(const Snapshot&)> open, compare;
  // Asks the user; true to go on.
  std::function<bool(const QString&)> confirm;
  // Whether a base is open to compare with.
  std::function<bool()> canCompare;

  QComboBox* cb_unit;
  QTableWidget* grd;
  QPushButton *bt_open, *bt_compare, *bt_delete;

 private:
  const Snapshot* Chosen() const;
  void Enable();

  UnitHistory history_;
  std::vector<Snapshot> snapshots_;
};

}  // namespace zr::ui
