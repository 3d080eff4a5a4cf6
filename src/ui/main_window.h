// The main window: the open base as a tree with tick marks, the editor of the selected
// table, the commands enabled by the window's state, the status bar and the device
// panel. Link commands run on the link's worker thread.
#pragma once

#include <QMainWindow>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/platform.h"
#include "storage/temp_folder.h"
#include "device/connection.h"
#include "device/message_transfer.h"
#include "device/run.h"
#include "device/unit_files.h"
#include "session/open_session.h"
#include "model/refusal.h"
#include "model/table.h"
#include "base_tree.h"
#include "editor_area.h"
#include "call_window.h"
#include "check_window.h"
#include "compare_window.h"
#include "fleet_window.h"
#include "flow_window.h"
#include "history_window.h"
#include "find_window.h"
#include "program_windows.h"
#include "undo_history.h"
#include "sim/sim_unit.h"
#include "storage/base_file.h"
#include "program_settings.h"

class QAction;
class QLabel;
class QProgressBar;
class QMenu;
class QSplitter;

namespace zr::ui {

class HelpController;
class FileController;
class ListController;
class LinkController;
class ServiceController;

enum class MainState { Saved = 0, Modified = 1, NoBase = 2, Busy = 3 };

// The file dialogs and the error display; tests answer them without windows.
class MainDialogs {
 public:
  virtual ~MainDialogs() = default;
  // The save dialog "Сохранить конфигурацию", preset with a file name.
  virtual std::optional<std::string> SaveFileName(const std::string& preset) = 0;
  // The open dialog "Открыть конфигурацию".
  virtual std::optional<std::string> OpenFileName() = 0;
  // The open dialog "Открыть файл прошивки" with the device type's filter
  // ("Файл прошивки ZR44xx|zr44e*.bin").
  virtual std::optional<std::string> FirmwareFileName(const std::string& filter) = 0;
  // The open dialog for a sound to go into `folder` (a table's message folder); it starts
  // where sounds were last taken from.
  virtual std::optional<std::string> SoundFileName(const std::string& folder) = 0;
  // The save dialog for the call-flow picture ("Сохранить схему": SVG, PNG, PDF).
  virtual std::optional<std::string> FlowFileName() = 0;
  // The save dialog for the report ("Отчёт": PDF or HTML), preset with a file name.
  virtual std::optional<std::string> ReportFileName(const std::string& preset) = 0;
  // The open dialog for the fleet's inventory ("Перечень устройств").
  virtual std::optional<std::string> InventoryFileName() = 0;
  // The save (preset with a file name) or open dialog for a list as CSV ("Список").
  virtual std::optional<std::string> ListFileName(bool save, const std::string& preset) = 0;
  // The program's error display.
  virtual void ShowError(const std::string& text) = 0;
};

class QtMainDialogs : public MainDialogs {
 public:
  void SetParent(QWidget* parent) { parent_ = parent; }
  // The folder a dialog starts in; `preset` is a file name.
  std::optional<std::string> SaveFileName(const std::string& preset) override;
  std::optional<std::string> OpenFileName() override;
  std::optional<std::string> FirmwareFileName(const std::string& filter) override;
  std::optional<std::string> SoundFileName(const std::string& folder) override;
  std::optional<std::string> FlowFileName() override;
  std::optional<std::string> ReportFileName(const std::string& preset) override;
  std::optional<std::string> InventoryFileName() override;
  std::optional<std::string> ListFileName(bool save, const std::string& preset) override;
  void ShowError(const std::string& text) override;

 private:
  // A save dialog in the folder last used; nullopt when cancelled.
  // Starts at `preset` (a file name), or in the last folder when it is empty.
  std::optional<std::string> SaveName(const QString& title, const QString& filter, const QString& suffix,
                                      const QString& preset = {});

  QWidget* parent_ = nullptr;
  ProgramSettings memory_;
};

struct StartOptions {
  std::string baseFile;  // named on the command line
  bool simulator = false;  // start with "Симулятор" as the port
  sim::Faults simulatorFaults;
};

class MainWindow : public QMainWindow, public Reporter {
 public:
  MainWindow(MainDialogs& dialogs, const StartOptions& options = {});
  ~MainWindow() override;

