/*
 * Does the program's system work through Win32 and the wide functions of the C runtime. Text is
 * UTF-8 on the program's side and is widened for each call, so names do not pass through the
 * narrow code page, except in NarrowPathName, whose purpose is such a name. RunShellCommand builds
 * an environment block, starts cmd with a pipe as its input, feeds it and waits. State that
 * outlives a call is the thread's locale, held by ClassicNumbersHere, and the console's code
 * pages, saved by ProgramArguments and put back at exit.
 */
#include "platform.h"

#include <windows.h>
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <algorithm>
#include <clocale>
#include <string>
#include <cstdlib>
#include <stdexcept>

#include "path_text.h"
#include "win32_text.h"

namespace zr {

std::FILE* OpenFile(const std::filesystem::path& path, const char* mode) {
  return ::_wfopen(path.c_str(), WideOf(mode).c_str());
}

std::optional<uint64_t> RegularFileSize(std::FILE* file) {
  HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
  LARGE_INTEGER size{};
  // Pipes and consoles are not FILE_TYPE_DISK, so a size is asked only of a disk file.
  if (handle == INVALID_HANDLE_VALUE || GetFileType(handle) != FILE_TYPE_DISK || !GetFileSizeEx(handle, &size)) return std::nullopt;
  return static_cast<uint64_t>(size.QuadPart);
}

std::FILE* FilteredStream(long (*)(const char*, size_t)) { return nullptr; }

bool IsTerminal(std::FILE* file) { return ::_isatty(::_fileno(file)) != 0; }

bool EchoInput(bool on) {
  HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  DWORD mode = 0;
  // Fails when standard input is redirected and so is no console. The other mode bits are kept as
  // read.
  if (!GetConsoleMode(input, &mode)) return false;
  return SetConsoleMode(input, on ? (mode | ENABLE_ECHO_INPUT) : (mode & ~static_cast<DWORD>(ENABLE_ECHO_INPUT))) != 0;
}

std::tm LocalTime(std::time_t when) {
  std::tm local{};
  ::localtime_s(&local, &when);
  return local;
}

long ProcessId() { return static_cast<long>(GetCurrentProcessId()); }

std::string MachineName() {
  wchar_t name[MAX_COMPUTERNAME_LENGTH + 1] = {};
  // Goes in as the capacity with the terminator and comes back as the length without it.
  DWORD size = MAX_COMPUTERNAME_LENGTH + 1;
  if (!GetComputerNameW(name, &size)) return "";
  return Utf8Of(std::wstring(name, size));
}

ClassicNumbersHere::ClassicNumbersHere() {
  // Must come first: from here setlocale touches this thread only, not the whole process.
  previousMode_ = ::_configthreadlocale(_ENABLE_PER_THREAD_LOCALE);
  const char* numbers = std::setlocale(LC_NUMERIC, nullptr);
  // Copied, because the string setlocale returns may be overwritten by the next call.
  if (numbers) previous_ = new std::string(numbers);
  std::setlocale(LC_NUMERIC, "C");
}

ClassicNumbersHere::~ClassicNumbersHere() {
  // The number locale is restored while the thread still has its own; with the mode put back
  // first, setlocale could reach the process-wide locale.
  if (auto* numbers = static_cast<std::string*>(previous_)) {
    std::setlocale(LC_NUMERIC, numbers->c_str());
    delete numbers;
  }
  ::_configthreadlocale(previousMode_);
}

bool ProcessGone(long pid) {
  HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(pid));
  // ERROR_INVALID_PARAMETER means no process has this number; other failures, such as denied
  // access, count as running.
  if (!process) return GetLastError() == ERROR_INVALID_PARAMETER;
  // A process object can outlive its process while someone holds a handle, so opening it proves
  // nothing. The zero wait returns at once and succeeds only if the process has ended.
  const bool ended = WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
  CloseHandle(process);
  return ended;
}

std::filesystem::path MakeUniqueFolder(const std::filesystem::path& root, const std::string& prefix) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::filesystem::path folder = root / PathOf(prefix + RandomSuffix());
    if (CreateDirectoryW(folder.c_str(), nullptr)) return folder;
    // Only a name already taken is worth another try. CreateDirectoryW fails on an existing
    // folder, so a returned one was made by this call.
    if (GetLastError() != ERROR_ALREADY_EXISTS) break;
  }
  throw std::runtime_error("cannot create a temporary folder");
}

