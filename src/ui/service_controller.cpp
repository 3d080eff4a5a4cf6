/*
 * Four menu actions are made here and tied to the clock, firmware, reset and diagnostics commands
 * of the main window. The clock methods talk to the unit over the connection's console inside
 * WhileBusy and exchange the time with the clock table of the open base. Firmware and reset pass
 * their checks and questions first, then hand a dialogue to RunService, which runs it on the
 * service window and afterwards puts back the window's earlier state as disconnected. Diagnostics
 * does the same around the log window.
 */
#include "service_controller.h"

#include <QDateTime>
#include <QMenu>
#include <QMessageBox>
#include <QStatusBar>

#include "platform/path_text.h"
#include "command_action.h"
#include "main_window.h"
#include "model/base.h"
#include "service/clock.h"
#include "service/firmware.h"
#include "service/reset.h"
#include "i18n/tr.h"

namespace zr::ui {

ServiceController::ServiceController(MainWindow& window) : QObject(&window), window_(window) {
  dateTime = CommandAction(&window, Tr("Время и дата..."), Tr("Установка времени и даты"));
  diagnostics = CommandAction(&window, Tr("Диагностика"), Tr("Диагностика обработки звонков"));
  reset = CommandAction(&window, Tr("Сброс настроек"), "");
  firmware = CommandAction(&window, Tr("Обновление прошивки"), Tr("Обновление прошивки устройства"));
  // The actions must exist by now: the lists given to On hold the pointers as they are at this
  // moment.
  window.On({dateTime}, [this] { DateTime(); });
  window.On({firmware}, [this] { Firmware(); });
  window.On({reset}, [this] { Reset(); });
  window.On({diagnostics}, [this] { Diagnostics(); });
}

void ServiceController::AddTo(QMenu* link, QMenu* tools) {
  link->addAction(dateTime);
  tools->addActions({diagnostics, reset, firmware});
}

// The clock needs an open base and a connection, as its dialog uses both. The other three open the
// port themselves, so they need it free but no base: with open and connected true and busy false,
// only the clock is enabled.
void ServiceController::Enable(bool busy, bool open, bool connected) {
  dateTime->setEnabled(open && connected);
  for (QAction* a : {diagnostics, firmware, reset}) a->setEnabled(!busy && !connected);
}

void ServiceController::DateTime() {
  window_.windows().frm_clock->Execute(window_.connection().console(), *window_.base()->clock);
}

// A failed read returns before ParseValues, so the clock table keeps the values it had. On success
// the time goes in as text, the way the table parses its values, and the tree is refreshed to show
// it.
void ServiceController::ReadUnitClock(bool quiet) {
  std::optional<ClockTime> time;
  window_.WhileBusy([&] { time = ReadClock(window_.connection().console(), *window_.base()->clock); });
  if (!time) {
    if (!quiet) window_.dialogs().ShowError(Tr("Часы устройства не прочитаны."));
    return;
  }
  window_.base()->clock->ParseValues(FormatClockText(*time));
  window_.zr_treeviewChange();
  if (!quiet) window_.statusBar()->showMessage(Tr("Часы устройства прочитаны."), 5000);
}

// Falls back to the computer's clock when there is no connection, when the window is already busy,
// or when the read gives no time, so the caller always gets a moment. Seconds are dropped.
CallMoment ServiceController::CallNow() {
  // Connected, the unit's clock decides which profile is in force.
  if (window_.connected() && window_.state() != MainState::Busy) {
    std::optional<ClockTime> time;
    window_.WhileBusy([&] { time = ReadClock(window_.connection().console(), *window_.base()->clock); });
    if (time) return {time->year, time->month, time->day, time->hour, time->minute};
  }
  const QDateTime now = QDateTime::currentDateTime();
  return {now.date().year(), now.date().month(), now.date().day(), now.time().hour(), now.time().minute()};
}

void ServiceController::WriteUnitClock() {
  bool written = false;
  window_.WhileBusy([&] { written = WriteClock(window_.connection().console(), *window_.base()->clock); });
  // A failed write has shown its error box.
  window_.statusBar()->showMessage(written ? Tr("Часы устройства установлены.") : Tr("Часы устройства не установлены."), 5000);
}

// Unlike WriteUnitClock, which sends what the table holds, this sends the computer's time. The
// table is handed to SetClock too, so the tree is refreshed whatever the result.
void ServiceController::SetUnitClockToComputer() {
  const QDateTime now = QDateTime::currentDateTime();
  const ClockTime time{now.date().year(),   now.date().month(),  now.date().day(),
                       now.time().hour(),   now.time().minute(), now.time().second()};
  bool written = false;
  window_.WhileBusy([&] { written = SetClock(window_.connection().console(), *window_.base()->clock, time); });
  window_.zr_treeviewChange();
  window_.statusBar()->showMessage(written ? Tr("Часы устройства установлены.") : Tr("Часы устройства не установлены."), 5000);
}

void ServiceController::RunService(const QString& caption, const std::function<void()>& dialogue) {
  // Read before the panel opens, because this is the state put back once the dialogue is over.
  const MainState before = window_.state();
  ProgramPorts& ports = window_.ports();
  // The simulated unit's power switch is offered only while it is the port.
  std::function<void()> powerCycle;
  if (ports.simulatorChosen) powerCycle = [&ports] { ports.PowerCycleSimulator(); };
  // Returns only when the dialogue has ended and the panel is closed, so the state below is not
  // restored early. The stop request comes from the panel while the dialogue is still running on
  // the worker.
  window_.windows().frm_service->Execute(caption, dialogue, [this] { window_.connection().link().RequestStop(); }, powerCycle);
  window_.SetMainState(before, false);
}

void ServiceController::Firmware() {
  const std::string& filter = window_.deviceType().firmwareFilter;
  const auto image = window_.dialogs().FirmwareFileName(Tr(filter));
  if (!image) return;
  // Refused before the user is asked to switch the unit off and on.
  const std::string problem = FirmwareImageProblem(PathOf(*image));
  if (!problem.empty()) {
    QMessageBox::critical(&window_, Tr("Ошибка"), QString::fromStdString(problem));
    return;
  }
  // The question is asked only when the file's name does not fit the device type's filter; an
  // answer other than yes ends the command before the port is touched.
  if (!MatchesFirmwarePattern(PathOf(*image), filter) &&
      window_.windows().frm_msg_warn_query->Ask(QString::fromStdString(FirmwareNameQuestion(PathOf(*image), filter))) != mrYes) {
    return;
  }
  const int configId = window_.deviceType().configId;
  // The number and the file name are captured by value, so the dialogue carries its own copies to
  // the worker.
  RunService(Tr("Обновление прошивки"), [this, configId, image = *image] {
    UpdateFirmware(window_.connection(), *window_.windows().frm_service, configId, window_.portName(), PathOf(image));
  });
}

void ServiceController::Reset() {
  // "No" is the default button, so a stray Enter does not start the reset.
  if (QMessageBox::question(&window_, Tr("Предупреждение"), Tr(kResetQuestion), QMessageBox::Yes | QMessageBox::No,
                            QMessageBox::No) != QMessageBox::Yes) {
    return;
  }
  const int configId = window_.deviceType().configId;
  RunService(Tr("Полный сброс настроек"), [this, configId] {
    ResetDevice(window_.connection(), *window_.windows().frm_service, configId, window_.portName());
  });
}

void ServiceController::Diagnostics() {
  const MainState before = window_.state();
  window_.windows().frm_log->Execute(window_.connection(), window_.portName(), window_.deviceType());
  window_.SetMainState(before, false);
}

}  // namespace zr::ui
