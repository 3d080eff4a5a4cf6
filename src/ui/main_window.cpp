/*
 * Builds the main window, opens or creates the base it starts with, and takes it all down in a
 * safe order. A new base or a change to its tables passes through session_, whose holders
 * (history, tree, editor) let go of the old tables, and then ShowChangedBase rebuilds the tree
 * from the result. Selecting in the tree leads to zr_treeviewChange, which hands the table to the
 * editor area. SetMainState turns the state and the connected flag into enabled commands, visible
 * panels, cursor and title. It touches actions and widgets alike, so commands and layout must both
 * exist before its first call.
 */
#include "main_window.h"
#include "platform/path_text.h"
#include "file_controller.h"
#include "link_controller.h"
#include "list_controller.h"
#include "service_controller.h"

#include "accessible_names.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "copy_from.h"
#include "ed_unit.h"
#include "editor_parts.h"
#include "icons.h"
#include "session/history.h"
#include "import/sound_import.h"
#include "model/base.h"
#include "model/marks.h"
#include "device/unit_files.h"
#include "model/consistency.h"
#include "model/flow_dot.h"
#include "storage/message_folder.h"
#include "i18n/tr.h"

namespace zr::ui {

namespace {

// This constant is set before a language is known, so the text is only marked here and goes
// through Tr when a dialog opens.
constexpr const char* kFilter = TrLater("Файл конфигурации ZR (*.zrc)");

QString Q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

// A dialog object is used because Qt's static save helper takes no default suffix: with it, typing
// "north" yields "north.zrc".
std::optional<std::string> QtMainDialogs::SaveFileName(const std::string& preset) {
  QFileDialog dialog(parent_, Tr("Сохранить конфигурацию"), Q(preset), Tr(kFilter));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix("zrc");
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  // Reached only after a name was accepted, so a cancelled dialog leaves the remembered folder as
  // it was.
  memory_.SetLastFolderOf(dialog.selectedFiles().front());
  return dialog.selectedFiles().front().toStdString();
}

std::optional<std::string> QtMainDialogs::OpenFileName() {
  const QString file = QFileDialog::getOpenFileName(parent_, Tr("Открыть конфигурацию"), memory_.LastFolder(), Tr(kFilter));
  // Qt reports a cancelled dialog as an empty name; nullopt keeps callers from taking that for a
  // path.
  if (file.isEmpty()) return std::nullopt;
  memory_.SetLastFolderOf(file);
  return file.toStdString();
}

std::optional<std::string> QtMainDialogs::FirmwareFileName(const std::string& filter) {
  // "Caption|pattern" as the device type gives it, in the file dialog's own form.
  const QStringList parts = Q(filter).split('|');
  // "Файл прошивки ZR44xx|zr44e*.bin" becomes "Файл прошивки ZR44xx (zr44e*.bin)", followed by the
  // entry for all files. A filter that does not split into exactly two parts is used as it stands.
  const QString qtFilter =
      (parts.size() == 2 ? parts[0] + " (" + parts[1] + ")" : Q(filter)) + Tr(";;Все файлы (*)");
  const QString file = QFileDialog::getOpenFileName(parent_, Tr("Открыть файл прошивки"), memory_.LastFolder(), qtFilter);
  if (file.isEmpty()) return std::nullopt;
  memory_.SetLastFolderOf(file);
  return file.toStdString();
}

std::optional<std::string> QtMainDialogs::SoundFileName(const std::string&) {
  // Recordings come from the user's own folders, not from the base's message folder.
  const QString file =
      QFileDialog::getOpenFileName(parent_, Tr("Открыть"), memory_.LastFolder(ProgramSettings::kSoundFolder),
                                   Tr("Звуковые файлы (") + Q(ImportPatterns()) + Tr(");;Файлы сообщений (*.wav)"));
  if (file.isEmpty()) return std::nullopt;
  // Stored under the same key the dialog started from, so that taking recordings from one folder
  // does not move the dialogs for configurations.
  memory_.SetLastFolderOf(file, ProgramSettings::kSoundFolder);
  return file.toStdString();
}

// The shared path of the picture, report and list saves. The folder accepted here is also where
// the open dialogs for bases and lists start next.
std::optional<std::string> QtMainDialogs::SaveName(const QString& title, const QString& filter, const QString& suffix,
                                                   const QString& preset) {
  QFileDialog dialog(parent_, title, preset.isEmpty() ? memory_.LastFolder() : preset, filter);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(suffix);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  memory_.SetLastFolderOf(dialog.selectedFiles().front());
  return dialog.selectedFiles().front().toStdString();
}

std::optional<std::string> QtMainDialogs::FlowFileName() {
  return SaveName(Tr("Сохранить схему"), "SVG (*.svg);;PNG (*.png);;PDF (*.pdf)", "svg");
}

std::optional<std::string> QtMainDialogs::ReportFileName(const std::string& preset) {
  return SaveName(Tr("Отчёт"), "PDF (*.pdf);;HTML (*.html)", "pdf", Q(preset));
}

std::optional<std::string> QtMainDialogs::ListFileName(bool save, const std::string& preset) {
  if (save) return SaveName(Tr("Список"), Tr("Списки CSV (*.csv)"), "csv", Q(preset));
  const QString file =
      QFileDialog::getOpenFileName(parent_, Tr("Список"), memory_.LastFolder(), Tr("Списки CSV (*.csv *.txt);;Все файлы (*)"));
  if (file.isEmpty()) return std::nullopt;
  memory_.SetLastFolderOf(file);
  // The open branch returns the platform's own separators: on Windows "C:/lists/a.csv" comes back
  // with backslashes. The save branch returns Qt's forward slashes.
  return QDir::toNativeSeparators(file).toStdString();
}

std::optional<std::string> QtMainDialogs::InventoryFileName() {
  const QString file = QFileDialog::getOpenFileName(parent_, Tr("Перечень устройств"), memory_.LastFolder(),
                                                    Tr("Перечни устройств (*.ini);;Все файлы (*)"));
  if (file.isEmpty()) return std::nullopt;
  memory_.SetLastFolderOf(file);
  return file.toStdString();
}

void QtMainDialogs::ShowError(const std::string& text) { QMessageBox::critical(parent_, Tr("Ошибка"), Q(text)); }

MainWindow::MainWindow(MainDialogs& dialogs, const StartOptions& options)
    : history_(new UndoHistory(this)), dialogs_(dialogs) {
  InstallAccessibleNames();
  setWindowTitle("ZRConfig");
  setWindowIcon(ProgramIcon());
  ports_ = std::make_unique<ProgramPorts>(temp_.path() / "simulator", options.simulatorFaults);
  windows_ = std::make_unique<ProgramWindows>(this);
  // Undo steps refer to fields of the open base, so the history must forget them before those
  // tables go. The tree and the editor add themselves in the same way while the layout is built.
  session_.holders.Add([this] { history_->Forget(); });
  CreateCommands(options);
  CreateLayout();

  // No type has been chosen yet, but deviceType() already has an answer: chosen_ starts at the
  // default type.
  SetMainState(MainState::NoBase, false);
  // reportsHere_ covers the window's own thread; refusals raised on the worker need this
  // forwarding to reach Report.
  windows_->worker.ForwardReportsTo(this);

  // The type kept in the settings wins. The user is asked only when there is none, and the answer
  // is kept, so the next start does not ask.
  int configId;
  if (const auto kept = memory_.ConfigId()) {
    configId = *kept;
  } else {
    // Whichever way the choice is closed, its selected row is taken, the first one
    // when none is.
    const int row = windows_->frm_new->Choose().row;
    configId = DeviceTypes()[std::max(row, 0)].configId;
    memory_.SetConfigId(configId);
  }
  // Must precede the building of an untitled base, which takes deviceType(). If a file is loaded
  // instead, ShowChangedBase replaces this choice with the file's type.
  ChooseType(configId);

  LoadedBase start;
  // A relative name is resolved against the working directory now, so the stored name does not
  // depend on it later. If no base results, the untitled one below takes its place and the load's
  // report is still shown.
  if (!options.baseFile.empty()) start = LoadBase(std::filesystem::absolute(PathOf(options.baseFile)));
  const bool untitled = !start.open.base;
  if (untitled) {
    // An untitled base gets a real path and an existing message folder inside the temporary
    // folder, so code that needs either works before the first save.
    const auto file = temp_.path() / "noname.zrc";
    start.open.fileName = file;
    start.open.messageFolder = MessageFolderFor(file);
    std::filesystem::create_directories(start.open.messageFolder);
    start.open.base = BuildBase(TextOf(file), deviceType());
  } else {
    memory_.AddRecentFile(Q(TextOf(start.open.fileName)));
  }
  ReplaceBase(std::move(start.open), start.report, untitled);
  // Entries in resetValues mean that loading altered something, so the base starts as Modified
  // although the user has touched nothing.
  SetMainState(session_.open.resetValues.empty() ? MainState::Saved : MainState::Modified, connected_);
}

// The members, the base among them, are destroyed after this body, and the child widgets after the
// members. Whatever ties a widget to the base is therefore cut here, while both still exist.
MainWindow::~MainWindow() {
  // The history goes with the window's children, after the base: it must not call back.
  history_->stack->disconnect(this);
  pnl_editor->Release();
  // The base dies with session_, later than this body; without a listener it has nobody to call
  // while it goes.
  if (session_.open.base) session_.open.base->listener = nullptr;
  windows_->worker.ForwardReportsTo(nullptr);
  link->Close();
  // windows_ owns the worker and the dialogs, so it stays until reports are no longer forwarded
  // and the link is closed.
  windows_.reset();
  // Its connection goes before the ports it opened.
  delete link;
}


void MainWindow::CreateLayout() {
  auto* backdrop = new QWidget(this);
  // The picture and the working panel share one grid cell. The panel lies on top, so hiding it in
  // SetMainState is all it takes to reveal the picture.
  auto* stack = new QGridLayout(backdrop);
  stack->setContentsMargins(0, 0, 0, 0);
  // What the user sees while no base is shown.
  auto* picture = new QLabel(backdrop);
  picture->setPixmap(ProgramIcon().pixmap(128, 128));
  picture->setAlignment(Qt::AlignCenter);
  stack->addWidget(picture, 0, 0);

  pnl_meedle = new QWidget(backdrop);
  // Without a filled background the picture underneath would show through the panel.
  pnl_meedle->setAutoFillBackground(true);
  stack->addWidget(pnl_meedle, 0, 0);
  splitter = new QSplitter(pnl_meedle);
  splitter->setHandleWidth(3);
  splitter->setChildrenCollapsible(false);
  QWidget* treePanel = CreateTreePanel(splitter);
  CreateEditorArea(splitter);
  // The order fixes the indexes: the tree is 0 and the editor 1, as the stretch factor and the
  // sizes below assume. With stretch on 1 alone, extra width goes to the editor.
  splitter->addWidget(treePanel);
  splitter->addWidget(pnl_editor);
  splitter->setStretchFactor(1, 1);
  // Wide enough for the tree's labels whole at the usual font.
  const int treeWidth = std::max(218, fontMetrics().horizontalAdvance(Tr("группы разрешенных номеров")) + 80);
  splitter->setSizes({treeWidth, 579});
  auto* middle = new QHBoxLayout(pnl_meedle);
  middle->setContentsMargins(0, 0, 0, 0);
  middle->addWidget(splitter);
  setCentralWidget(backdrop);
  // The width is tree, divider and editor: with the narrowest tree, 218 + 3 + 579 = 800, which the
  // minimum size set next raises to 808.
  resize(treeWidth + 3 + 579, 562 + 28 + menuBar()->sizeHint().height() + 22);
  setMinimumSize(808, 608);
  // Restored after the default sizes so that the kept ones win. On a first start both values are
  // empty, Qt refuses them and the defaults stay.
  restoreGeometry(memory_.Geometry());
  splitter->restoreState(memory_.Divider());

  // The bar's own message area, left of the two panels, shows the hint under the mouse.
  portPanel = new QLabel(this);
  typePanel = new QLabel(this);
  portPanel->setMinimumWidth(50);
  typePanel->setMinimumWidth(100);
  statusBar()->addPermanentWidget(portPanel);
  statusBar()->addPermanentWidget(typePanel);
}

QWidget* MainWindow::CreateTreePanel(QWidget* parent) {
  auto* treePanel = new QWidget(parent);
  treePanel->setMinimumWidth(218);
  zr_treeview = new BaseTree(treePanel);
  // Building from null is how the tree lets go of the base's tables before they change.
  session_.holders.Add([this] { zr_treeview->Build(nullptr); });
  zr_treeview->refreshed = [this](ZR_TABLE& table) { TableRefreshed(table); };
  // The old text and old mark travel with the call, because an undo step needs what the field held
  // before the change.
  zr_treeview->fieldChanged = [this](ZR_RECORD& field, const std::string& before, uint8_t markBefore) {
    history_->FieldChanged(field, before, markBefore);
  };
  connect(zr_treeview, &QTreeWidget::currentItemChanged, this, [this] { zr_treeviewChange(); });
  zr_treeview->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(zr_treeview, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    ZR_TABLE* table = BaseTree::TableOf(zr_treeview->itemAt(at));
    if (!table) return;
    // TreeMenu gives the menu this window as parent, so without the unique_ptr each right click
    // would leave a menu behind until the window is destroyed.
    std::unique_ptr<QMenu> menu(TreeMenu(*table));
    // For a scroll area Qt gives this position in viewport coordinates, which itemAt expects too;
    // mapping from the tree widget itself would shift the menu.
    menu->exec(zr_treeview->viewport()->mapToGlobal(at));
  });