  void SetMainState(MainState state, bool connected);
  void UpdateDevicePanel();
  MainState state() const { return state_; }
  bool connected() const { return connected_; }
  bool untitled() const { return session_.untitled; }
  ZR_BASE* base() const { return session_.open.base.get(); }
  const OpenBase& open() const { return session_.open; }
  // The open base's type (its one copy), or the one chosen while none is open.
  const DeviceTypeInfo& deviceType() const { return session_.open.base ? session_.open.base->Type() : *chosen_; }
  UndoHistory& undoHistory() { return *history_; }
  // Makes `configId` the device type, converting the base (after asking) when the layout
  // differs; kept in the settings.
  void SwitchDeviceType(int configId);
  const std::filesystem::path& messageFolder() const { return session_.open.messageFolder; }
  // The tree's context menu for a table, owned by the caller: tick, untick, and read,
  // write or compare that table alone.
  QMenu* TreeMenu(ZR_TABLE& table);
  // The controllers of the window's commands.
  HelpController* help;  // the guide, the keys, the about box
  FileController* file;  // new, open, save, recent files, compare with a file, report
  ListController* lists;  // the lists in and out of spreadsheets
  LinkController* link;  // the port, connect, read, write, compare with the unit, the type
  ServiceController* service;  // the clock, firmware, reset, diagnostics
  session::OpenSession& session() { return session_; }
  const TempFolder& temp() const { return temp_; }
  // Makes `next` the open base through ChangeBase; the old one goes after the change.
  void ReplaceBase(OpenBase next, const std::string& report = {}, bool untitled = false);
  // After the base changed: its type, the tree, the search, then `report`.
  void ShowChangedBase(const std::string& report);
  Connection& connection();
  const std::string& portName() const;
  MainDialogs& dialogs() { return dialogs_; }
  // Runs `command` on each of `actions`: what is typed is handed over first, an error
  // that escapes is shown and the window goes back to where it was.
  void On(std::initializer_list<QAction*> actions, std::function<void()> command);
  // Runs `work` on the link's thread while the window is busy, then puts it back.
  void WhileBusy(const std::function<void()>& work);
  // The selection moved (or the table under it changed): its editor shows it.
  void zr_treeviewChange();
  ProgramPorts& ports() { return *ports_; }
  ProgramWindows& windows() { return *windows_; }

  QAction *mn_Undo, *mn_Redo, *mn_Find, *mn_Check, *mn_Flow, *mn_History, *mn_TestCall;
  HistoryWindow* frm_history;
  FindWindow* frm_find;
  CheckWindow* frm_check;
  FlowWindow* frm_flow;
  CallWindow* frm_call;
  FleetWindow* frm_fleet;
  QAction* mn_Fleet;
  CompareWindow* frm_compare;
  QWidget* pnl_meedle;
  BaseTree* zr_treeview;
  EditorArea* pnl_editor;
  QLabel* portPanel;
  QLabel* typePanel;
  QLabel* lb_type;
  QLabel* lb_soft;
  QLabel* lb_free;
  QProgressBar* pb_room;  // minutes used and free
  QLabel* notConnected;
  QSplitter* splitter;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void Report(const std::string& message) override;

  // The commands (main_commands.cpp): their actions, the tool windows beside the main
  // one, what each command runs, and the menus and tool bar that show them.
  void CreateCommands(const StartOptions& options);
  void CreateActions();
  void CreateToolWindows();
  void FollowHistory();
  void ConnectCommands();
  void CreateMenus();
  // Going to a table and a field of it, from find, compare, the flow or a test call.
  void GoTo(ZR_TABLE& table, ZR_RECORD* field);
  void CreateLayout();
  // The tree with the device panel under it, and the editor area beside it.
  QWidget* CreateTreePanel(QWidget* parent);
  void CreateEditorArea(QWidget* parent);
  // The one way the open base is replaced or resized: the editor, the tree, the undo
  // steps and the check, compare, flow and find windows let go of its tables, `change`
  // runs, the tree shows the result, then `report` (what a load had to say) is shown.
  void ChangeBase(const std::function<void()>& change, const std::string& report = {});
  // The type chosen for when no base is open; the simulated unit takes the type in use.
  void ChooseType(int configId);
  // A table's mark or label changed.
  void TableRefreshed(ZR_TABLE& table);

  // The title: the base's file name, and a mark while it has unsaved changes.
  void UpdateTitle();
  // Kept for the next start: the window's texts are made once.
  void ChooseLanguage(std::optional<Language> language);
  UndoHistory* history_;
  MainDialogs& dialogs_;
  ProgramSettings memory_;
  TempFolder temp_;
  std::unique_ptr<ProgramPorts> ports_;
  std::unique_ptr<ProgramWindows> windows_;
  session::OpenSession session_;  // the open base, its folder's memory, what points into it
  const DeviceTypeInfo* chosen_ = &DefaultDeviceType();  // the type chosen while no base is open
  MainState state_ = MainState::NoBase;
  bool connected_ = false;
  // The model's refusals on this thread are shown by the window while it lives.
  const ReportsTo reportsHere_{*this};
};

}  // namespace zr::ui
