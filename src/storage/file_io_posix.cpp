#include "file_io_system.h"
#include "i18n/tr.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace zr {

std::optional<std::string> ReadFileBytes(const std::filesystem::path& path, uint64_t limit) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return std::nullopt;
  // Opened without blocking, so that a pipe cannot hold the program; then only a regular
  // file is read, never more than the limit.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) throw StorageError(Tr("Не удалось прочитать файл: ") + file_system::Describe(path));
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    throw StorageError(path.string() + Tr(": не обычный файл"));
  }
  auto tooLarge = [&] {
    ::close(fd);
    return StorageError(path.string() + Tr(": больше ") + std::to_string(limit / (1024 * 1024)) + Tr(" МБ"));
  };
  if (static_cast<uint64_t>(info.st_size) > limit) throw tooLarge();
  std::string bytes;
  char chunk[64 * 1024];
  for (;;) {
    const ssize_t got = ::read(fd, chunk, sizeof(chunk));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      const int error = errno;
      ::close(fd);
      errno = error;
      throw StorageError(Tr("Не удалось прочитать файл: ") + file_system::Describe(path));
    }
    if (got == 0) break;
    bytes.append(chunk, static_cast<size_t>(got));
    // A file that grows while it is read stops at the limit too.
    if (bytes.size() > limit) throw tooLarge();
  }
  ::close(fd);
  return bytes;
}

std::FILE* OpenRegularFile(const std::filesystem::path& path, uint64_t limit) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return nullptr;
  struct stat info {};
  std::FILE* file = nullptr;
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && static_cast<uint64_t>(info.st_size) <= limit) file = ::fdopen(fd, "rb");
  if (!file) ::close(fd);
  return file;
}

namespace file_system {
namespace {

// The permissions an existing target has; a new one gets the usual ones.
mode_t ModeFor(const std::filesystem::path& path) {
  struct stat old {};
  if (::stat(path.c_str(), &old) == 0) return old.st_mode & 07777;
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// Gives the temporary the owner and group of the file it replaces; false when that is
// not allowed.
bool KeepOwner(int fd, const std::filesystem::path& target) {
  struct stat old {};
  if (::stat(target.c_str(), &old) != 0) return true;  // a new file is the user's
  struct stat now {};
  if (::fstat(fd, &now) != 0) return false;
  if (now.st_uid == old.st_uid && now.st_gid == old.st_gid) return true;
  // The new content must not change who owns the file; where that cannot be kept, the
  // save fails rather than hand the file to someone else.
  return ::fchown(fd, old.st_uid, old.st_gid) == 0;
}

}  // namespace

std::string Describe(const std::filesystem::path& path) { return path.string() + " (" + std::strerror(errno) + ")"; }

// For root, a file nobody may write is taken as meant to stay.
bool ReadOnly(const std::filesystem::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return false;
  if (::geteuid() == 0) return (st.st_mode & 0222) == 0;
  return ::access(path.c_str(), W_OK) != 0;
}

std::FILE* CreateTemporary(const std::filesystem::path& target, std::string& name) {
  const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
  name = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
  const int fd = ::mkstemp(name.data());
  if (fd < 0) return nullptr;
  std::FILE* file = ::fdopen(fd, "wb");
  if (!file) {
    ::close(fd);
    ::unlink(name.c_str());
  }
  return file;
}

bool ReplaceWithTemporary(std::FILE* file, const std::string& temporary, const std::filesystem::path& target) {
  const bool written = std::fflush(file) == 0 && ::fchmod(fileno(file), ModeFor(target)) == 0 &&
                       KeepOwner(fileno(file), target) && ::fsync(fileno(file)) == 0;
  const bool closed = std::fclose(file) == 0;
  return written && closed && ::rename(temporary.c_str(), target.c_str()) == 0;
}

void RemoveFile(const std::string& name) { ::unlink(name.c_str()); }

intptr_t OpenLockFile(const std::filesystem::path& path) {
  // Without following a link, so that a link planted there cannot make us write elsewhere.
  return ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
}

bool TryLockFile(intptr_t handle) { return ::flock(static_cast<int>(handle), LOCK_EX | LOCK_NB) == 0; }

std::string LockHolder(intptr_t handle) {
  char text[200];
  const ssize_t got = ::pread(static_cast<int>(handle), text, sizeof text, 0);
  std::string holder(text, got > 0 ? static_cast<size_t>(got) : 0);
  holder = holder.substr(0, holder.find('\n'));
  for (char& c : holder) {
    if (static_cast<unsigned char>(c) < 0x20) c = ' ';
  }
  return holder;
}

void SetLockHolder(intptr_t handle, const std::string& holder) {
  const int fd = static_cast<int>(handle);
  const std::string line = holder.empty() ? "" : holder + "\n";
  if (::ftruncate(fd, 0) == 0 && !line.empty() && ::pwrite(fd, line.data(), line.size(), 0) < 0) return;
}

void CloseLockFile(intptr_t handle) { ::close(static_cast<int>(handle)); }

}  // namespace file_system
}  // namespace zr
