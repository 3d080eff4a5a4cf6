// The link commands as a controller of the window: the port and its connection, connect
// and disconnect, read, write and compare with the unit (each a run of the session's
// requests on the operations window), the device type, and the history snapshot a
// complete run leaves. The connection lives here, used on the link's worker thread.
#pragma once

#include <QObject>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "device/connection.h"
#include "device/run.h"
#include "program_settings.h"

class QAction;
class QMenu;
class QToolBar;

namespace zr::ui {

class MainWindow;
struct StartOptions;

class LinkController : public QObject {
 public:
  // Takes the port kept from the last time, the simulated unit when `options` ask for
  // it, or the system's first.
  LinkController(MainWindow& window, const StartOptions& options);
  ~LinkController() override;
  // Before the link's worker ends: the port is closed on the worker's thread, the run goes.
  void Close();

  // The connection's commands into "&Связь", the type and the port into "&Настройки".
  void AddTo(QMenu* link, QMenu* settings);
  void AddToBar(QToolBar* bar);
  // The commands' rows of the window's enable matrix.
  void Enable(bool busy, bool open, bool connected, bool usb);
  // `command` (read, write or compare) on `table` and every table below it alone, ticked
  // or not: the tree's menu.
  void RunAlone(ZR_TABLE& table, QAction* command);
  // The port as the status bar names it: a serial server by its name, and while
  // connected how far away it is.
  std::string PortText() const;
  const std::string& portName() const { return portName_; }
  Connection& connection() { return *connection_; }

  QAction* connectUnit;
  QAction* disconnectUnit;
  QAction* connectButton;  // the tool bar's: one press connects or disconnects
  QAction* read;
  QAction* write;
  QAction* compareDevice;
  QAction* deviceType;
  QAction* port;

  void Disconnect();

 private:
  void Connect();
  // After a connect: offers to switch to the type the unit reports when it is not the one
  // chosen.
  void OfferUnitsType();
  void Run(RunMode mode);
  // The ticked tables (the editor's edit taken first); none with `nothing` said when
  // nothing is ticked.
  std::vector<RunEntry> Ticked(const char* nothing);
  // Before a write: true when the check finds no errors, or the user writes anyway.
  bool WriteDespiteErrors();
  // The run of `request` over the tables of `base` (the open one, or a copy to compare).
  void MakeRun(ZR_BASE& base, RunRequest request);
  // The operations window for the run made last, titled by its mode or `title`; true
  // when it was closed with "Готово".
  bool ExecuteRun(const QString& title = {}, const QString& start = {});
  // After a run whose network connection broke: the link is closed and a new connection
  // offered.
  void OfferReconnect();
  // Reads the ticked tables into a copy of the base and lists how the base differs from
  // it, message files by name and size on the unit.
  void CompareWithDevice();
  // A snapshot of a complete run in the unit's history.
  void KeepInHistory();
  void ChooseDeviceType();
  void ChoosePort();
  // Looks the port chosen up among the kept endpoints, once a choice, and uses its
  // options (a TLS server's authority).
  void UseEndpointOptions();

  MainWindow& window_;
  ProgramSettings memory_;
  std::unique_ptr<Connection> connection_;
  std::unique_ptr<OperationsRun> run_;
  ZR_TABLE* only_ = nullptr;  // the table a tree menu's command runs on, while it runs
  int comPort_ = 1;
  std::string portName_;
  std::optional<NetworkPort> keptPort_;  // the kept endpoint portName_ names, if any
};

}  // namespace zr::ui
