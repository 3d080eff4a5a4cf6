// The operations window: reads or writes the ticked tables with a grid of statuses, the
// status bar, and the buttons of the run's five states. The run works on the link's
// worker; what it shows is gathered and shown at the window's next turn, however fast the
// run goes, so the window stays responsive, always shows where the run is, and "Стоп"
// takes effect at the row on show.
#pragma once

#include <QDialog>

#include <functional>
#include <map>
#include <mutex>

#include "device/run.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace zr::ui {

class LinkWorker;

class Tfrm_read : public QDialog, public RunView {
 public:
  Tfrm_read(LinkWorker& worker, QWidget* parent = nullptr);

  // Shows the window modally for one run (its mode and selection set); returns when it
  // was closed ("Готово" has applied what was read by then). `title` replaces the
  // mode's own. A read without a message folder offers no message files.
  // True when it was closed with "Готово".
  // `start`: the caption of the read's start button when the read serves another command
  // (a compare), "Старт чтения" otherwise.
  bool Execute(OperationsRun& run, const std::string& port, const QString& title = {}, const QString& start = {});

  // RunView, from any thread.
  void ShowRows(const std::vector<std::string>& texts) override;
  void SelectRow(int row) override;
  void SetStatus(int row, const std::string& status) override;
  void SetPanel(RunPanel panel, const std::string& text) override;
  void SetState(RunState state) override;
  void DeviceInfoChanged() override;
  void SetProgress(int row, int percent) override;

  RunState state() const { return state_; }
  // The device information was read again (the main window's device panel).
  std::function<void()> onDeviceInfo;
  // After "Готово" applied a read, before the window closes.
  std::function<void()> onReady;
  // When a run has ended, the window still open (a lost connection is offered back here).
  std::function<void()> onEnded;

  QTableWidget* grd;
  QLabel* panels[3];
  QPushButton *bt_Read, *bt_Write, *bt_Stop, *bt_Close, *bt_Ready;
  QCheckBox* cb_isLoadMsg;
  QCheckBox* cb_verify;
  QCheckBox* cb_allFiles;  // a write sends even the files the unit holds the same

 protected:
  void reject() override;

 private:
  void Start();
  void Apply(RunState state);

  // What the run changed since the window last showed it: the latest of each.
  struct Shown {
    std::map<int, std::string> statuses;
    std::map<RunPanel, std::string> panels;
    int selected = -1;
    bool posted = false;  // a Flush is on its way to the GUI thread
  };
  // Notes a change (any thread) and has it shown at the GUI's next turn.
  void Note(const std::function<void(Shown&)>& change);
  // Shows what was noted (GUI thread).
  void Flush();
  std::mutex shownLock_;
  Shown shown_;

  LinkWorker& worker_;
  OperationsRun* run_ = nullptr;
  RunState state_ = RunState::Idle;
};

}  // namespace zr::ui
