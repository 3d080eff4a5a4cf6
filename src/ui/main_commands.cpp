// The main window's commands: one action each (caption, hint, shortcut, icon), the
// command it runs, the tool windows beside the main one, and the menus and tool bar.
#include <QAction>
#include <QActionGroup>
#include <QLineEdit>
#include <QMenuBar>
#include <QToolBar>

#include "command_action.h"
#include "file_controller.h"
#include "help_controller.h"
#include "link_controller.h"
#include "list_controller.h"
#include "service_controller.h"
#include "icons.h"
#include "main_window.h"
#include "device/unit_files.h"
#include "i18n/tr.h"
#include "model/consistency.h"
#include "model/flow_dot.h"
#include "session/history.h"

namespace zr::ui {

// The order matters. The controllers come first, since the menus are built from their actions;
// CreateActions precedes the three steps that use the mn_ actions, and the tool windows exist
// before the commands that show them can run.
void MainWindow::CreateCommands(const StartOptions& options) {
  file = new FileController(*this);
  lists = new ListController(*this);
  link = new LinkController(*this, options);
  service = new ServiceController(*this);
  help = new HelpController(this, {[this](const std::string& text) { dialogs_.ShowError(text); },
                                   [this] { windows_->frm_about->exec(); }});
  CreateActions();
  CreateToolWindows();
  FollowHistory();
  ConnectCommands();
  CreateMenus();
}

void MainWindow::CreateActions() {
  auto action = [this](const char* caption, const char* hint) { return CommandAction(this, caption, hint); };
  mn_Undo = action(Tr("Отменить", "undo"), Tr("Отменить последнее изменение"));
  mn_Redo = action(Tr("Повторить", "redo"), Tr("Повторить отмененное изменение"));
  mn_Undo->setShortcut(QKeySequence("Ctrl+Z"));
  mn_Redo->setShortcuts({QKeySequence("Ctrl+Y"), QKeySequence("Ctrl+Shift+Z")});
  mn_Find = action(Tr("Найти..."), Tr("Найти текст в базе настроек"));
  mn_Find->setShortcut(QKeySequence("Ctrl+F"));
  mn_Check = action(Tr("Проверка базы"), Tr("Найти то, что помешает звонкам: сообщения без файлов, пустые номера, недостижимые меню"));
  mn_History = action(Tr("История устройства..."), Tr("Снимки устройства после каждого чтения и записи: открыть, сравнить, удалить"));
  mn_Fleet = action(Tr("Устройства..."), Tr("Все устройства из перечня: снимки, сравнение с их базами, запись"));
  mn_Flow = action(Tr("Схема вызовов"), Tr("Показать путь звонка от портов через расписания и профили к меню"));
  mn_TestCall = action(Tr("Пробный звонок..."), Tr("Позвонить в базу: порт, дата и время, нажатия — и что сделает устройство"));

  mn_Check->setShortcut(QKeySequence("F7"));
  mn_Flow->setShortcut(QKeySequence("F8"));
}

// Gives each action its own copy of the command, wrapped in the same steps: commit the editor,
// close the undo step, run, and show an exception as a message. When the editor does not accept
// the typed text, the command does not run at all.
void MainWindow::On(std::initializer_list<QAction*> actions, std::function<void()> command) {
  // An error that escapes a command is shown, and the window goes back to where it was.
  for (QAction* a : actions) {
    connect(a, &QAction::triggered, this, [this, command] {
      // What is typed in an editor belongs to the base the command works with, as a
      // step of its own.
      if (!pnl_editor->CommitFocused()) return;
      // Ends the step that holds the text just committed. Typing a name and then importing a list
      // thus takes two undos, one for the import and one for the name.
      history_->CloseStep();
      // Taken after the commit, which may itself have turned Saved into Modified.
      const MainState before = state_;
      try {
        command();
      } catch (const std::exception& error) {
        dialogs_.ShowError(error.what());
        // Only a window left Busy is put back, for example to Modified if it was so before. A
        // command that had already reached another state keeps it, and connected_ is read now
        // because the command may have changed the connection.
        if (state_ == MainState::Busy) SetMainState(before, connected_);
      }
    });
  }
}

// The jump the tool windows use to reach a place in the base. A refused edit leaves the user where
// they are; otherwise the table is selected first and then the field, and a null field means the
// table alone.
void MainWindow::GoTo(ZR_TABLE& table, ZR_RECORD* field) {
  if (!pnl_editor->CommitFocused()) return;
  zr_treeview->SelectTable(table);
  if (field) pnl_editor->FocusField(field);
}

void MainWindow::CreateToolWindows() {
  // This and `check` below are captured by value in the hooks, which are called long after this
  // function's locals are gone.
  auto go = [this](ZR_TABLE& table, ZR_RECORD* field) { GoTo(table, field); };
  frm_compare = new CompareWindow(this, go);
  // The tool windows outlive any one base. Those registered with the session's holders have a
  // Forget to drop what they keep of it; a new window that holds on to tables or fields needs the
  // same.
  session_.holders.Add([this] { frm_compare->Forget(); });
  // The base is looked up at each call, and the result is null while none is open.
  frm_find = new FindWindow(
      this, [this] { return static_cast<ZR_TABLE*>(session_.open.base.get()); },
      [go](const Found& found) { go(*found.table, found.field); });
  frm_check = new CheckWindow(
      this, [this] { return CheckBase(*session_.open.base, DiskMessageFolder(session_.open.messageFolder, session_.folderMemory)); }, go);
  session_.holders.Add([this] { frm_check->Forget(); });
  // Runs a new check on every call, so the flow's picture and marks follow the base as it is at
  // that moment, not the last result in the check window.
  auto check = [this] { return CheckBase(*session_.open.base, DiskMessageFolder(session_.open.messageFolder, session_.folderMemory)); };
  FlowWindow::Source flow;
  flow.trace = [this](int port) { return TraceCallFlow(*session_.open.base, port); };
  flow.portCount = [this] { return session_.open.base->Type().portCount; };
  flow.dot = [this, check](const CallFlow& f) {
    return FlowDot(*session_.open.base, f, check(), DiskMessageFolder(session_.open.messageFolder, session_.folderMemory));
  };
  flow.labels = [this](const CallFlow& f) { return FlowLabels(*session_.open.base, f, DiskMessageFolder(session_.open.messageFolder, session_.folderMemory)); };
  flow.marks = [check](const CallFlow& f) { return FlowMarks(f, check()); };
  flow.go = [go](ZR_TABLE& table) { go(table, nullptr); };
  flow.exportName = [this] { return dialogs_.FlowFileName(); };
  flow.showError = [this](const std::string& text) { dialogs_.ShowError(text); };
  frm_flow = new FlowWindow(this, std::move(flow));
  session_.holders.Add([this] { frm_flow->Forget(); });
  CallWindow::Source call;
  call.base = [this] { return session_.open.base.get(); };
  call.messageFolder = [this] { return session_.open.messageFolder; };
  // The reference is spelled out because a lambda returns by value otherwise, and the call window
  // would work on a copy of the session's memory. The scenarios below need it for the same reason.
  call.folderMemory = [this]() -> FolderMemory& { return session_.folderMemory; };
  call.tempFolder = [this] { return temp_.path(); };
  call.scenarios = [this]() -> std::vector<CallScenario>& { return session_.open.scenarios; };
  // Changed scenarios make the window Modified directly, without waiting for a signal from the
  // undo stack.
  call.scenariosChanged = [this] { SetMainState(MainState::Modified, connected_); };
  call.now = [this] { return service->CallNow(); };
  call.go = go;
  call.light = [this](int port, const std::vector<CallMove>& moves) { frm_flow->Light(port, moves); };
  call.askName = [this](const std::string& end) {
    return windows_->frm_editbox->Ask(Tr("Сохранить как проверку"),
                                      QString::fromStdString(Format(Tr("Имя проверки (звонок должен кончаться так: %1):"), {end})),
                                      QString());
  };
  frm_call = new CallWindow(this, std::move(call));
  session_.holders.Add([this] { frm_call->Forget(); });

  frm_history = new HistoryWindow(this);
  frm_history->open = [this](const Snapshot& s) { file->OpenSnapshot(s); };
  frm_history->compare = [this](const Snapshot& s) { file->CompareWithSnapshot(s); };
  // Any other state, Busy among them, offers no comparison.
  frm_history->canCompare = [this] { return state_ == MainState::Saved || state_ == MainState::Modified; };
  frm_history->confirm = [this](const QString& question) { return windows_->frm_msg_warn_query->Ask(question) == mrYes; };
  FleetWindow::Hooks fleet;
  fleet.history = [this](const std::string& serial) { frm_history->Show(serial); };
  fleet.confirm = [this](const QString& question) { return windows_->frm_msg_warn_query->Ask(question) == mrYes; };
  fleet.error = [this](const std::string& text) { dialogs_.ShowError(text); };
  fleet.chooseInventory = [this] {
    const auto file = dialogs_.InventoryFileName();
    // A cancelled dialog turns into an empty string, as this hook has no other way to say "no
    // file".
    return file ? QString::fromStdString(*file) : QString();
  };
  fleet.lastInventory = [this] { return memory_.FleetInventory(); };
  fleet.keepInventory = [this](const QString& file) { memory_.SetFleetInventory(file); };
  frm_fleet = new FleetWindow(this, std::move(fleet));
}

// Ties the window to the undo stack: its signals set the menu texts and the state, and the show
// hook brings a changed table into view.
void MainWindow::FollowHistory() {
  // The menu names the step.
  connect(history_->stack, &QUndoStack::undoTextChanged, this, [this](const QString& step) {
    // The text is empty when nothing is left to undo, and the caption falls back to the bare word;
    // otherwise the step's name follows the colon.
    mn_Undo->setText(step.isEmpty() ? Tr("Отменить", "undo") : Tr("Отменить: ") + step);
  });
  connect(history_->stack, &QUndoStack::redoTextChanged, this, [this](const QString& step) {
    mn_Redo->setText(step.isEmpty() ? Tr("Повторить", "redo") : Tr("Повторить: ") + step);
  });
  // Sets the same state again, so that what depends on the stack's position is refreshed after
  // each step.
  connect(history_->stack, &QUndoStack::indexChanged, this, [this] { SetMainState(state_, connected_); });
  // Back at the state last saved: nothing to save.
  connect(history_->stack, &QUndoStack::cleanChanged, this, [this](bool clean) {
    // After a save, one edit makes the stack unclean and the state Modified; undoing it gives
    // Saved again. Other states are left alone, so a change during a Busy command does not end it.
    if (state_ == MainState::Saved || state_ == MainState::Modified) {
      SetMainState(clean ? MainState::Saved : MainState::Modified, connected_);
    }
  });
  history_->show = [this](ZR_TABLE& table) {
    zr_treeview->SelectTable(table);
    // Called by hand because selecting the table that is already current need not report a change,
    // and the editor would keep the old values. The list import depends on this too.
    zr_treeviewChange();
  };
}

void MainWindow::ConnectCommands() {
  // On commits the editor first, so text just typed is what this undo takes back, not the step
  // before it.
  On({mn_Undo}, [this] { history_->Undo(); });
  On({mn_Redo}, [this] { history_->Redo(); });
  On({mn_Check}, [this] { frm_check->Show(); });
  On({mn_Flow}, [this] { frm_flow->Show(); });
  On({mn_TestCall}, [this] { frm_call->Show(); });
  On({mn_Find}, [this] {
    // Searching before the window is shown makes its results match the base as it is now.
    frm_find->Search();
    frm_find->show();
    frm_find->raise();
    frm_find->activateWindow();
    frm_find->ed_find->setFocus();
  });
  // The history can be opened without a base; the serial is then empty.
  On({mn_History}, [this] { frm_history->Show(session_.open.base ? HistorySerial(*session_.open.base) : std::string()); });
  On({mn_Fleet}, [this] { frm_fleet->Show(); });
}

// Entries stand in the order of these calls. The link menu is filled in three places, by the link
// controller, here and by the service controller, so moving a call moves its entries.
void MainWindow::CreateMenus() {
  file->AddMenu({lists->exportMenu, lists->importMenu});
  QMenu* edit = menuBar()->addMenu(Tr("&Правка"));
  edit->addActions({mn_Undo, mn_Redo});
  edit->addSeparator();
  edit->addAction(mn_Find);
  QMenu* linkMenu = menuBar()->addMenu(Tr("&Связь"));
  QMenu* settings = menuBar()->addMenu(Tr("&Настройки"));
  link->AddTo(linkMenu, settings);
  linkMenu->addActions({mn_History, mn_Fleet});
  linkMenu->addSeparator();
  settings->addSeparator();
  QMenu* language = settings->addMenu(Tr("Язык интерфейса"));
  // An action group is exclusive by default, so ticking one language clears the others.
  auto* languages = new QActionGroup(language);
  const std::optional<Language> chosen = memory_.InterfaceLanguage();
  const std::pair<const char*, std::optional<Language>> choices[] = {
      {Tr("Как в системе"), std::nullopt}, {Tr("Русский"), Language::Russian}, {"English", Language::English}};
  for (const auto& [caption, choice] : choices) {
    QAction* item = language->addAction(caption);
    item->setCheckable(true);
    // Two empty optionals compare equal: with no language kept, the first entry is the one ticked.
    item->setChecked(choice == chosen);
    languages->addAction(item);
    // `triggered` comes only from the user's choice; `toggled` would also fire for the entry that
    // loses its tick.
    connect(item, &QAction::triggered, this, [this, choice = choice] { ChooseLanguage(choice); });
  }
  QMenu* tools = menuBar()->addMenu(Tr("&Инструменты"));
  tools->addActions({mn_Check, mn_Flow, mn_TestCall});
  tools->addSeparator();
  service->AddTo(linkMenu, tools);
  help->AddMenu();

  QToolBar* bar = addToolBar(Tr("Панель"));
  bar->setMovable(false);
  bar->setFixedHeight(28);
  bar->setIconSize(QSize(16, 16));
  // These are the file controller's own actions, not copies, so enabling or disabling one shows on
  // the bar as well.
  bar->addActions({file->newBase, file->open, file->save});
  bar->addSeparator();
  link->AddToBar(bar);
}

}  // namespace zr::ui