std::filesystem::path UserDataHome() {
  const wchar_t* local = _wgetenv(L"LOCALAPPDATA");
  return std::filesystem::path(local && *local ? local : L".");
}

int OpenForReading(const std::filesystem::path& path) {
  return ::_wopen(path.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
}

int RunShellCommand(const std::string& command, const std::vector<std::pair<std::string, std::string>>& environment,
                    const std::string& input, std::string& error) {
  // This program's environment with `environment` in place of what it names.
  std::wstring block;
  if (wchar_t* strings = GetEnvironmentStringsW()) {
    // The block is a row of terminated strings ended by an empty one, hence the step of length
    // plus one.
    for (const wchar_t* e = strings; *e; e += wcslen(e) + 1) {
      const std::wstring entry(e);
      const bool replaced = std::any_of(environment.begin(), environment.end(), [&](const auto& v) {
        // The '=' is part of the comparison, so Path does not match PATHEXT; case is ignored, as
        // Windows does for variable names.
        const std::wstring name = WideOf(v.first) + L"=";
        return _wcsnicmp(entry.c_str(), name.c_str(), name.size()) == 0;
      });
      if (!replaced) block += entry + L'\0';
    }
    FreeEnvironmentStringsW(strings);
  }
  for (const auto& [name, value] : environment) block += WideOf(name) + L"=" + WideOf(value) + L'\0';
  // The extra terminator marks the end of the whole block.
  block += L'\0';
  SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
  HANDLE read = nullptr, write = nullptr;
  // The pipe is made inheritable for the read end; the write end is withdrawn, or the command
  // would hold it open itself and never see the end of its input.
  if (!CreatePipe(&read, &write, &inherit, 0) || !SetHandleInformation(write, HANDLE_FLAG_INHERIT, 0)) {
    error = SystemErrorText(GetLastError());
    return -1;
  }
  STARTUPINFOW start{};
  start.cb = sizeof(start);
  start.dwFlags = STARTF_USESTDHANDLES;
  start.hStdInput = read;
  start.hStdOutput = GetStdHandle(STD_ERROR_HANDLE);
  start.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  // With /s cmd strips just the outer pair of quotes, so quotes inside the command survive; /d
  // skips AutoRun commands.
  std::wstring line = L"cmd.exe /d /s /c \"" + WideOf(command) + L"\"";
  PROCESS_INFORMATION process{};
  // CreateProcessW may write into the command line, so it gets the string's own buffer. Handle
  // inheritance must be on for the three standard handles to reach the command.
  const BOOL started = CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, CREATE_UNICODE_ENVIRONMENT | CREATE_NO_WINDOW,
                                      block.data(), nullptr, &start, &process);
  // Taken before CloseHandle, which could replace the error code.
  const DWORD failure = GetLastError();
  // Without this copy of the read end, writing fails once the command is gone instead of blocking
  // on a full pipe.
  CloseHandle(read);
  if (!started) {
    CloseHandle(write);
    error = SystemErrorText(failure);
    return -1;
  }
  for (size_t at = 0; at < input.size();) {
    DWORD wrote = 0;
    // A command that stops reading ends the feeding without an error; its exit status still
    // decides the result.
    if (!WriteFile(write, input.data() + at, static_cast<DWORD>(input.size() - at), &wrote, nullptr) || wrote == 0) break;
    at += wrote;
  }
  // Closed before the wait, so that a command reading to the end of its input can finish.
  CloseHandle(write);
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD status = 0;
  GetExitCodeProcess(process.hProcess, &status);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return static_cast<int>(status);
}

std::optional<std::string> NarrowPathName(const std::filesystem::path& path) {
  const std::wstring wide = path.wstring();
  // The short name is ASCII where the volume keeps short names.
  std::wstring shortName(wide.size() + MAX_PATH, L'\0');
  const DWORD length = GetShortPathNameW(wide.c_str(), shortName.data(), static_cast<DWORD>(shortName.size()));
  // 0 is a failure, and a buffer too small returns the size needed, so only a length below the
  // buffer's size is a name.
  if (length > 0 && length < shortName.size()) {
    shortName.resize(length);
    // ASCII reads the same in the system's code page, so the characters can be copied one by one.
    if (std::all_of(shortName.begin(), shortName.end(), [](wchar_t c) { return c < 0x80; })) {
      return std::string(shortName.begin(), shortName.end());
    }
  }
  // Else the code page's spelling, when every character has one (Cyrillic on a Russian
  // Windows).
  BOOL lost = FALSE;
  // A first pass for the size, which also sets `lost` when a character has no place in the code
  // page. Best-fit replacement is off, since a lookalike letter would name another file.
  const int size = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.c_str(), static_cast<int>(wide.size()), nullptr, 0,
                                       nullptr, &lost);
  if (size <= 0 || lost) return std::nullopt;
  std::string narrow(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.c_str(), static_cast<int>(wide.size()), narrow.data(), size, nullptr,
                      &lost);
  return lost ? std::nullopt : std::optional<std::string>(narrow);
}

