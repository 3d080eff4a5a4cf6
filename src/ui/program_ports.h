// The ports the program can talk through: the system's serial ports, and "Симулятор",
// a simulated unit inside the program so that every command can be tried without one.
#pragma once

#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <memory>
#include <string>

#include "device/connection.h"
#include "i18n/tr.h"
#include "model/device_type.h"
#include "device/qt/serial_port.h"
#include "sim/sim_unit.h"

namespace zr::ui {

// The port name that stands for the built-in unit; kept as it is, shown translated.
inline constexpr const char* kSimulatorPort = TrLater("Симулятор");

class ProgramPorts : public PortDiscovery, public PortOpener {
 public:
  // The simulated unit keeps its files in `simulatorFolder`.
  explicit ProgramPorts(std::filesystem::path simulatorFolder, sim::Faults faults = {});
  ~ProgramPorts() override;

  // The system's ports; while the simulator is chosen also its USB adapter, so that a
  // USB device type finds it as it finds a real unit.
  std::vector<PortInfo> Ports() override;
  std::unique_ptr<Transport> Open(const std::string& name) override;
  std::string LastError() const override { return serial_.LastError(); }
  // What an endpoint opened from now on is checked with.
  void SetEndpointOptions(EndpointOptions options) { serial_.SetEndpointOptions(std::move(options)); }

  // The simulated unit for the device type chosen last (made again when it changed; one a
  // line still serves lives on until the line closes).
  sim::SimUnit& simulator();
  void SetSimulatorType(int configId);
  // Switches the simulated unit off and on: its USB adapter is gone for a moment, then
  // it starts with its boot loader and start-up menu, as a real unit does.
  void PowerCycleSimulator();

  bool simulatorChosen = false;

 private:
  std::filesystem::path folder_;
  sim::Faults faults_;
  SerialPortDiscovery system_;
  SerialPortOpener serial_;
  std::shared_ptr<sim::SimUnit> Current();

  std::mutex mutex_;
  std::shared_ptr<sim::SimUnit> unit_;
  int unitType_ = 0;
  std::atomic<int> simulatorType_{DefaultDeviceType().configId};
  std::atomic<std::chrono::steady_clock::time_point> offUntil_{};
};

}  // namespace zr::ui
