/*
 * Runs the shared frame of a service operation and brings the port to where the unit is starting
 * up again. RunServicePanel must come first: it clears the flags that AwaitPowerCycle polls, and
 * closes the port once the dialogue returns.
 */
#include "power_cycle.h"
#include "i18n/tr.h"

#include <thread>

namespace zr {

namespace {

// The pause between polls, so a stop request is noticed within about 50 ms plus the time of one
// port search.
constexpr auto kStep = std::chrono::milliseconds(50);

std::optional<std::string> Adapter(PortDiscovery& discovery) {
  for (const PortInfo& port : discovery.Ports()) {
    if (IsUnitAdapter(port)) return port.name;
  }
  return std::nullopt;
}

}  // namespace

void RunServicePanel(Connection& connection, ServiceView& view, const std::function<void()>& dialogue) {
  view.next = false;
  connection.link().ClearStop();
  view.SetProgress(-1);
  view.SetStatus(Tr(kPowerOnInstruction));
  view.EnableNext(true);
  view.EnableCancel(true);
  dialogue();
  connection.ClosePort();
}

PowerCycle AwaitPowerCycle(Connection& connection, ServiceView& view, int configId,
                           const std::string& configuredPort, const std::string& instruction) {
  Link& link = connection.link();
  while (!view.next.load()) {
    if (link.StopRequested()) return PowerCycle::Cancelled;
    std::this_thread::sleep_for(kStep);
  }
  const bool usb = IsUsbType(configId);
  const auto name = SelectPortName(configId, configuredPort, connection.discovery());
  if (!name) {
    connection.console().prompter().Message(Tr(kNotFoundMessage));
    return PowerCycle::Failed;
  }
  if (!connection.OpenNamed(*name, CannotOpenMessage(configId))) return PowerCycle::Failed;
  view.SetStatus(instruction);
  view.EnableNext(false);
  // Any other port stays open while the unit is switched off and on, so the caller can catch its
  // first start-up text.
  if (!usb) return PowerCycle::Ready;
  connection.ClosePort();
  // The adapter goes with the unit's power and comes back with it.
  while (Adapter(connection.discovery())) {
    if (link.StopRequested()) return PowerCycle::Cancelled;
    std::this_thread::sleep_for(kStep);
  }
  std::optional<std::string> port;
  // The adapter is searched for afresh, and the name found now is the one opened, since it may
  // return under a different port name.
  while (!(port = Adapter(connection.discovery()))) {
    if (link.StopRequested()) return PowerCycle::Cancelled;
    std::this_thread::sleep_for(kStep);
  }
  return connection.OpenNamed(*port, kUsbCannotOpenMessage) ? PowerCycle::Ready : PowerCycle::Failed;
}

}  // namespace zr
