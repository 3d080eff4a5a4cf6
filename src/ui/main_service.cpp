// The main window's service commands: the unit's clock while connected; the firmware
// update, the full reset and the diagnostics log while not (each opens and closes the
// port itself, and the window counts itself disconnected afterwards).
#include <QDateTime>
#include <QMessageBox>
#include <QStatusBar>

#include <filesystem>

#include "main_window.h"
#include "model/base.h"
#include "service/clock.h"
#include "service/firmware.h"
#include "service/reset.h"
#include "i18n/tr.h"

namespace zr::ui {

void MainWindow::DateTime() { windows_->frm_clock->Execute(connection_->console(), *session_.open.base->clock); }

// With quiet set, as Connect calls it, a failed read shows no error box and a good one no status
// message; the clock table is filled either way when a time arrives.
void MainWindow::ReadUnitClock(bool quiet) {
  const MainState before = state_;
  SetMainState(MainState::Busy, connected_);
  std::optional<ClockTime> time;
  // The job fills a local variable through a reference, and the result is used on the next lines,
  // so Run has to return only after the job has ended.
  windows_->worker.Run([&] { time = ReadClock(connection_->console(), *session_.open.base->clock); });
  SetMainState(before, connected_);
  if (!time) {
    if (!quiet) dialogs_.ShowError(Tr("Часы устройства не прочитаны."));
    return;
  }
  session_.open.base->clock->ParseValues(FormatClockText(*time));
  zr_treeviewChange();
  if (!quiet) statusBar()->showMessage(Tr("Часы устройства прочитаны."), 5000);
}

// Falls through to the computer's clock in three cases: no connection, a command already running,
// or a failed read. The caller gets a moment in each of them and is not told which clock it came
// from. Seconds are dropped.
CallMoment MainWindow::CallNow() {
  // Connected, the unit's clock decides which profile is in force.
  if (connected_ && state_ != MainState::Busy) {
    const MainState before = state_;
    SetMainState(MainState::Busy, connected_);
    std::optional<ClockTime> time;
    windows_->worker.Run([&] { time = ReadClock(connection_->console(), *session_.open.base->clock); });
    SetMainState(before, connected_);
    if (time) return {time->year, time->month, time->day, time->hour, time->minute};
  }
  const QDateTime now = QDateTime::currentDateTime();
  return {now.date().year(), now.date().month(), now.date().day(), now.time().hour(), now.time().minute()};
}

// Sends what the clock table of the open base holds, unlike SetUnitClockToComputer, which sends
// the computer's time.
void MainWindow::WriteUnitClock() {
  const MainState before = state_;
  SetMainState(MainState::Busy, connected_);
  bool written = false;
  windows_->worker.Run([&] { written = WriteClock(connection_->console(), *session_.open.base->clock); });
  SetMainState(before, connected_);
  // A failed write has shown its error box.
  statusBar()->showMessage(written ? Tr("Часы устройства установлены.") : Tr("Часы устройства не установлены."), 5000);
}

void MainWindow::SetUnitClockToComputer() {
  // The time is taken once, before the job starts, so all six fields belong to the same instant;
  // time spent on the exchange is not added.
  const QDateTime now = QDateTime::currentDateTime();
  const ClockTime time{now.date().year(),   now.date().month(),  now.date().day(),
                       now.time().hour(),   now.time().minute(), now.time().second()};
  const MainState before = state_;
  SetMainState(MainState::Busy, connected_);
  bool written = false;
  windows_->worker.Run([&] { written = SetClock(connection_->console(), *session_.open.base->clock, time); });
  SetMainState(before, connected_);
  zr_treeviewChange();
  statusBar()->showMessage(written ? Tr("Часы устройства установлены.") : Tr("Часы устройства не установлены."), 5000);
}

// Shared frame of Firmware and Reset: the service window gets the dialogue to run and a callback
// that asks the link to stop. An empty powerCycle means that there is no simulator to switch.
void MainWindow::RunService(const QString& caption, const std::function<void()>& dialogue) {
  const MainState before = state_;
  // The simulated unit's power switch is offered only while it is the port.
  std::function<void()> powerCycle;
  if (ports_->simulatorChosen) powerCycle = [this] { ports_->PowerCycleSimulator(); };
  windows_->frm_service->Execute(caption, dialogue, [this] { connection_->link().RequestStop(); }, powerCycle);
  // Only the base's state comes back: a Modified base is still Modified, but the connection counts
  // as closed however the dialogue ended.
  SetMainState(before, false);
}

void MainWindow::Firmware() {
  const auto image = dialogs_.FirmwareFileName(Tr(deviceType().firmwareFilter));
  if (!image) return;
  // Refused before the user is asked to switch the unit off and on.
  const std::string problem = FirmwareImageProblem(*image);
  if (!problem.empty()) {
    QMessageBox::critical(this, Tr("Ошибка"), QString::fromStdString(problem));
    return;
  }
  // The file dialog gets this filter translated, while the name check and its question use it as
  // stored.
  const std::string& filter = deviceType().firmwareFilter;
  if (!MatchesFirmwarePattern(*image, filter) &&
      windows_->frm_msg_warn_query->Ask(QString::fromStdString(FirmwareNameQuestion(*image, filter))) != mrYes) {
    return;
  }
  const int configId = deviceType().configId;
  // The type and the image path are captured by value, so the dialogue does not depend on this
  // method's locals; the port name is read when the dialogue runs.
  RunService(Tr("Обновление прошивки"), [this, configId, image = *image] {
    UpdateFirmware(*connection_, *windows_->frm_service, configId, portName_, image);
  });
}

void MainWindow::Reset() {
  // "No" is the default button, so a stray Enter does not start the reset.
  if (QMessageBox::question(this, Tr("Предупреждение"), Tr(kResetQuestion), QMessageBox::Yes | QMessageBox::No,
                            QMessageBox::No) != QMessageBox::Yes) {
    return;
  }
  const int configId = deviceType().configId;
  RunService(Tr("Полный сброс настроек"), [this, configId] {
    ResetDevice(*connection_, *windows_->frm_service, configId, portName_);
  });
}

void MainWindow::Diagnostics() {
  const MainState before = state_;
  windows_->frm_log->Execute(*connection_, portName_, deviceType());
  // Marked disconnected even if the log window was closed without doing anything; the base keeps
  // its earlier state.
  SetMainState(before, false);
}

}  // namespace zr::ui
