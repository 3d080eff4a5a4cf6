/*
 * Opens the named COM port for a simulated unit, refusing an empty name, and sets the stop flag on
 * console control events; the power-cycle callback is ignored here.
 */
#include "served_line.h"

#include <windows.h>

#include "device/win32/serial_port.h"
#include "i18n/tr.h"

namespace zr::sim {
namespace {

std::atomic<bool>* g_stop = nullptr;

BOOL WINAPI OnControl(DWORD) {
  *g_stop = true;
  // TRUE marks Ctrl+C as handled, so Windows does not end the process itself.
  return TRUE;
}

}  // namespace

ServedLine OpenServedLine(const std::string& port) {
  ServedLine served;
  if (port.empty()) {
    served.error = Tr("на Windows нужен --port COMn: порт устройства, соединённый нуль-модемом с портом программы");
    return served;
  }
  std::string error;
  served.line = Win32SerialTransport::Open(port, &error);
  if (!served.line) served.error = port + ": " + error;
  served.name = port;
  return served;
}

void StopOnSignals(std::atomic<bool>& stop, std::function<void()>) {
  g_stop = &stop;
  SetConsoleCtrlHandler(OnControl, TRUE);
}

}  // namespace zr::sim
