// The service commands as a controller of the window: the unit's clock while connected;
// the firmware update, the full reset and the diagnostics log while not (each opens and
// closes the port itself, and the window counts itself disconnected afterwards).
#pragma once

#include <QObject>

#include <functional>

#include "model/call_walk.h"

class QAction;
class QMenu;
class QString;

namespace zr::ui {

class MainWindow;

class ServiceController : public QObject {
 public:
  explicit ServiceController(MainWindow& window);

  // "Время и дата..." into the link's menu, the others into the tools' menu.
  void AddTo(QMenu* link, QMenu* tools);
  // The commands' rows of the window's enable matrix.
  void Enable(bool busy, bool open, bool connected);

  // The clock table's buttons: the unit's clock into it, and it into the unit.
  // `quiet`: neither a failure nor the success is said (the read that follows a connect).
  void ReadUnitClock(bool quiet = false);
  void WriteUnitClock();
  void SetUnitClockToComputer();
  // The time a test call starts at: the unit's clock when connected, else the computer's.
  CallMoment CallNow();

  QAction* dateTime;
  QAction* diagnostics;
  QAction* reset;
  QAction* firmware;

 private:
  void DateTime();
  void Firmware();
  void Reset();
  void Diagnostics();
  // Runs a firmware update or a reset on the service panel; the port is closed after.
  void RunService(const QString& caption, const std::function<void()>& dialogue);

  MainWindow& window_;
};

}  // namespace zr::ui
