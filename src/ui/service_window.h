// The service panel: a firmware update or a full reset walks the user through switching
// the unit off and on, with a status text, a progress bar, "Далее" and "Отмена". The
// dialogue runs on the link's worker; its texts and boxes arrive here.
#pragma once

#include <QDialog>

#include <functional>

#include "service/service_view.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace zr::ui {

class LinkWorker;

class Tfrm_service : public QDialog, public ServiceView {
 public:
  Tfrm_service(LinkWorker& worker, QWidget* parent = nullptr);

  // Shows the panel with `caption` and, half a second later, runs `dialogue` on the
  // worker; `cancel` is what "Отмена" does (the link's stop); `powerCycle`, when given,
  // is the simulated unit's power switch, offered beside the buttons. Returns when the
  // dialogue ended and the window closed.
  void Execute(const QString& caption, std::function<void()> dialogue, std::function<void()> cancel,
               std::function<void()> powerCycle);

  // ServiceView, from any thread.
  void SetStatus(const std::string& text) override;
  void SetProgress(int percent) override;
  void EnableNext(bool enabled) override;
  void EnableCancel(bool enabled) override;
  void Information(const std::string& text) override;
  void Error(const std::string& text) override;

  QLabel* st_ULProgram;
  QProgressBar* pb_ULProgram;
  QPushButton* bt_ULProgramNext;
  QPushButton* bt_ULProgramCancel;
  // Shown while the simulated unit is the port: its power switch.
  QPushButton* bt_PowerCycle;

 protected:
  void reject() override;

 private:
  LinkWorker& worker_;
  std::function<void()> cancel_;
  std::function<void()> powerCycle_;
  bool running_ = false;
};

}  // namespace zr::ui
