// "Время и дата": the unit's clock read every second over the open login, set from the
// computer or by hand, and written when the dialog is confirmed. The reads and the
// write run on the link's worker; the dialog stays responsive meanwhile.
#pragma once

#include <QDialog>

#include "service/clock.h"

class QDateEdit;
class QPushButton;
class QTimeEdit;
class QTimer;

namespace zr::ui {

class LinkWorker;

class Tfrm_clock : public QDialog {
 public:
  Tfrm_clock(LinkWorker& worker, QWidget* parent = nullptr);
  // Shows the dialog over a logged-in console and the base's clock table; writes the
  // time when it was confirmed (a failed write has shown its error box).
  void Execute(Console& console, ZR_TABLE& clock);

  QDateEdit* dtDate;
  QTimeEdit* dtTime;
  QPushButton* btn_PC;
  QPushButton* btn_Ok;
  QPushButton* btn_Cancel;
  QTimer* tmr_Clock;
  const ClockDialog& logic() const { return logic_; }

 private:
  void Tick();
  void Show();

  LinkWorker& worker_;
  Console* console_ = nullptr;
  ZR_TABLE* clock_ = nullptr;
  ClockDialog logic_;
  bool reading_ = false;  // a read is on the worker
  bool updating_ = false;  // the pickers are being set, not edited
};

}  // namespace zr::ui
