// The main window's link and settings commands: Connect, Disconnect, Read, Write, the
// device type with conversion, and the port.
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QMessageBox>
#include <QTreeWidget>

#include "main_window.h"
#include "service_controller.h"
#include "copy_from.h"
#include "editor_parts.h"
#include <algorithm>

#include "device/unit_files.h"
#include "model/base.h"
#include "model/compare.h"
#include "model/marks.h"
#include "session/history.h"
#include "session/unit_runs.h"
#include "i18n/tr.h"

namespace zr::ui {

void MainWindow::Connect() {
  if (portName_.empty()) ChoosePort();
  if (portName_.empty()) return;
  const MainState before = state_;
  SetMainState(MainState::Busy, connected_);
  bool ok = false;
  windows_->worker.Run([&] { ok = connection_->ConnectDevice(*session_.open.base, portName_); });
  SetMainState(before, ok);
  // The clock table shows the unit's time from now on, not a default date.
  if (ok) service->ReadUnitClock(true);
  // What the unit reported about itself may be on show.
  zr_treeviewChange();
  if (ok) OfferUnitsType();
}

void MainWindow::OfferUnitsType() {
  const ZR_RECORD* field = session_.open.base->deviceInfo->FindField("ConfigID");
  bool numeric = false;
  const int unitId = field ? QString::fromStdString(field->GetValue()).toInt(&numeric) : 0;
  const DeviceTypeInfo& chosen = deviceType();
  if (!numeric || unitId == chosen.configId) return;
  const DeviceTypeInfo* unitType = FindDeviceType(unitId);
  // Tables written for the wrong type would land on the wrong objects of the unit.
  if (!unitType) {
    dialogs_.ShowError(Tr("Устройство сообщает неизвестный тип (код ") + std::to_string(unitId) + Tr("), выбран тип ") +
                       chosen.name + Tr(". Чтение и запись могут работать неверно."));
    return;
  }
  if (windows_->frm_msg_warn_query->Ask(QString::fromStdString(
          Tr("Подключено устройство типа ") + unitType->name + Tr(", а выбран тип ") + chosen.name +
          Tr(". Переключить тип устройства?"))) != mrYes) {
    return;
  }
  SwitchDeviceType(unitId);
}

void MainWindow::Disconnect() {
  const MainState before = state_;
  SetMainState(MainState::Busy, connected_);
  windows_->worker.Run([&] { connection_->DisconnectDevice(); });
  SetMainState(before, false);
}

std::vector<RunEntry> MainWindow::Ticked(const char* nothing) {
  std::vector<RunEntry> list;
  pnl_editor->Release();
  if (only_) {
    // A command of the tree's menu: the table (or every table below it), ticked or not.
    QTreeWidgetItem* node = zr_treeview->NodeOf(only_);
    if (node && node->childCount() == 0) list.push_back({only_->GetDescription(), only_});
    if (node) zr_treeview->fillMarkList(node, list, true);
  } else if (QTreeWidgetItem* root = zr_treeview->topLevelItem(0)) {
    zr_treeview->fillMarkList(root, list);
  }
  if (list.empty()) {
    QMessageBox::information(this, "ZRConfig", nothing);
    zr_treeviewChange();
  }
  return list;
}

QMenu* MainWindow::TreeMenu(ZR_TABLE& table) {
  auto* menu = new QMenu(this);
  const bool ofBase = session_.open.base && table.Root() == session_.open.base.get();
  const bool idle = state_ == MainState::Saved || state_ == MainState::Modified;
  auto mark = [this, &table](uint8_t value) {
    SetMarkDown(table, value);
    zr_treeviewChange();
  };
  menu->addAction(Tr("Отметить"), this, [mark] { mark(mkTicked); })->setEnabled(ofBase && idle);
  menu->addAction(Tr("Снять отметку"), this, [mark] { mark(mkClear); })->setEnabled(ofBase && idle);
  menu->addSeparator();
  // Each runs on this table (and every table below it) alone, ticked or not.
  const std::pair<const char*, QAction*> commands[] = {{TrLater("Прочитать из устройства"), mn_Read},
                                                       {TrLater("Записать в устройство"), mn_Write},
                                                       {TrLater("Сравнить с устройством"), mn_CompareDevice}};
  for (const auto& [caption, command] : commands) {
    QAction* item = menu->addAction(Tr(caption), this, [this, &table, command = command] {
      only_ = &table;
      command->trigger();
      only_ = nullptr;
    });
    item->setEnabled(ofBase && command->isEnabled());
  }
  menu->addSeparator();
  // The editor's own "Копировать из:" list, opened: the same question, the same step.
  QAction* copy = menu->addAction(Tr("Копировать из..."), this, [this, &table] {
    zr_treeview->SelectTable(table);
    if (auto* from = static_cast<CopyFrom*>(pnl_editor->currentWidget()->findChild<QWidget*>(kCopyFromName))) {
      from->list->setFocus();
      from->list->showPopup();
    }
  });
  const ZR_TABLE* parent = table.Parent();
  copy->setEnabled(ofBase && idle && parent &&
                   (parent->name == "TIMETABLES" || parent->name == "PROFILES" || parent->name == "MENUS" ||
                    parent->name == "MAILBOXES"));
  return menu;
}

void MainWindow::Run(RunMode mode) {
  const bool read = mode == RunMode::Read;
  std::vector<RunEntry> list = Ticked(read ? Tr("Выберите объекты для чтения в панели слева.")
                                           : Tr("Выберите объекты для записи в панели слева."));
  if (list.empty()) return;
  if (!read && !WriteDespiteErrors()) {
    zr_treeviewChange();
    return;
  }
  // The run window's check boxes choose the messages and the check.
  MakeRun(*session_.open.base, read ? session::ReadRequest(std::move(list), session_.open.messageFolder, temp_.path())
                            : session::WriteRequest(std::move(list), session_.open.messageFolder, temp_.path()));
  const bool ready = ExecuteRun();
  // A read is kept once its values reached the base; a write once it is done.
  if (!read || ready) KeepInHistory();
  if (read) {
    // The values read may have changed any table's label.
    zr_treeview->RebuildKeepingView();
  } else {
    // A table the unit now holds as the base has it is no longer "changed"; it stays
    // ticked, so that the same selection can be written or read again.
    const std::vector<RowResult>& results = run_->results();
    for (size_t i = 0; i < results.size() && i < run_->request.selection.size(); ++i) {
      ZR_TABLE* table = run_->request.selection[i].table;
      if (results[i] == RowResult::Done && table->mark == mkChanged) SetMarkDown(*table, mkTicked);
    }
    zr_treeviewChange();
  }
}

void MainWindow::KeepInHistory() {
  UnitHistory history(UnitHistory::DefaultRoot());
  try {
    KeepSnapshot(history, *run_, *session_.open.base, session_.open.messageFolder, memory_.HistoryLimit());
  } catch (const StorageError& error) {
    dialogs_.ShowError(std::string(Tr("История устройства не сохранена: ")) + error.what());
  }
  if (frm_history->isVisible()) frm_history->Refresh();
}

void MainWindow::MakeRun(ZR_BASE& base, RunRequest request) {
  run_ = std::make_unique<OperationsRun>(connection_->console(), *windows_->frm_read, base, std::move(request));
}

bool MainWindow::ExecuteRun(const QString& title, const QString& start) {
  // "проверить после записи" is remembered.
  windows_->frm_read->cb_verify->setChecked(memory_.Verify());
  const bool ready = windows_->frm_read->Execute(*run_, PortText(), title, start);
  // The files of a read that did not reach the base go with it.
  run_->DiscardFiles();
  memory_.SetVerify(windows_->frm_read->cb_verify->isChecked());
  OfferReconnect();
  return ready;
}

void MainWindow::OfferReconnect() {
  if (!connected_ || !connection_->LineLost()) return;
  // Nothing more can cross the old connection: it is closed either way.
  windows_->worker.Run([&] { connection_->ClosePort(); });
  SetMainState(state_, false);
  if (windows_->frm_msg_warn_query->Ask(QString::fromStdString(
          Format(Tr("Подключение к %1 прервано. Подключиться снова?"), {portName_}))) == mrYes) {
    Connect();
  }
}

bool MainWindow::WriteDespiteErrors() {
  frm_check->Refresh();
  const int errors = CountErrors(frm_check->findings());
  const DiskMessageFolder folder(session_.open.messageFolder, session_.folderMemory);
  const std::vector<ScenarioResult> calls = RunScenarios(*session_.open.base, session_.open.scenarios, &folder);
  const int wrongCalls = CountWrong(calls);
  if (errors == 0 && wrongCalls == 0) return true;
  const std::string count = ErrorsAndWrongCalls(errors, wrongCalls);
  const int answer = windows_->frm_check_query->Ask(QString::fromStdString(Format(Tr("В базе %1. Записать всё равно?"), {count})));
  if (answer == mrShow) {
    if (errors) frm_check->Show();
    if (wrongCalls) frm_call->Show();
  }
  return answer == mrYes;
}

void MainWindow::CompareWithDevice() {
  std::vector<RunEntry> list = Ticked(Tr("Выберите объекты для сравнения в панели слева."));
  if (list.empty()) return;
  // The unit's values go into a copy: the tables not read compare equal, and nothing
  // reaches the open base.
  std::unique_ptr<ZR_BASE> unit = CopyOfBase(*session_.open.base);
  for (RunEntry& entry : list) entry.table = unit->FindTable(entry.table->name);
  MakeRun(*unit, session::CompareRequest(list, temp_.path(), memory_.Verify()));
  ExecuteRun(Tr("Сравнение с устройством"), Tr("Сравнить"));
  zr_treeviewChange();
  const std::vector<RowResult>& results = run_->results();
  const auto notRead = std::count_if(results.begin(), results.end(), [](RowResult r) { return r != RowResult::Done; });
  const bool nothingRead = static_cast<size_t>(notRead) == results.size();
  std::vector<FileDifference> files;
  if (!nothingRead) {
    run_->ApplyValues();
    windows_->worker.Run([&] { files = CompareMessageFiles(*session_.open.base, list, run_->readValues, session_.open.messageFolder); });
  }
  run_.reset();  // its tables are the copy's
  if (nothingRead) return;  // nothing read: the run said why
  CompareWindow::Side side;
  side.title = Tr("Сравнение с устройством");
  side.column = Tr("В устройстве");
  side.names = FileNames::Skipped;
  side.files = std::move(files);
  if (notRead > 0) side.note = QString(Tr("Не прочитано таблиц: %1, они не сравнивались")).arg(notRead);
  frm_compare->Show(*session_.open.base, std::move(unit), std::move(side));
}

void MainWindow::ChooseDeviceType() {
  const Tfrm_new::Result chosen = windows_->frm_new->Choose();
  // OK with nothing selected is taken as Cancel.
  if (!chosen.ok || chosen.row < 0) return;
  SwitchDeviceType(DeviceTypes()[chosen.row].configId);
}

void MainWindow::SwitchDeviceType(int newId) {
  const DeviceTypeInfo* type = FindDeviceType(newId);
  if (!type) return;
  if (newId == deviceType().configId) return;
  if (!SameLayout(deviceType().configId, newId) && state_ != MainState::NoBase &&
      windows_->frm_msg_warn_query->Ask(
          Tr("База настроек будет преобразована. Часть информации может быть утеряна. Продолжить?")) != mrYes) {
    return;
  }
  if (session_.open.base && SameLayout(deviceType().configId, newId)) {
    // No table comes or goes: only the base's type and its ConfigID change.
    ConvertBase(*session_.open.base, *type);
    ChooseType(newId);
  } else if (session_.open.base) {
    ChangeBase([&] { ConvertBase(*session_.open.base, *type); });
  } else {
    ChooseType(newId);
  }
  memory_.SetConfigId(newId);
  // The file names the type it was made for: saving it is now due.
  SetMainState(state_ == MainState::Saved ? MainState::Modified : state_, connected_);
}

void MainWindow::ChooseLanguage(std::optional<Language> language) {
  memory_.SetInterfaceLanguage(language);
  QMessageBox::information(this, Tr("Язык интерфейса"), Tr("Язык интерфейса сменится при следующем запуске программы."));
}

void MainWindow::ChoosePort() {
  std::vector<PortInfo> system;
  for (const PortInfo& port : ports_->Ports()) {
    if (port.name != kSimulatorPort) system.push_back(port);
  }
  std::optional<std::string> chosen = windows_->frm_ComPort->Choose(system, memory_.NetworkPorts(), portName_);
  if (chosen == kNewNetworkPort) {
    const std::optional<NetworkPort> entered =
        windows_->frm_NetworkPort->Ask(memory_.FindNetworkPort(portName_).value_or(NetworkPort{"", portName_, ""}));
    if (entered) memory_.KeepNetworkPort(*entered);
    chosen = entered ? std::optional(entered->endpoint) : std::nullopt;
  }
  if (chosen) {
    portName_ = *chosen;
    // A COM port keeps its number as it always was kept.
    const QString name = QString::fromStdString(portName_);
    bool numbered = false;
    const int number = name.startsWith("COM") ? name.mid(3).toInt(&numbered) : 0;
    if (numbered) comPort_ = number;
    ports_->simulatorChosen = portName_ == kSimulatorPort;
  }
  memory_.SetPort(comPort_, portName_);
  UseEndpointOptions();
  SetMainState(state_, connected_);
}

void MainWindow::UseEndpointOptions() {
  keptPort_ = memory_.FindNetworkPort(portName_);
  ports_->SetEndpointOptions(EndpointOptions{keptPort_ ? keptPort_->caFile : std::string()});
}

}  // namespace zr::ui