std::filesystem::path ProgramFolder() {
  std::wstring name(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
    if (length == 0) return std::filesystem::path(L".");
    // A name that does not fit is cut and the full buffer size returned, so equal length means try
    // again with double: 260, 520, 1040.
    if (length < name.size()) return std::filesystem::path(name.substr(0, length)).parent_path();
    name.resize(name.size() * 2);
  }
}

std::string UserLocaleName() {
  wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
  return GetUserDefaultLocaleName(name, LOCALE_NAME_MAX_LENGTH) > 0 ? Utf8Of(name) : "";
}

namespace {

// The console's code pages belong to the console window, not to this program: given back
// at exit, so that the next program there sees what it saw before.
UINT g_outputPage = 0;
UINT g_inputPage = 0;

void RestoreConsolePages() {
  // Zero means no page was saved, as when the program has no console.
  if (g_outputPage) SetConsoleOutputCP(g_outputPage);
  if (g_inputPage) SetConsoleCP(g_inputPage);
}

}  // namespace

std::vector<std::string> ProgramArguments(int, char**) {
  // Meant to run once, at the start: a second call would save UTF-8 as the page to give back. The
  // pages are read before they are changed and before the exit handler is registered.
  g_outputPage = GetConsoleOutputCP();
  g_inputPage = GetConsoleCP();
  std::atexit(RestoreConsolePages);
  SetConsoleOutputCP(CP_UTF8);
  SetConsoleCP(CP_UTF8);
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> arguments;
  for (int i = 0; i < count; ++i) arguments.push_back(Utf8Of(wide[i]));
  // One block holds the pointers and the strings, so it is freed once, after the copies are made.
  LocalFree(wide);
  return arguments;
}

std::vector<FolderEntry> ListFolder(const std::filesystem::path& folder) {
  std::vector<FolderEntry> entries;
  WIN32_FIND_DATAW found{};
  HANDLE search = FindFirstFileExW((folder / L"*").c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr,
                                   FIND_FIRST_EX_LARGE_FETCH);
  if (search == INVALID_HANDLE_VALUE) return entries;
  // FindFirstFileExW has already delivered the first entry, so the body runs before the next is
  // asked for.
  do {
    const std::wstring name = found.cFileName;
    if (name == L"." || name == L"..") continue;
    const bool folderEntry = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    // Regular here means neither a folder nor a device.
    entries.push_back({Utf8Of(name), folderEntry, !folderEntry && (found.dwFileAttributes & FILE_ATTRIBUTE_DEVICE) == 0});
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return entries;
}

std::optional<FileStamp> StampOf(const std::filesystem::path& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return std::nullopt;
  const auto ticks = [](const FILETIME& t) {  // 100 ns each
    return static_cast<int64_t>((static_cast<uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime);
  };
  // The id stays 0 here, so two stamps compare by size, last write and creation time.
  FileStamp stamp;
  stamp.size = (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
  stamp.modified = ticks(data.ftLastWriteTime);
  // No status change time here: the creation time stands in for it.
  stamp.changed = ticks(data.ftCreationTime);
  // File times count from 1601, the system clock from 1970.
  constexpr int64_t kTicksTo1970 = 116'444'736'000'000'000;
  // The 1601 offset comes off before the scaling, as the full tick count times 100 would overflow
  // int64_t. Ten million ticks past 1970 give 1'000'000'000 ns, one second.
  stamp.lastChange = std::chrono::system_clock::time_point(std::chrono::duration_cast<std::chrono::system_clock::duration>(
      std::chrono::nanoseconds((std::max(stamp.modified, stamp.changed) - kTicksTo1970) * 100)));
  return stamp;
}

}  // namespace zr
