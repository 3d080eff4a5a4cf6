/*
 * Holds an exclusive lock for the lifetime of an object, on a separate file beside the one
 * protected. The constructor opens that file, polls for the lock until the deadline, then signs it
 * with the holder and process number; the destructor wipes the signature before closing. A
 * moved-from object has handle -1 and releases nothing.
 */
#include "file_lock.h"

#include <thread>

#include "file_io_system.h"
#include "i18n/tr.h"
#include "platform/path_text.h"
#include "platform/platform.h"

namespace zr {

namespace fs = std::filesystem;

fs::path FileLock::LockFileOf(const fs::path& file) { return PathOf(TextOf(file) + ".lock"); }

FileLock::FileLock(const fs::path& file, const std::string& holder, const std::string& busy,
                   std::chrono::milliseconds wait) {
  const fs::path lock = LockFileOf(file);
  handle_ = file_system::OpenLockFile(lock);
  if (handle_ < 0) throw StorageError(Tr("Не удалось записать файл: ") + file_system::Describe(lock));
  // A lock is held for a read-modify-write of a moment; a few looks a second while it lasts.
  const auto deadline = std::chrono::steady_clock::now() + wait;
  while (!file_system::TryLockFile(handle_)) {
    // Checked after a try, so a `wait` of zero still makes one attempt.
    if (std::chrono::steady_clock::now() >= deadline) {
      std::string who = file_system::LockHolder(handle_);
      // A constructor that throws gets no destructor call, so the handle is closed here, after the
      // holder's text has been read through it.
      file_system::CloseLockFile(handle_);
      handle_ = -1;
      if (who.empty()) who = Tr("другая программа");
      throw BusyError(busy + ": " + who);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  file_system::SetLockHolder(handle_, holder + ", PID " + std::to_string(ProcessId()));
}

FileLock::~FileLock() {
  if (handle_ < 0) return;
  file_system::SetLockHolder(handle_, "");  // nobody holds it once it is let go
  file_system::CloseLockFile(handle_);
}

FileLock::FileLock(FileLock&& other) noexcept : handle_(other.handle_) { other.handle_ = -1; }

FileLock& FileLock::operator=(FileLock&& other) noexcept {
  if (this != &other) {
    this->~FileLock();
    handle_ = other.handle_;
    other.handle_ = -1;
  }
  return *this;
}

}  // namespace zr
