// One writer at a time for files that people share (a base, an inventory and its state,
// a unit's history): an advisory lock on a file beside the shared one ("NAME.lock"),
// taken for a whole read-modify-write. The system lets go of it when the holder's process
// ends, however it ends, so a killed program never leaves the file locked. The lock file
// says who holds it, for the one who waits.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>

#include "file_io.h"

namespace zr {

// A writer found the lock held: `what()` says what is busy and who holds it.
class BusyError : public StorageError {
 public:
  using StorageError::StorageError;
};

class FileLock {
 public:
  // How long a second writer waits for the first before it is refused.
  static constexpr std::chrono::milliseconds kWait{3000};

  // Takes the lock of `file` for `holder` ("zrtool set"), waiting up to `wait` while
  // another holds it. Throws BusyError "`busy`: HOLDER, PID N" (`busy`: "база занята")
  // when it stays held, StorageError when the lock file cannot be made.
  FileLock(const std::filesystem::path& file, const std::string& holder, const std::string& busy,
           std::chrono::milliseconds wait = kWait);
  ~FileLock();
  FileLock(FileLock&& other) noexcept;
  FileLock& operator=(FileLock&& other) noexcept;
  FileLock(const FileLock&) = delete;

  // The file beside `file` that carries its lock.
  static std::filesystem::path LockFileOf(const std::filesystem::path& file);

 private:
  intptr_t handle_ = -1;
};

}  // namespace zr
