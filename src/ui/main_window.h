// The main window: the open base as a tree with tick marks, the file commands, the
// status bar and the device panel. Commands are enabled by the window's state.
#pragma once

#include <QMainWindow>
#include <QMessageBox>

#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>

#include "device/message_transfer.h"
#include "model/report.h"
#include "model/table.h"
#include "storage/base_file.h"

class QAction;
class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

namespace zr::ui {

enum class MainState { Saved = 0, Modified = 1, NoBase = 2, Busy = 3 };

// What the window asks of the user; tests answer it without windows.
class MainDialogs {
 public:
  virtual ~MainDialogs() = default;
  // The save dialog "Сохранить конфигурацию", preset with a file name.
  virtual std::optional<std::string> SaveFileName(const std::string& preset) = 0;
  // The open dialog "Открыть конфигурацию".
  virtual std::optional<std::string> OpenFileName() = 0;
  // "База настроек не сохранена. Сохранить?" with Yes, No and Cancel.
  virtual QMessageBox::StandardButton AskSaveChanges() = 0;
  // The device-type choice at the first start: a row of the device-type table.
  virtual int ChooseDeviceType() = 0;
  virtual void ShowError(const std::string& text) = 0;
};

class QtMainDialogs : public MainDialogs {
 public:
  explicit QtMainDialogs(QWidget* parent = nullptr) : parent_(parent) {}
  void SetParent(QWidget* parent) { parent_ = parent; }
  std::optional<std::string> SaveFileName(const std::string& preset) override;
  std::optional<std::string> OpenFileName() override;
  QMessageBox::StandardButton AskSaveChanges() override;
  int ChooseDeviceType() override;
  void ShowError(const std::string& text) override;

 private:
  QWidget* parent_;
};

class MainWindow : public QMainWindow, public TableListener, public Reporter {
 public:
  // `baseFile`: the base named on the command line, or empty.
  MainWindow(MainDialogs& dialogs, const std::string& baseFile);
  ~MainWindow() override;

  void SetMainState(MainState state, bool connected);
  MainState state() const { return state_; }
  bool untitled() const { return untitled_; }
  ZR_BASE* base() const { return open_.base.get(); }
  const OpenBase& open() const { return open_; }
  QTreeWidgetItem* NodeOf(ZR_TABLE* table) const;
  // Toggles the mark of a node's table and pushes it down and up.
  void ToggleNodeMark(QTreeWidgetItem* item);

  QAction *mn_New, *mn_Open, *mn_Save, *mn_SaveAs, *mn_Exit;
  QAction *bt_New, *bt_Open, *bt_Save;
  QTreeWidget* zr_treeview;
  QLabel* portPanel;
  QLabel* typePanel;
  QLabel* notConnected;

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void TableRefreshed(ZR_TABLE& table) override;
  void Report(const std::string& message) override;

  void BuildTree();
  void AddNodes(QTreeWidgetItem* parent, ZR_TABLE& table);
  void ExpandRoot();
  // Step 1 of New, Open and closing: false when the user cancelled.
  bool AskToSave();
  bool SaveTo(const std::string& file);
  void New();
  void Open();
  void Save();
  void SaveAs();

  MainDialogs& dialogs_;
  TempFolder temp_;
  OpenBase open_;
  MainState state_ = MainState::NoBase;
  bool connected_ = false;
  bool untitled_ = true;
  bool expandAllowed_ = false;
  int comPort_ = 1;
  std::unordered_map<ZR_TABLE*, QTreeWidgetItem*> nodes_;
  Reporter* previousReporter_;
};

}  // namespace zr::ui
