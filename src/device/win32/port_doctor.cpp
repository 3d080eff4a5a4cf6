// The port doctor on Windows: what opening the COM port says, in words with what to do.
#include "device/port_doctor.h"

#include <windows.h>

#include "device/win32/serial_port.h"
#include "i18n/tr.h"
#include "platform/win32_text.h"

namespace zr {

PortDiagnosis DiagnosePort(const std::string& path, const std::vector<PortInfo>& present) {
  HANDLE handle = CreateFileW(ComDeviceName(path).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND || error == ERROR_INVALID_NAME) {
      return MissingPort(path, present);
    }
    // Windows refuses a port another program holds as "access denied".
    if (error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION || error == ERROR_BUSY) {
      return BusyPort(path, "");
    }
    return {PortProblem::Other, Tr("Порт ") + path + Tr(" не открывается: ") + SystemErrorText(error)};
  }
  PortDiagnosis diagnosis;
  DCB dcb{};
  dcb.DCBlength = sizeof dcb;
  if (!GetCommState(handle, &dcb)) {
    diagnosis = {PortProblem::NotSerial, path + Tr(" — не последовательный порт: ") + SystemErrorText(GetLastError()) +
                                             Tr(". Выберите порт устройства, например COM3.")};
  }
  CloseHandle(handle);
  return diagnosis;
}

}  // namespace zr
