/*
 * Offers the system's serial ports plus a simulated unit that runs inside the program. Ports lists
 * it while it is chosen, and Open answers its name with a line whose far end the unit serves on a
 * thread; other names go to the serial opener. Current makes the unit when first needed and shares
 * it between lines and commands.
 */
#include "program_ports.h"

#include <thread>

#include "device/loopback.h"
#include "model/device_type.h"

namespace zr::ui {

namespace {

// The program's end of a line to the in-process unit, which is served on a thread of
// its own for as long as the line is open, and lives as long.
class SimulatorLine : public Transport {
 public:
  explicit SimulatorLine(std::shared_ptr<sim::SimUnit> unit) : unit_(std::move(unit)) {
    auto [ours, theirs] = MakeLoopback();
    ours_ = std::move(ours);
    theirs_ = std::move(theirs);
    // Both ends must be in place before the thread starts, since it uses theirs_ at once.
    server_ = std::thread([this] { unit_->Serve(*theirs_, stop_); });
  }
  ~SimulatorLine() override { Close(); }

  bool Write(std::string_view bytes) override { return ours_->Write(bytes); }
  bool ReadSome(std::string& out, std::chrono::milliseconds timeout) override { return ours_->ReadSome(out, timeout); }
  void PurgeRead() override { ours_->PurgeRead(); }
  void Close() override {
    // A second call, such as the destructor's after an explicit Close, finds nothing to join. The
    // stop flag and the closed end must come before join, which waits for Serve to return.
    if (!server_.joinable()) return;
    stop_ = true;
    ours_->Close();
    server_.join();
  }

 private:
  std::shared_ptr<sim::SimUnit> unit_;
  std::unique_ptr<LoopbackEnd> ours_, theirs_;
  std::atomic<bool> stop_{false};
  std::thread server_;
};

}  // namespace

ProgramPorts::ProgramPorts(std::filesystem::path simulatorFolder, sim::Faults faults)
    : folder_(std::move(simulatorFolder)), faults_(faults) {}

ProgramPorts::~ProgramPorts() = default;

std::vector<PortInfo> ProgramPorts::Ports() {
  std::vector<PortInfo> ports = system_.Ports();
  const bool off = std::chrono::steady_clock::now() < offUntil_.load();
  if (simulatorChosen && !off) ports.push_back({kSimulatorPort, "ME000001", "ZRxxxxUSB"});
  return ports;
}

std::unique_ptr<Transport> ProgramPorts::Open(const std::string& name) {
  if (name == kSimulatorPort) return std::make_unique<SimulatorLine>(Current());
  return serial_.Open(name);
}

void ProgramPorts::SetSimulatorType(int configId) { simulatorType_ = configId; }

void ProgramPorts::PowerCycleSimulator() {
  // Set first, so that ports listed while the unit restarts already leave its adapter out.
  offUntil_ = std::chrono::steady_clock::now() + std::chrono::seconds(1);
  simulator().PowerCycle();
}

sim::SimUnit& ProgramPorts::simulator() { return *Current(); }

std::shared_ptr<sim::SimUnit> ProgramPorts::Current() {
  std::lock_guard lock(mutex_);
  // Read once, so that the comparison and the new unit use one type even if SetSimulatorType is
  // called meanwhile.
  const int type = simulatorType_;
  if (!unit_ || unitType_ != type) {
    unit_ = std::make_shared<sim::SimUnit>(type, folder_ / std::to_string(type), faults_);
    unitType_ = type;
  }
  return unit_;
}

}  // namespace zr::ui
