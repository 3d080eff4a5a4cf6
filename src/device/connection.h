// Finding the unit's port, opening it, logging in and reading the device information;
// and the farewell. The port is found by name through a PortDiscovery and opened
// through a PortOpener, so that the real serial port, a pseudo-terminal of the
// simulated unit and an in-process unit are all the same to the link.
#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "console.h"
#include "transport.h"

namespace zr {

class ZR_BASE;

struct PortInfo {
  std::string name;          // "COM3", "/dev/ttyUSB0", a pseudo-terminal
  std::string serialNumber;  // of the USB adapter, empty for a plain port
  std::string description;   // the adapter's product description
};

class PortDiscovery {
 public:
  virtual ~PortDiscovery() = default;
  virtual std::vector<PortInfo> Ports() = 0;
};

class PortOpener {
 public:
  virtual ~PortOpener() = default;
  // nullptr when the port cannot be opened; LastError() then says why, as the system
  // put it (empty when it did not say).
  virtual std::unique_ptr<Transport> Open(const std::string& name) = 0;
  virtual std::string LastError() const { return ""; }
};

// The unit's USB adapter: serial number beginning with "ME", description "ZRxxxxUSB".
bool IsUnitAdapter(const PortInfo& port);

// The port to use: for a USB device type the first port that is the unit's adapter,
// otherwise the configured port; nullopt when there is none.
std::optional<std::string> SelectPortName(int configId, const std::string& configuredPort,
                                          PortDiscovery& discovery);

// The link's side of a connection: the open port, the waits and the console.
class Connection {
 public:
  Connection(PortDiscovery& discovery, PortOpener& opener, Prompter& prompter)
      : discovery_(discovery), opener_(opener), console_(link_, prompter) {}

  // Opens the port, logs in with the base's configuration password and reads the
  // device information into the base. False when not connected (the user was told).
  bool ConnectDevice(ZR_BASE& base, const std::string& configuredPort);
  // The same on a port opened already (OpenNamed, OpenPort); `password` replaces the
  // base's configuration password for this connection only.
  bool Connect(ZR_BASE& base);
  bool Connect(ZR_BASE& base, const std::string& password);
  // Logs out (its result is not used) and closes the port.
  void DisconnectDevice();
  // Closes and opens the port again, as the service operations do; false when it could
  // not be found or opened (the user was told).
  bool OpenPort(int configId, const std::string& configuredPort);
  // An empty `failureMessage` tells the user nothing.
  bool OpenNamed(const std::string& name, const std::string& failureMessage = kCannotOpenMessage);
  void ClosePort();

  bool connected() const { return connected_; }
  // The open line broke under the connection (a serial server's connection closed).
  bool LineLost() const { return transport_ && transport_->Dropped(); }
  Link& link() { return link_; }
  PortDiscovery& discovery() { return discovery_; }
  Console& console() { return console_; }

 private:
  PortDiscovery& discovery_;
  PortOpener& opener_;
  std::unique_ptr<Transport> transport_;
  Link link_;
  Console console_;
  bool connected_ = false;
  std::set<std::string> warnedOpen_;  // endpoints whose open path the user was told of
};

}  // namespace zr
