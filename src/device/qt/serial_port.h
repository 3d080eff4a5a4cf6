// The real serial line on QSerialPort, and the ports the system has on QSerialPortInfo.
// A port belongs to the thread that opened it; the link's worker uses it blocking.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "device/connection.h"
#include "device/endpoint.h"
#include "device/serial_opener.h"

class QSerialPort;

namespace zr {

class SerialTransport : public Transport {
 public:
  ~SerialTransport() override;
  // Opens `name` exclusively at 38400 baud 8N2 without flow control, DTR and RTS off;
  // nullptr when it cannot be opened.
  // `error` (when given) receives the system's reason for a refusal.
  static std::unique_ptr<SerialTransport> Open(const std::string& name, std::string* error = nullptr);

  bool Write(std::string_view bytes) override;
  bool ReadSome(std::string& out, std::chrono::milliseconds timeout) override;
  void PurgeRead() override;
  void Close() override;

 private:
  explicit SerialTransport(std::unique_ptr<QSerialPort> port);
  std::unique_ptr<QSerialPort> port_;
};

// Runs `body` on a thread Qt made (a serial port opened on any other thread has no event
// dispatcher for its notifiers); the function returned waits for it to end.
std::function<void()> StartQtThread(std::function<void()> body);

class SerialPortDiscovery : public PortDiscovery {
 public:
  std::vector<PortInfo> Ports() override;
};

using SerialPortOpener = SerialOpener<SerialTransport>;

}  // namespace zr
