// The serial ports of the system zrtool runs on: QSerialPort on Linux (it wants an
// application object in the thread that uses it), Win32 on Windows (no Qt there).
#pragma once

#ifdef _WIN32
#include "device/win32/serial_port.h"
#else
#include <QCoreApplication>

#include "device/qt/serial_port.h"
#endif

namespace zr::cli {

#ifdef _WIN32
using SerialPortDiscovery = Win32PortDiscovery;
using SerialPortOpener = Win32PortOpener;
struct QtApplication {
  QtApplication() {}  // nothing to start
};
#else
struct QtApplication {
  QtApplication() : app(argc, argv) {}
  int argc = 1;
  char name[8] = "zrtool";
  char* argv[2] = {name, nullptr};
  QCoreApplication app;
};
#endif

}  // namespace zr::cli