  auto* device = new QWidget(treePanel);
  auto* grid = new QGridLayout(device);
  grid->setContentsMargins(4, 4, 4, 4);
  lb_type = new QLabel(device);
  lb_soft = new QLabel(device);
  lb_free = new QLabel(device);
  const char* captions[] = {Tr("Тип устройства:"), Tr("Версия ПО"), Tr("Объем своб. места в памяти:")};
  // Paired with captions by index, so the two arrays must keep the same order and length.
  QLabel* values[] = {lb_type, lb_soft, lb_free};
  for (int i = 0; i < 3; ++i) {
    auto* caption = new QLabel(QString::fromUtf8(captions[i]), device);
    caption->setWordWrap(true);
    grid->addWidget(caption, i, 0);
    grid->addWidget(values[i], i, 1);
  }
  pb_room = new QProgressBar(device);
  pb_room->setAccessibleName(Tr("Память для сообщений"));
  SetHint(pb_room, Tr("Минуты записи: занято сообщениями и всего в устройстве"));
  grid->addWidget(pb_room, 3, 0, 1, 2);
  notConnected = new QLabel(Tr("Устройство не подключено"), treePanel);
  notConnected->setAlignment(Qt::AlignCenter);
  auto* left = new QVBoxLayout(treePanel);
  left->setContentsMargins(0, 0, 0, 0);
  left->addWidget(zr_treeview, 1);
  left->addWidget(device);
  left->addWidget(notConnected);

