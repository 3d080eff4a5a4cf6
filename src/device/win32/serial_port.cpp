#include "serial_port.h"

#include <windows.h>

#include <algorithm>
#include <cctype>

#include "platform/win32_text.h"

namespace zr {
namespace {

// How long one read waits for a first byte: short enough that a stop or a deadline is
// seen in time, long enough not to spin.
constexpr DWORD kReadSlice = 20;

bool Configure(HANDLE handle) {
  DCB dcb{};
  dcb.DCBlength = sizeof dcb;
  if (!GetCommState(handle, &dcb)) return false;
  dcb.BaudRate = CBR_38400;
  dcb.ByteSize = 8;
  dcb.Parity = NOPARITY;
  dcb.StopBits = TWOSTOPBITS;
  dcb.fBinary = TRUE;
  dcb.fParity = FALSE;
  dcb.fOutxCtsFlow = FALSE;
  dcb.fOutxDsrFlow = FALSE;
  dcb.fDtrControl = DTR_CONTROL_DISABLE;
  dcb.fRtsControl = RTS_CONTROL_DISABLE;
  dcb.fDsrSensitivity = FALSE;
  // The unit's files hold 0x11 and 0x13: they are data, never flow control.
  dcb.fOutX = FALSE;
  dcb.fInX = FALSE;
  dcb.fErrorChar = FALSE;
  dcb.fNull = FALSE;
  dcb.fAbortOnError = FALSE;
  if (!SetCommState(handle, &dcb)) return false;
  // A read returns what has arrived at once, or waits one slice for a first byte: stops
  // and deadlines are seen within the slice.
  COMMTIMEOUTS timeouts{};
  timeouts.ReadIntervalTimeout = MAXDWORD;
  timeouts.ReadTotalTimeoutMultiplier = MAXDWORD;
  timeouts.ReadTotalTimeoutConstant = kReadSlice;
  // A write may take its bytes' time on the wire (0.29 ms a byte at 38400 8N2) and 2 s more.
  timeouts.WriteTotalTimeoutMultiplier = 1;
  timeouts.WriteTotalTimeoutConstant = 2000;
  if (!SetCommTimeouts(handle, &timeouts)) return false;
  PurgeComm(handle, PURGE_RXCLEAR | PURGE_TXCLEAR);
  return true;
}

}  // namespace

std::wstring ComDeviceName(const std::string& name) {
  if (name.rfind("\\\\.\\", 0) == 0) return WideOf(name);
  std::string upper = name;
  std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return WideOf("\\\\.\\" + upper);
}

std::unique_ptr<Win32SerialTransport> Win32SerialTransport::Open(const std::string& name, std::string* error) {
  if (error) error->clear();
  HANDLE handle = CreateFileW(ComDeviceName(name).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    if (error) *error = SystemErrorText(GetLastError());
    return nullptr;
  }
  if (!Configure(handle)) {
    if (error) *error = SystemErrorText(GetLastError());
    CloseHandle(handle);
    return nullptr;
  }
  return std::unique_ptr<Win32SerialTransport>(new Win32SerialTransport(handle));
}

Win32SerialTransport::~Win32SerialTransport() { Close(); }

bool Win32SerialTransport::Write(std::string_view bytes) {
  while (handle_ && !bytes.empty()) {
    DWORD written = 0;
    if (!WriteFile(handle_, bytes.data(), static_cast<DWORD>(std::min<size_t>(bytes.size(), 1 << 16)), &written, nullptr) ||
        written == 0) {
      DWORD errors = 0;
      ClearCommError(handle_, &errors, nullptr);
      return false;
    }
    bytes.remove_prefix(written);
  }
  return handle_ != nullptr;
}

// Appends what the driver holds, if anything: -1 on a failure, else how many bytes.
// ClearCommError also clears a line error (a framing error, an overrun) that would stop
// reads; the link's checks see the damage.
int Win32SerialTransport::TakeWaiting(std::string& out) {
  DWORD errors = 0;
  COMSTAT status{};
  if (!ClearCommError(handle_, &errors, &status)) return -1;
  if (status.cbInQue == 0) return 0;
  char chunk[4096];
  DWORD got = 0;
  if (!ReadFile(handle_, chunk, std::min<DWORD>(status.cbInQue, sizeof chunk), &got, nullptr)) return -1;
  out.append(chunk, got);
  return static_cast<int>(got);
}

size_t Win32SerialTransport::Waiting() const {
  DWORD errors = 0;
  COMSTAT status{};
  return handle_ && ClearCommError(handle_, &errors, &status) ? status.cbInQue : 0;
}

bool Win32SerialTransport::ReadSome(std::string& out, std::chrono::milliseconds timeout) {
  if (!handle_) return false;
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    // What is waiting is taken at once.
    const int taken = TakeWaiting(out);
    if (taken != 0) return taken > 0;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    // Otherwise one slice for a first byte. Asking for one byte wakes as it arrives, also
    // where the driver waits out the slice for a larger read (Wine does).
    char first = 0;
    DWORD got = 0;
    if (ReadFile(handle_, &first, 1, &got, nullptr) && got == 1) {
      out.push_back(first);
      TakeWaiting(out);
      return true;
    }
  }
}

void Win32SerialTransport::PurgeRead() {
  if (!handle_) return;
  PurgeComm(handle_, PURGE_RXCLEAR);
  // What the driver had already handed over goes too.
  std::string ignored;
  while (ReadSome(ignored, std::chrono::milliseconds(0))) ignored.clear();
}

void Win32SerialTransport::Close() {
  if (handle_) CloseHandle(handle_);
  handle_ = nullptr;
}

std::vector<PortInfo> Win32PortDiscovery::Ports() {
  std::vector<PortInfo> ports;
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"HARDWARE\\DEVICEMAP\\SERIALCOMM", 0, KEY_READ, &key) != ERROR_SUCCESS) return ports;
  for (DWORD index = 0;; ++index) {
    wchar_t device[256];
    DWORD deviceSize = 256;
    wchar_t port[64];
    DWORD portSize = sizeof port;
    DWORD type = 0;
    const LONG result = RegEnumValueW(key, index, device, &deviceSize, nullptr, &type, reinterpret_cast<BYTE*>(port), &portSize);
    if (result == ERROR_NO_MORE_ITEMS) break;
    if (result != ERROR_SUCCESS || type != REG_SZ) continue;
    port[std::min<size_t>(portSize / sizeof(wchar_t), 63)] = L'\0';
    ports.push_back({Utf8Of(port), "", Utf8Of(std::wstring(device, deviceSize))});
  }
  RegCloseKey(key);
  // COM2 before COM10.
  auto number = [](const PortInfo& info) {
    return info.name.size() > 3 ? std::atoi(info.name.c_str() + 3) : 0;
  };
  std::sort(ports.begin(), ports.end(), [&](const PortInfo& a, const PortInfo& b) { return number(a) < number(b); });
  return ports;
}

}  // namespace zr
