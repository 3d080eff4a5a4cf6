// Ctrl-C, Ctrl-Break and the console closing, through the console's control handler.
#include "interrupt.h"

#include <windows.h>

#include <mutex>

#include "platform/path_text.h"

namespace zr::cli {
namespace {

BOOL WINAPI OnControl(DWORD) {
  // The second one: the user wants out now (the default handler ends the program).
  return StopForInterrupt() ? TRUE : FALSE;
}

std::mutex g_temporaryMutex;
std::wstring g_temporary;

BOOL WINAPI OnControlRemoving(DWORD) {
  std::lock_guard<std::mutex> lock(g_temporaryMutex);
  if (!g_temporary.empty()) DeleteFileW(g_temporary.c_str());
  return FALSE;
}

}  // namespace

void RemoveOnInterrupt(const std::string& path) {
  SetConsoleCtrlHandler(OnControl, FALSE);
  SetConsoleCtrlHandler(OnControlRemoving, FALSE);
  {
    std::lock_guard<std::mutex> lock(g_temporaryMutex);
    g_temporary = path.empty() ? std::wstring() : PathOf(path).wstring();
  }
  if (!path.empty()) SetConsoleCtrlHandler(OnControlRemoving, TRUE);
}

void StopOnInterrupt(Link* link) {
  WatchLink(link);
  SetConsoleCtrlHandler(OnControlRemoving, FALSE);
  SetConsoleCtrlHandler(OnControl, TRUE);
}

}  // namespace zr::cli
