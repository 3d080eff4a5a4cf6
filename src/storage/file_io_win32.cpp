/*
 * Reads files whole and saves them by replacement through Win32 handles, and runs the byte lock
 * behind shared files. A save goes through three steps: `CreateTemporary` makes the file, the
 * caller writes to it, and `ReplaceWithTemporary` flushes, closes and swaps it in. Failures come
 * back as null, false or -1 with the reason left in `GetLastError`, so `Describe` has to run
 * before another system call changes it.
 */
#include "file_io_system.h"
#include "i18n/tr.h"
#include "platform/path_text.h"
#include "platform/win32_text.h"

#include <windows.h>
#include <fcntl.h>
#include <io.h>


namespace zr {
std::optional<std::string> ReadFileBytes(const std::filesystem::path& path, uint64_t limit) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return std::nullopt;
  // Sharing read, write and delete lets another process write or replace the file while it is
  // being read. A folder cannot be opened this way, so it fails here and not at the type check.
  HANDLE handle = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) throw StorageError(Tr("Не удалось прочитать файл: ") + file_system::Describe(path));
  LARGE_INTEGER size{};
  if (GetFileType(handle) != FILE_TYPE_DISK || !GetFileSizeEx(handle, &size)) {
    CloseHandle(handle);
    throw StorageError(TextOf(path) + Tr(": не обычный файл"));
  }
  // Closes the handle before the error is thrown, as nothing else owns it. The limit is named in
  // whole megabytes: 16777216 gives 16.
  auto tooLarge = [&] {
    CloseHandle(handle);
    return StorageError(TextOf(path) + Tr(": больше ") + std::to_string(limit / (1024 * 1024)) + Tr(" МБ"));
  };
  if (static_cast<uint64_t>(size.QuadPart) > limit) throw tooLarge();
  std::string bytes;
  char chunk[64 * 1024];
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(handle, chunk, sizeof chunk, &got, nullptr)) {
      // The reason is taken before `CloseHandle`, which may overwrite the last error.
      const std::string why = file_system::Describe(path);
      CloseHandle(handle);
      throw StorageError(Tr("Не удалось прочитать файл: ") + why);
    }
    if (got == 0) break;
    bytes.append(chunk, got);
    // A file that grows while it is read stops at the limit too.
    if (bytes.size() > limit) throw tooLarge();
  }
  CloseHandle(handle);
  return bytes;
}

std::FILE* OpenRegularFile(const std::filesystem::path& path, uint64_t limit) {
  // The reparse flag opens a link itself, so the attribute check below can refuse it. Sharing only
  // reads makes the open fail while a writer has the file, and keeps writers out until it is
  // closed.
  HANDLE handle = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return nullptr;
  BY_HANDLE_FILE_INFORMATION info{};
  // The size comes in two 32-bit halves: high 1 and low 0 make 4294967296 bytes. `info` is read
  // only after the call that fills it has succeeded.
  const bool regular = GetFileType(handle) == FILE_TYPE_DISK && GetFileInformationByHandle(handle, &info) &&
                       (info.dwFileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)) == 0 &&
                       ((static_cast<uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow) <= limit;
  const int fd = regular ? _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDONLY | _O_BINARY) : -1;
  std::FILE* file = fd < 0 ? nullptr : _fdopen(fd, "rb");
  if (!file) {
    // Once `_open_osfhandle` succeeds the descriptor owns the handle, so exactly one of the two is
    // closed.
    if (fd < 0) CloseHandle(handle); else _close(fd);
  }
  return file;
}

