// A connection to the in-process simulated unit for the service operations: ports found
// through a list the test controls, opened onto the loopback line.
#pragma once

#include <functional>
#include <chrono>
#include <mutex>
#include <thread>

#include "device/connection.h"
#include "service/service_view.h"
#include "sim_fixture.h"

namespace zr::test {

// The start of the instruction to switch the unit off and on.
inline constexpr const char* kPowerCycleText = "Выключите устройство из сети";

// The fixture's line, lent to a connection that may close and reopen it.
class Borrowed : public Transport {
 public:
  explicit Borrowed(Transport& line) : line_(line) {}
  bool Write(std::string_view bytes) override { return line_.Write(bytes); }
  bool ReadSome(std::string& out, std::chrono::milliseconds timeout) override { return line_.ReadSome(out, timeout); }
  void PurgeRead() override { line_.PurgeRead(); }
  void Close() override {}
  std::chrono::milliseconds RoundTrip() const override { return line_.RoundTrip(); }

 private:
  Transport& line_;
};

class ListedPorts : public PortDiscovery, public PortOpener {
 public:
  explicit ListedPorts(Transport& line) : line_(line) {}
  std::vector<PortInfo> Ports() override {
    std::lock_guard guard(mutex);
    ++looks;
    return ports;
  }
  // Sets the list, then waits until the program has looked at it twice since.
  void Change(std::vector<PortInfo> next) {
    int before;
    {
      std::lock_guard guard(mutex);
      ports = std::move(next);
      before = looks;
    }
    for (int i = 0; i < 2000; ++i) {
      {
        std::lock_guard guard(mutex);
        if (looks >= before + 2) return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  std::unique_ptr<Transport> Open(const std::string& name) override {
    if (name == "missing") return nullptr;
    return std::make_unique<Borrowed>(line_);
  }
  std::mutex mutex;
  std::vector<PortInfo> ports;
  int looks = 0;  // calls of Ports()

 private:
  Transport& line_;
};

class RecordingServiceView : public ServiceView {
 public:
  void SetStatus(const std::string& text) override {
    std::lock_guard guard(mutex);
    status = text;
  }
  void SetProgress(int percent) override {
    std::lock_guard guard(mutex);
    progress.push_back(percent);
  }
  void EnableNext(bool) override {}
  void EnableCancel(bool enabled) override {
    std::lock_guard guard(mutex);
    cancelEnabled = enabled;
  }
  void Information(const std::string& text) override {
    std::lock_guard guard(mutex);
    messages.push_back("info:" + text);
  }
  void Error(const std::string& text) override {
    std::lock_guard guard(mutex);
    messages.push_back("error:" + text);
  }
  std::string Status() {
    std::lock_guard guard(mutex);
    return status;
  }

  std::mutex mutex;
  std::string status;
  std::vector<int> progress;
  bool cancelEnabled = true;
  std::vector<std::string> messages;
};

class ServiceFixture {
 public:
  explicit ServiceFixture(sim::Faults faults = {}, int configId = 29)
      : sim(faults, configId), ports(*sim.programEnd), connection(ports, ports, sim.prompter) {}

  // Calls `action` once the operation shows `status`, from another thread.
  std::thread When(const std::string& status, std::function<void()> action) {
    return std::thread([this, status, action] {
      for (int i = 0; i < 2000 && view.Status().find(status) == std::string::npos; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
      action();
    });
  }

  // "Далее", pressed as soon as the operation asks for it.
  std::thread PressNext() {
    return When("Убедитесь", [this] { view.next = true; });
  }

  // Runs a firmware update or a reset with "Далее" pressed and the unit switched off and
  // on when the operation asks for each.
  void WithPowerCycle(const std::function<void()>& operation) {
    std::thread next = PressNext();
    std::thread power = When(kPowerCycleText, [this] { sim.unit.unit.PowerCycle(); });
    operation();
    next.join();
    power.join();
  }

  SimFixture sim;
  ListedPorts ports;
  Connection connection;
  RecordingServiceView view;
};

}  // namespace zr::test
