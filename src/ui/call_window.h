// "Пробный звонок": ring the open base on a port at a date and time, press keys on a
// telephone keypad, and see each step the unit would take with its reason; hear each
// prompt as the unit plays it, see the path lit on the call-flow view, and keep the call
// as a scenario that guards a write.
#pragma once

#include <QDialog>

#include <filesystem>
#include <functional>
#include <vector>

#include "model/call_scenarios.h"

class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTreeWidget;

namespace zr {
class FolderMemory;
}

namespace zr::ui {

class SoundPlayer;

class CallWindow : public QDialog {
 public:
  // What the window needs of the program.
  struct Source {
    std::function<ZR_BASE*()> base;
    std::function<std::filesystem::path()> messageFolder;
    std::function<FolderMemory&()> folderMemory;  // the window's, for the checks of the open base
    std::function<std::filesystem::path()> tempFolder;
    std::function<std::vector<CallScenario>&()> scenarios;
    std::function<void()> scenariosChanged;  // the base now differs from its file
    std::function<CallMoment()> now;         // the unit's clock when connected
    std::function<void(ZR_TABLE&, ZR_RECORD*)> go;
    std::function<void(int port, const std::vector<CallMove>&)> light;  // on the call-flow view
    std::function<std::optional<std::string>(const std::string&)> askName;
  };

  CallWindow(QWidget* parent, Source source);
  // Starts a new call at the clock's time and shows the window.
  void Show();
  void Forget();
  // Walks the call again with the port, time and keys shown.
  void Walk();
  // One more caller event; "Сначала" clears them.
  void Press(const CallEvent& event);
  // Keeps the call shown as a scenario with the end it reached; runs all scenarios.
  void KeepAsScenario(const std::string& name);
  void RunScenarios();
  const CallWalk& walk() const { return walk_; }

  QComboBox* cb_port;
  QDateTimeEdit* ed_at;
  QLineEdit* ed_keys;
  std::vector<QPushButton*> keypad;  // 1..9, *, 0, #, then тишина, факс, занято, нет ответа, отбой
  QPushButton *bt_erase, *bt_restart, *bt_flow;
  QTreeWidget* lst_steps;
  QLabel* lb_end;
  SoundPlayer* player;
  QTableWidget* grd_scenarios;
  QPushButton *bt_keep, *bt_forget, *bt_runAll;
  QLabel* lb_unreached;

 private:
  void ShowStep(int index);
  void FillScenarios(const std::vector<ScenarioResult>& results);
  CallMoment Moment() const;

  Source source_;
  CallWalk walk_;
};

}  // namespace zr::ui
