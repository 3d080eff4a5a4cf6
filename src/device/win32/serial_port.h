// The serial line on Win32 (a COM port), and the ports the system lists in its registry.
// zrtool.exe talks to a unit through these without Qt.
#pragma once

#include <memory>
#include <string>

#include "device/connection.h"
#include "device/endpoint.h"
#include "device/serial_opener.h"

namespace zr {

// "COM3" or "com3" -> "\\.\COM3", the form CreateFileW takes for every port number; a
// name already in that form stays.
std::wstring ComDeviceName(const std::string& name);

class Win32SerialTransport : public Transport {
 public:
  ~Win32SerialTransport() override;
  // Opens `name` for this program alone at 38400 baud 8N2, no flow control of any kind
  // (XON and XOFF pass as data), DTR and RTS off; nullptr with the system's reason in
  // `error` when it cannot be opened.
  static std::unique_ptr<Win32SerialTransport> Open(const std::string& name, std::string* error = nullptr);

  bool Write(std::string_view bytes) override;
  bool ReadSome(std::string& out, std::chrono::milliseconds timeout) override;
  void PurgeRead() override;
  void Close() override;
  // The bytes the driver holds that were not read yet.
  size_t Waiting() const;

 private:
  explicit Win32SerialTransport(void* handle) : handle_(handle) {}
  int TakeWaiting(std::string& out);
  void* handle_;
};

class Win32PortDiscovery : public PortDiscovery {
 public:
  // The ports in HKLM\HARDWARE\DEVICEMAP\SERIALCOMM, by number; the driver's device name
  // as the description.
  std::vector<PortInfo> Ports() override;
};

using Win32PortOpener = SerialOpener<Win32SerialTransport>;

}  // namespace zr