namespace file_system {

std::string Describe(const std::filesystem::path& path) { return TextOf(path) + " (" + SystemErrorText(GetLastError()) + ")"; }

// A missing file is not read-only, so a first save passes. Only the attribute is looked at, not
// the access rights.
bool ReadOnly(const std::filesystem::path& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

std::FILE* CreateTemporary(const std::filesystem::path& target, std::string& name) {
  const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::filesystem::path temporary = folder / PathOf("." + TextOf(target.filename()) + "." + RandomSuffix());
    // `CREATE_NEW` fails on a name already taken, which leads to another suffix, so an existing
    // file is never overwritten. Share mode 0 keeps others out while it is written.
    HANDLE handle = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
      if (GetLastError() == ERROR_FILE_EXISTS) continue;
      return nullptr;
    }
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_WRONLY | _O_BINARY);
    std::FILE* file = fd < 0 ? nullptr : _fdopen(fd, "wb");
    if (!file) {
      if (fd < 0) CloseHandle(handle); else _close(fd);
      // Deleted after the close, since the open handle shares nothing, not even deletion.
      DeleteFileW(temporary.c_str());
      return nullptr;
    }
    name = TextOf(temporary);
    return file;
  }
  return nullptr;
}

bool ReplaceWithTemporary(std::FILE* file, const std::string& temporary, const std::filesystem::path& target) {
  // `fflush` hands the C buffer to the system first; `FlushFileBuffers` can then put all of it on
  // the disk.
  const bool written = std::fflush(file) == 0 && FlushFileBuffers(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file))));
  // Closed even when the flush failed, and before the swap, which cannot move a file held open
  // without sharing.
  const bool closed = std::fclose(file) == 0;
  if (!written || !closed) return false;
  const std::filesystem::path from = PathOf(temporary);
  // ReplaceFileW keeps the old file's attributes and security; a new file is moved in.
  if (GetFileAttributesW(target.c_str()) != INVALID_FILE_ATTRIBUTES &&
      ReplaceFileW(target.c_str(), from.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)) {
    return true;
  }
  // Reached for a new target and also when `ReplaceFileW` failed on an existing one.
  return MoveFileExW(from.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

void RemoveFile(const std::string& name) { DeleteFileW(PathOf(name).c_str()); }

namespace {

HANDLE Handle(intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

// The byte locked lies past any holder's text, which stays readable to the one who waits.
constexpr DWORD kLockedByte = 0x7fffffff;

}  // namespace

intptr_t OpenLockFile(const std::filesystem::path& path) {
  // `OPEN_ALWAYS` does not truncate, so a waiter that opens the file leaves the holder's text in
  // place.
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  return file == INVALID_HANDLE_VALUE ? -1 : reinterpret_cast<intptr_t>(file);
}

bool TryLockFile(intptr_t handle) {
  OVERLAPPED at{};
  at.Offset = kLockedByte;
  return LockFileEx(Handle(handle), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at) != 0;
}

std::string LockHolder(intptr_t handle) {
  char text[200];
  DWORD got = 0;
  OVERLAPPED at{};
  // The zeroed `OVERLAPPED` reads from offset 0 wherever the file pointer stands. An empty file or
  // a failed read gives an empty holder.
  if (!ReadFile(Handle(handle), text, sizeof text, &got, &at)) got = 0;
  std::string holder(text, got);
  holder = holder.substr(0, holder.find('\n'));
  for (char& c : holder) {
    if (static_cast<unsigned char>(c) < 0x20) c = ' ';
  }
  return holder;
}

void SetLockHolder(intptr_t handle, const std::string& holder) {
  const std::string line = holder.empty() ? "" : holder + "\n";
  DWORD written = 0;
  OVERLAPPED at{};
  // Written over the old text and then cut to length: "ab" makes 3 bytes with its line break, and
  // an empty holder cuts the file to 0. A failure is ignored, as the lock does not depend on the
  // text.
  if (WriteFile(Handle(handle), line.data(), static_cast<DWORD>(line.size()), &written, &at)) {
    LARGE_INTEGER end{};
    end.QuadPart = static_cast<LONGLONG>(line.size());
    if (SetFilePointerEx(Handle(handle), end, nullptr, FILE_BEGIN)) SetEndOfFile(Handle(handle));
  }
}

void CloseLockFile(intptr_t handle) { CloseHandle(Handle(handle)); }

}  // namespace file_system
}  // namespace zr
