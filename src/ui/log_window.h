// "Диагностика": the unit's call-processing records captured on the link's worker and
// shown as they arrive, filtered by line port, cleared or saved as text. The table is
// kept for the whole run of the program.
#pragma once

#include <QDialog>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

#include "service/diagnostics.h"

class QCheckBox;
class QGroupBox;
class QPushButton;
class QTableWidget;

namespace zr::ui {

class LinkWorker;

class Tfrm_log : public QDialog {
 public:
  Tfrm_log(LinkWorker& worker, QWidget* parent = nullptr);

  // Shows the window for a device type's line ports; a capture opens the port through
  // `connection` and closes it again.
  void Execute(Connection& connection, const std::string& configuredPort, const DeviceTypeInfo& type);

  QTableWidget* grd_Log;
  QPushButton *bt_LogStart, *bt_LogPause, *bt_LogClear, *bt_LogSave, *bt_LogClose;
  QGroupBox* gb_Filter;
  QCheckBox* ch_SysMsgs;
  std::vector<QCheckBox*> portBoxes;
  // The save dialog "Записать лог в файл"; tests answer it.
  std::function<std::optional<std::string>()> saveFileName;
  const LogTable& shown() const { return shown_; }

 protected:
  void reject() override;

 private:
  void SetPortCount(int count);
  void Start();
  void Close();
  void Clear();
  void Save();
  void AddRow(const LogRow& row);

  LinkWorker& worker_;
  Connection* connection_ = nullptr;
  std::string port_;
  int configId_ = 0;
  std::unique_ptr<LogTable> capture_;  // the worker's table, its filter set from here
  LogTable shown_{0};                  // what the grid shows, and what is saved
  std::atomic<bool> pause_{false}, close_{false};
  bool capturing_ = false;
};

}  // namespace zr::ui