  return treePanel;
}

void MainWindow::CreateEditorArea(QWidget* parent) {
  // The editors reach the window only through these callbacks. Each looks up its target when
  // called, so they may be set before a base is open.
  EditorContext context;
  context.special = [this](ZR_TYPE& type, QLineEdit* edit) { return windows_->frm_spec->Edit(type, edit); };
  context.selectTable = [this](ZR_TABLE& table) { zr_treeview->SelectTable(table); };
  context.pickMenu = [this](ZR_ACTION& action, QLineEdit* edit) { return windows_->frm_gotomenu->Edit(action, edit); };
  context.ask = [this](const QString& question) { return windows_->frm_msg_warn_query->Ask(question) == mrYes; };
  context.askText = [this](const QString& caption, const QString& prompt) {
    return windows_->frm_editbox->Ask(caption, prompt, QString());
  };
  context.showError = [this](const std::string& text) { dialogs_.ShowError(text); };
  context.soundFileName = [this](const std::string& folder) { return dialogs_.SoundFileName(folder); };
  // Read from session_ at each call, so the editors follow when another base with another folder
  // is opened.
  context.messageFolder = [this] { return session_.open.messageFolder; };
  context.tempFolder = [this] { return temp_.path(); };
  context.silenceDb = [this] { return memory_.SilenceDb(); };
  pnl_editor = new EditorArea(parent, std::move(context));
  session_.holders.Add([this] { pnl_editor->Release(); });
  pnl_editor->setMinimumWidth(579);  // the divider never leaves the editor narrower
  // The cast is unchecked: the panel registered as Clock has to be a Ted_clock here and in
  // SetMainState.
  auto* clock = static_cast<Ted_clock*>(pnl_editor->editor(EditorPanel::Clock));
  connect(clock->bt_read, &QPushButton::clicked, this, [this] { service->ReadUnitClock(); });
  connect(clock->bt_now, &QPushButton::clicked, this, [this] { service->SetUnitClockToComputer(); });
  connect(clock->bt_write, &QPushButton::clicked, this, [this] {
    // What is still being typed is handed over first; if it is refused, nothing is written to the
    // unit.
    if (pnl_editor->CommitFocused()) service->WriteUnitClock();
  });
}

// May be called with the state unchanged, just to refresh everything that depends on the device
// type or the connection.
void MainWindow::SetMainState(MainState state, bool connected) {
  state_ = state;
  connected_ = connected;
  const bool busy = state == MainState::Busy;
  // Busy does not count as open, even with a base loaded, so whatever goes by this flag is off
  // while a command runs.
  const bool open = state == MainState::Saved || state == MainState::Modified;
  const bool usb = IsUsbType(deviceType().configId);
  link->Enable(busy, open, connected, usb);
  service->Enable(busy, open, connected);
  mn_Undo->setEnabled(open && history_->stack->canUndo());
  mn_Redo->setEnabled(open && history_->stack->canRedo());
  mn_Find->setEnabled(open && !busy);
  mn_Check->setEnabled(open && !busy);
  mn_Flow->setEnabled(open && !busy);
  mn_TestCall->setEnabled(open && !busy);
  mn_History->setEnabled(!busy);
  mn_Fleet->setEnabled(!busy);
  file->Enable(busy, open, state == MainState::Modified);
  lists->Enable(busy, open);
  // While busy the base stays on show: a box a command raises meanwhile (a connect that
  // fails) does not stand over an empty window.
  pnl_meedle->setVisible(open || (busy && session_.open.base));
  // The tree may remain visible while busy, but disabled, so the user cannot select or tick under
  // a running command.
  zr_treeview->setEnabled(open);
  auto* clock = static_cast<Ted_clock*>(pnl_editor->editor(EditorPanel::Clock));
  for (QPushButton* b : {clock->bt_read, clock->bt_write, clock->bt_now}) b->setEnabled(open && connected);
  if (busy) {
    // Qt stacks override cursors. Entering Busy twice pushes one only, and leaving it pops until
    // none is left, so the wait cursor cannot stick.
    if (!QApplication::overrideCursor()) QApplication::setOverrideCursor(Qt::WaitCursor);
  } else {
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
  }
  UpdateTitle();
  portPanel->setText(Q(link->PortText()));
  typePanel->setText(Q(deviceType().name));
  UpdateDevicePanel();
}

// The state from before the work is put back whatever the work set meanwhile, while connected_ is
// read afresh, so a connection made or lost during the work is kept.
void MainWindow::WhileBusy(const std::function<void()>& work) {
  const MainState before = state_;
  SetMainState(MainState::Busy, connected_);
  windows_->worker.Run(work);
  SetMainState(before, connected_);
}

Connection& MainWindow::connection() { return link->connection(); }

const std::string& MainWindow::portName() const { return link->portName(); }

void MainWindow::UpdateDevicePanel() {
  const bool shown = connected_ && session_.open.base;
  if (shown) {
    const ZR_TABLE_DEVICEINFO& info = *session_.open.base->deviceInfo;
    // The field may be absent; the version label is then blank.
    const ZR_RECORD* soft = info.FindField("SoftVer");
    lb_type->setText(Q(deviceType().name));
    lb_soft->setText(soft ? Q(soft->GetDisplayText()) : QString());
    lb_free->setText(QString::number(info.FreeMinutes()) + Tr(" мин."));
    // The type's room; a unit that reports more free space than that has at least as much.
    const auto room = static_cast<int>(
        std::max<uint64_t>(deviceType().messageBytes, info.FreeBytes()) / kUnitBytesPerMinute);
    // With room for 60 minutes and 45 free, 15 are used. If the unit reports 70 free, room grows
    // to 70 as well and used is 0 instead of negative.
    const int used = room - static_cast<int>(info.FreeMinutes());
    // A range of 0 to 0 would turn the bar into Qt's endless busy indicator, hence at least 1.
    pb_room->setRange(0, std::max(room, 1));
    pb_room->setValue(used);
    pb_room->setFormat(QString(Tr("занято %1 мин., свободно %2 мин.")).arg(used).arg(info.FreeMinutes()));
  }
  // The labels' parent is the whole device panel, so this hides captions, values and bar together;
  // the "not connected" line takes their place.
  lb_type->parentWidget()->setVisible(shown);
  notConnected->setVisible(!shown);
}

// The actions keep a reference to the table, so the menu must not outlive it. Entries that do not
// apply are shown disabled rather than left out.
QMenu* MainWindow::TreeMenu(ZR_TABLE& table) {
  auto* menu = new QMenu(this);
  // A table whose root is not the open base gets no working entries.
  const bool ofBase = session_.open.base && table.Root() == session_.open.base.get();
  const bool idle = state_ == MainState::Saved || state_ == MainState::Modified;
  auto mark = [this, &table](uint8_t value) {
    SetMarkDown(table, value);
    // The marked tables may include the one on show, so its editor is shown again.
    zr_treeviewChange();
  };
  menu->addAction(Tr("Отметить"), this, [mark] { mark(mkTicked); })->setEnabled(ofBase && idle);
  menu->addAction(Tr("Снять отметку"), this, [mark] { mark(mkClear); })->setEnabled(ofBase && idle);
  menu->addSeparator();
  // Each runs on this table (and every table below it) alone, ticked or not.
  const std::pair<const char*, QAction*> commands[] = {{TrLater("Прочитать из устройства"), link->read},
                                                       {TrLater("Записать в устройство"), link->write},
                                                       {TrLater("Сравнить с устройством"), link->compareDevice}};
  for (const auto& [caption, command] : commands) {
    // The binding is copied into a capture of its own, since C++17 lambdas cannot capture
    // structured bindings by name.
    QAction* item = menu->addAction(Tr(caption), this, [this, &table, command = command] { link->RunAlone(table, command); });
    // Follows the main command as SetMainState last left it, so the rules for the link are not
    // repeated here.
    item->setEnabled(ofBase && command->isEnabled());
  }
  menu->addSeparator();
  // The editor's own "Копировать из:" list, opened: the same question, the same step.
  QAction* copy = menu->addAction(Tr("Копировать из..."), this, [this, &table] {
    // Selecting first makes this table's editor the current widget, which is where the list is
    // then looked for. An editor without such a list leaves just the selection.
    zr_treeview->SelectTable(table);
    if (auto* from = static_cast<CopyFrom*>(pnl_editor->currentWidget()->findChild<QWidget*>(kCopyFromName))) {
      from->list->setFocus();
      from->list->showPopup();
    }
  });
  const ZR_TABLE* parent = table.Parent();
  // Offered only for tables directly under one of these four parents. The root has no parent, so
  // that is tested before its name is read.
  copy->setEnabled(ofBase && idle && parent &&
                   (parent->name == "TIMETABLES" || parent->name == "PROFILES" || parent->name == "MENUS" ||
                    parent->name == "MAILBOXES"));
  return menu;
}

void MainWindow::ChangeBase(const std::function<void()>& change, const std::string& report) {
  session_.Change(change);
  ShowChangedBase(report);
}

void MainWindow::ShowChangedBase(const std::string& report) {
  // The open base decides the type, and passing it on keeps chosen_ and the simulated unit in step
  // with it.
  if (session_.open.base) ChooseType(session_.open.base->Type().configId);
  zr_treeview->Build(session_.open.base.get());
  zr_treeview->ExpandRoot();
  // The search is run again because earlier results belonged to tables that may be gone.
  frm_find->Search();
  // Said only now: the box's event loop may deliver clicks to any window.
  if (!report.empty()) dialogs_.ShowError(report);
}

void MainWindow::ReplaceBase(OpenBase next, const std::string& report, bool untitled) {
  session_.Replace(std::move(next), connected_, untitled);
  ShowChangedBase(report);
}

// An unknown id falls back to the default type, so chosen_ is never null. With a base open the
// simulator takes the base's type rather than configId, so a base must be converted before this
// call.
void MainWindow::ChooseType(int configId) {
  const DeviceTypeInfo* type = FindDeviceType(configId);
  chosen_ = type ? type : &DefaultDeviceType();
  // The simulated unit is of the type in use.
  ports_->SetSimulatorType(deviceType().configId);
}

void MainWindow::zr_treeviewChange() { pnl_editor->Show(zr_treeview->CurrentTable()); }

// Acts on the root table alone, and only for a mark above mkTicked; a root that is plainly ticked
// or cleared leaves the state as it is. Changes while busy are passed over, since WhileBusy
// restores the earlier state anyway.
void MainWindow::TableRefreshed(ZR_TABLE& table) {
  // Ticking part of the tree or changing a field makes the base unsaved.
  if (&table == session_.open.base.get() && table.mark > mkTicked && state_ != MainState::Busy) {
    SetMainState(MainState::Modified, connected_);
  }
}

void MainWindow::UpdateTitle() {
  if (!session_.open.base) {
    setWindowTitle("ZRConfig");
    return;
  }
  // "[*]" is where Qt shows the modified mark.
  setWindowTitle(QFileInfo(QString::fromStdString(TextOf(session_.open.fileName))).fileName() + "[*] — ZRConfig");
  // Comes after the title is set, because Qt needs the placeholder in place: a changed north.zrc
  // typically reads "north.zrc* — ZRConfig".
  setWindowModified(state_ == MainState::Modified);
}

// The tests run left to right, and the order matters: a running command blocks closing outright,
// then typed text is handed over, so that the question about saving already covers it.
void MainWindow::closeEvent(QCloseEvent* event) {
  if (state_ == MainState::Busy || !pnl_editor->CommitFocused() || !file->AskToSave()) {
    event->ignore();
    return;
  }
  // Done only once closing is certain, so a user who cancels the save question keeps the
  // connection.
  if (connected_) link->Disconnect();
  memory_.SetGeometry(saveGeometry(), splitter->saveState());
  event->accept();
}

// Goes through dialogs_, so a test's own MainDialogs receives the refusals instead of a box
// opening.
void MainWindow::Report(const std::string& message) { dialogs_.ShowError(message); }

}  // namespace zr::ui
