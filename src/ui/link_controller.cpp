#include "link_controller.h"

#include <QMenu>
#include <QMessageBox>
#include <QToolBar>
#include <QTreeWidget>

#include <algorithm>

#include "command_action.h"
#include "icons.h"
#include "main_window.h"
#include "service_controller.h"
#include "device/unit_files.h"
#include "model/base.h"
#include "model/compare.h"
#include "model/consistency.h"
#include "model/marks.h"
#include "session/history.h"
#include "session/unit_runs.h"
#include "storage/message_staging.h"
#include "i18n/tr.h"

namespace zr::ui {

LinkController::LinkController(MainWindow& window, const StartOptions& options) : QObject(&window), window_(window) {
  connectUnit = CommandAction(&window, Tr("Подключиться"), Tr("Подключиться к устройству"));
  disconnectUnit = CommandAction(&window, Tr("Отключиться"), Tr("Отключиться от устройства"));
  read = CommandAction(&window, Tr("Чтение..."), Tr("Чтение настроек из устройства"));
  write = CommandAction(&window, Tr("Запись..."), Tr("Запись настроек в устройство"));
  compareDevice = CommandAction(&window, Tr("Сравнить с устройством..."),
                                Tr("Прочитать отмеченные таблицы и показать, чем база отличается от устройства"));
  deviceType = CommandAction(&window, Tr("Тип устройства..."), Tr("Выбрать тип устройства"));
  port = CommandAction(&window, Tr("COM порт..."), Tr("Выбрать COM порт"));
  // One action a command, in the menu and on the tool bar (which shows its caption without
  // the accelerator and the dots). Connecting has a button of its own: one press connects
  // or disconnects, and it stays pressed while connected.
  connectButton = CommandAction(&window, Tr("Подключиться"), Tr("Подключиться к устройству"));
  connectButton->setCheckable(true);
  connectButton->setIcon(ToolIcon(Glyph::Connect));
  read->setIcon(ToolIcon(Glyph::Read));
  write->setIcon(ToolIcon(Glyph::Write));
  connectUnit->setShortcut(QKeySequence("F5"));
  disconnectUnit->setShortcut(QKeySequence("Shift+F5"));
  read->setShortcut(QKeySequence("Ctrl+R"));
  write->setShortcut(QKeySequence("Ctrl+W"));
  window.On({connectUnit}, [this] { Connect(); });
  window.On({disconnectUnit}, [this] { Disconnect(); });
  window.On({connectButton}, [this] { window_.connected() ? Disconnect() : Connect(); });
  window.On({read}, [this] { Run(RunMode::Read); });
  window.On({write}, [this] { Run(RunMode::Write); });
  window.On({compareDevice}, [this] { CompareWithDevice(); });
  window.On({deviceType}, [this] { ChooseDeviceType(); });
  window.On({port}, [this] { ChoosePort(); });

  // A device path where there are no COM numbers.
  ProgramPorts& ports = window.ports();
  comPort_ = memory_.ComPort();
  portName_ = memory_.PortName();
  if (options.simulator) portName_ = kSimulatorPort;
  // Never chosen: the first port the system has, else none (the port dialog then asks).
  for (const PortInfo& system : portName_.empty() ? ports.Ports() : std::vector<PortInfo>{}) {
    if (system.name == kSimulatorPort) continue;
    portName_ = system.name;
    break;
  }
  ports.simulatorChosen = portName_ == kSimulatorPort;
  UseEndpointOptions();

  ProgramWindows& windows = window.windows();
  connection_ = std::make_unique<Connection>(ports, ports, windows.prompter);
  windows.frm_read->onDeviceInfo = [this] { window_.UpdateDevicePanel(); };
  windows.frm_read->onEnded = [this] { OfferReconnect(); };
  // The files a read replaced come back with its values when it is undone.
  windows.frm_read->onReady = [this] {
    const std::vector<MessageStaging::Replaced> replaced = run_->replacedFiles();
    if (replaced.empty()) return;
    window_.undoHistory().Also([this, replaced](bool) {
      try {
        SwapReplaced(replaced);
      } catch (const StorageError& error) {
        window_.dialogs().ShowError(error.what());
      }
    });
  };
}

LinkController::~LinkController() = default;

void LinkController::Close() {
  // The port belongs to the worker's thread: it is closed there before the thread ends.
  window_.windows().worker.Post([connection = connection_.get()] { connection->ClosePort(); });
  run_.reset();
}

void LinkController::AddTo(QMenu* link, QMenu* settings) {
  link->addActions({connectUnit, disconnectUnit});
  link->addSeparator();
  link->addActions({read, write, compareDevice});
  settings->addActions({deviceType, port});
}

void LinkController::AddToBar(QToolBar* bar) { bar->addActions({connectButton, read, write}); }

void LinkController::Enable(bool busy, bool open, bool connected, bool usb) {
  connectButton->setEnabled(!busy);
  connectButton->setChecked(connected);
  connectButton->setStatusTip(connected ? disconnectUnit->statusTip() : connectUnit->statusTip());
  connectButton->setToolTip(connectButton->statusTip());
  for (QAction* a : {read, write, compareDevice}) a->setEnabled(open && connected);
  connectUnit->setEnabled(!busy && !connected);
  disconnectUnit->setEnabled(!busy && connected);
  port->setEnabled(!busy && !(usb || connected));
  deviceType->setEnabled(!busy && !connected);
}

std::string LinkController::PortText() const {
  if (IsUsbType(window_.deviceType().configId)) return "USB";
  if (portName_ == kSimulatorPort) return Tr(kSimulatorPort);
  if (!IsEndpointName(portName_)) return portName_;
  // A serial server: its name if it has one, and while connected how far away it is.
  std::string text = keptPort_ && !keptPort_->name.empty() ? keptPort_->name + " (" + portName_ + ")" : portName_;
  if (window_.connected()) text += Format(Tr(", отклик %1 мс"), {std::to_string(connection_->link().RoundTrip().count())});
  return text;
}

void LinkController::Connect() {
  if (portName_.empty()) ChoosePort();
  if (portName_.empty()) return;
  const MainState before = window_.state();
  window_.SetMainState(MainState::Busy, window_.connected());
  bool ok = false;
  window_.windows().worker.Run([&] { ok = connection_->ConnectDevice(*window_.base(), portName_); });
  window_.SetMainState(before, ok);
  // The clock table shows the unit's time from now on, not a default date.
  if (ok) window_.service->ReadUnitClock(true);
  // What the unit reported about itself may be on show.
  window_.zr_treeviewChange();
  if (ok) OfferUnitsType();
}

void LinkController::OfferUnitsType() {
  const ZR_RECORD* field = window_.base()->deviceInfo->FindField("ConfigID");
  bool numeric = false;
  const int unitId = field ? QString::fromStdString(field->GetValue()).toInt(&numeric) : 0;
  const DeviceTypeInfo& chosen = window_.deviceType();
  if (!numeric || unitId == chosen.configId) return;
  const DeviceTypeInfo* unitType = FindDeviceType(unitId);
  // Tables written for the wrong type would land on the wrong objects of the unit.
  if (!unitType) {
    window_.dialogs().ShowError(Tr("Устройство сообщает неизвестный тип (код ") + std::to_string(unitId) + Tr("), выбран тип ") +
                                chosen.name + Tr(". Чтение и запись могут работать неверно."));
    return;
  }
  if (window_.windows().frm_msg_warn_query->Ask(QString::fromStdString(
          Tr("Подключено устройство типа ") + unitType->name + Tr(", а выбран тип ") + chosen.name +
          Tr(". Переключить тип устройства?"))) != mrYes) {
    return;
  }
  window_.SwitchDeviceType(unitId);
}

void LinkController::Disconnect() {
  const MainState before = window_.state();
  window_.SetMainState(MainState::Busy, window_.connected());
  window_.windows().worker.Run([&] { connection_->DisconnectDevice(); });
  window_.SetMainState(before, false);
}

std::vector<RunEntry> LinkController::Ticked(const char* nothing) {
  std::vector<RunEntry> list;
  window_.pnl_editor->Release();
  BaseTree& tree = *window_.zr_treeview;
  if (only_) {
    // A command of the tree's menu: the table (or every table below it), ticked or not.
    QTreeWidgetItem* node = tree.NodeOf(only_);
    if (node && node->childCount() == 0) list.push_back({only_->GetDescription(), only_});
    if (node) tree.fillMarkList(node, list, true);
  } else if (QTreeWidgetItem* root = tree.topLevelItem(0)) {
    tree.fillMarkList(root, list);
  }
  if (list.empty()) {
    QMessageBox::information(&window_, "ZRConfig", nothing);
    window_.zr_treeviewChange();
  }
  return list;
}

void LinkController::RunAlone(ZR_TABLE& table, QAction* command) {
  only_ = &table;
  command->trigger();
  only_ = nullptr;
}

void LinkController::Run(RunMode mode) {
  const bool reading = mode == RunMode::Read;
  std::vector<RunEntry> list = Ticked(reading ? Tr("Выберите объекты для чтения в панели слева.")
                                              : Tr("Выберите объекты для записи в панели слева."));
  if (list.empty()) return;
  if (!reading && !WriteDespiteErrors()) {
    window_.zr_treeviewChange();
    return;
  }
  session::OpenSession& session = window_.session();
  const std::filesystem::path& temp = window_.temp().path();
  // The run window's check boxes choose the messages and the check.
  MakeRun(*session.open.base, reading ? session::ReadRequest(std::move(list), session.open.messageFolder, temp)
                                      : session::WriteRequest(std::move(list), session.open.messageFolder, temp, {},
                                                              HeldFiles(UnitHistory(UnitHistory::DefaultRoot()),
                                                                        HistorySerial(*session.open.base))));
  const bool ready = ExecuteRun();
  // A read is kept once its values reached the base; a write once it is done.
  if (!reading || ready) KeepInHistory();
  if (reading) {
    // The values read may have changed any table's label.
    window_.zr_treeview->RebuildKeepingView();
  } else {
    // A table the unit now holds as the base has it is no longer "changed"; it stays
    // ticked, so that the same selection can be written or read again.
    const std::vector<RowResult>& results = run_->results();
    for (size_t i = 0; i < results.size() && i < run_->request.selection.size(); ++i) {
      ZR_TABLE* table = run_->request.selection[i].table;
      if (results[i] == RowResult::Done && table->mark == mkChanged) SetMarkDown(*table, mkTicked);
    }
    window_.zr_treeviewChange();
  }
}

void LinkController::KeepInHistory() {
  UnitHistory history(UnitHistory::DefaultRoot());
  const session::OpenSession& session = window_.session();
  try {
    KeepSnapshot(history, *run_, *session.open.base, session.open.messageFolder, memory_.HistoryLimit());
  } catch (const StorageError& error) {
    window_.dialogs().ShowError(std::string(Tr("История устройства не сохранена: ")) + error.what());
  }
  if (window_.frm_history->isVisible()) window_.frm_history->Refresh();
}

void LinkController::MakeRun(ZR_BASE& base, RunRequest request) {
  run_ = std::make_unique<OperationsRun>(connection_->console(), *window_.windows().frm_read, base, std::move(request));
}

bool LinkController::ExecuteRun(const QString& title, const QString& start) {
  Tfrm_read& runWindow = *window_.windows().frm_read;
  // "проверить после записи" is remembered.
  runWindow.cb_verify->setChecked(memory_.Verify());
  const bool ready = runWindow.Execute(*run_, PortText(), title, start);
  // The files of a read that did not reach the base go with it.
  run_->DiscardFiles();
  memory_.SetVerify(runWindow.cb_verify->isChecked());
  OfferReconnect();
  return ready;
}

void LinkController::OfferReconnect() {
  if (!window_.connected() || !connection_->LineLost()) return;
  // Nothing more can cross the old connection: it is closed either way.
  window_.windows().worker.Run([&] { connection_->ClosePort(); });
  window_.SetMainState(window_.state(), false);
  if (window_.windows().frm_msg_warn_query->Ask(QString::fromStdString(
          Format(Tr("Подключение к %1 прервано. Подключиться снова?"), {portName_}))) == mrYes) {
    Connect();
  }
}

bool LinkController::WriteDespiteErrors() {
  CheckWindow& check = *window_.frm_check;
  check.Refresh();
  const int errors = CountErrors(check.findings());
  session::OpenSession& session = window_.session();
  const DiskMessageFolder folder(session.open.messageFolder, session.folderMemory);
  const std::vector<ScenarioResult> calls = RunScenarios(*session.open.base, session.open.scenarios, &folder);
  const int wrongCalls = CountWrong(calls);
  if (errors == 0 && wrongCalls == 0) return true;
  const std::string count = ErrorsAndWrongCalls(errors, wrongCalls);
  const int answer =
      window_.windows().frm_check_query->Ask(QString::fromStdString(Format(Tr("В базе %1. Записать всё равно?"), {count})));
  if (answer == mrShow) {
    if (errors) check.Show();
    if (wrongCalls) window_.frm_call->Show();
  }
  return answer == mrYes;
}

void LinkController::CompareWithDevice() {
  std::vector<RunEntry> list = Ticked(Tr("Выберите объекты для сравнения в панели слева."));
  if (list.empty()) return;
  session::OpenSession& session = window_.session();
  // The unit's values go into a copy: the tables not read compare equal, and nothing
  // reaches the open base.
  std::unique_ptr<ZR_BASE> unit = CopyOfBase(*session.open.base);
  for (RunEntry& entry : list) entry.table = unit->FindTable(entry.table->name);
  MakeRun(*unit, session::CompareRequest(list, window_.temp().path(), memory_.Verify()));
  ExecuteRun(Tr("Сравнение с устройством"), Tr("Сравнить"));
  window_.zr_treeviewChange();
  const std::vector<RowResult>& results = run_->results();
  const auto notRead = std::count_if(results.begin(), results.end(), [](RowResult r) { return r != RowResult::Done; });
  const bool nothingRead = static_cast<size_t>(notRead) == results.size();
  std::vector<FileDifference> files;
  if (!nothingRead) {
    run_->ApplyValues();
    window_.windows().worker.Run(
        [&] { files = CompareMessageFiles(*session.open.base, list, run_->readValues, session.open.messageFolder); });
  }
  run_.reset();  // its tables are the copy's
  if (nothingRead) return;  // nothing read: the run said why
  CompareWindow::Side side;
  side.title = Tr("Сравнение с устройством");
  side.column = Tr("В устройстве");
  side.names = FileNames::Skipped;
  side.files = std::move(files);
  if (notRead > 0) side.note = QString(Tr("Не прочитано таблиц: %1, они не сравнивались")).arg(notRead);
  window_.frm_compare->Show(*session.open.base, std::move(unit), std::move(side));
}

void LinkController::ChooseDeviceType() {
  const Tfrm_new::Result chosen = window_.windows().frm_new->Choose();
  // OK with nothing selected is taken as Cancel.
  if (!chosen.ok || chosen.row < 0) return;
  window_.SwitchDeviceType(DeviceTypes()[chosen.row].configId);
}

void LinkController::ChoosePort() {
  ProgramPorts& ports = window_.ports();
  ProgramWindows& windows = window_.windows();
  std::vector<PortInfo> system;
  for (const PortInfo& found : ports.Ports()) {
    if (found.name != kSimulatorPort) system.push_back(found);
  }
  std::optional<std::string> chosen = windows.frm_ComPort->Choose(system, memory_.NetworkPorts(), portName_);
  if (chosen == kNewNetworkPort) {
    const std::optional<NetworkPort> entered =
        windows.frm_NetworkPort->Ask(memory_.FindNetworkPort(portName_).value_or(NetworkPort{"", portName_, ""}));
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
    ports.simulatorChosen = portName_ == kSimulatorPort;
  }
  memory_.SetPort(comPort_, portName_);
  UseEndpointOptions();
  window_.SetMainState(window_.state(), window_.connected());
}

void LinkController::UseEndpointOptions() {
  keptPort_ = memory_.FindNetworkPort(portName_);
  window_.ports().SetEndpointOptions(EndpointOptions{keptPort_ ? keptPort_->caFile : std::string()});
}

}  // namespace zr::ui
