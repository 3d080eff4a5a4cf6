#include "file_io.h"
#include "i18n/tr.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <sstream>

namespace zr {
namespace {

std::string Describe(const std::filesystem::path& path) {
  return path.string() + " (" + std::strerror(errno) + ")";
}

StorageError WriteError(const std::filesystem::path& path) {
  return StorageError(Tr("Не удалось записать файл: ") + Describe(path));
}

// The permissions an existing target has; a new one gets the usual ones.
mode_t ModeFor(const std::filesystem::path& path) {
  struct stat old {};
  if (::stat(path.c_str(), &old) == 0) return old.st_mode & 07777;
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

std::string RegularFileProblem(const std::filesystem::path& path) {
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(path, ec);
  if (!std::filesystem::exists(status)) return Tr("Файл не найден: ") + path.string();
  if (!std::filesystem::is_regular_file(status)) return path.string() + Tr(": не обычный файл");
  return "";
}

std::optional<std::string> ReadFileBytes(const std::filesystem::path& path, uint64_t limit) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return std::nullopt;
  // Opened without blocking, so that a pipe cannot hold the program; then only a regular
  // file is read, never more than the limit.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) throw StorageError(Tr("Не удалось прочитать файл: ") + Describe(path));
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
      throw StorageError(Tr("Не удалось прочитать файл: ") + Describe(path));
    }
    if (got == 0) break;
    bytes.append(chunk, static_cast<size_t>(got));
    // A file that grows while it is read stops at the limit too.
    if (bytes.size() > limit) throw tooLarge();
  }
  ::close(fd);
  return bytes;
}

namespace {

// Where a save really goes: through symbolic links to the file they name, so that the
// link stays a link and the file it names gets the new content.
std::filesystem::path Resolve(const std::filesystem::path& path) {
  std::filesystem::path target = path;
  std::error_code ec;
  for (int hops = 0; hops < 40 && std::filesystem::is_symlink(target, ec); ++hops) {
    const std::filesystem::path next = std::filesystem::read_symlink(target, ec);
    if (ec) break;
    target = next.is_absolute() ? next : target.parent_path() / next;
  }
  return target;
}

// The user may not write the file: its permissions say so (for root, a file nobody may
// write is taken as meant to stay).
bool ReadOnly(const std::filesystem::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return false;
  if (::geteuid() == 0) return (st.st_mode & 0222) == 0;
  return ::access(path.c_str(), W_OK) != 0;
}

// Temporary files of this naming that an interrupted save left beside `target`: gone at
// the next save. Only ones older than a minute, so that a save running now is spared.
void RemoveStaleTemporaries(const std::filesystem::path& target) {
  const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
  const std::string prefix = "." + target.filename().string() + ".";
  const auto now = std::filesystem::file_time_type::clock::now();
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) continue;
    std::error_code ignored;
    const auto written = entry.last_write_time(ignored);
    if (!ignored && now - written > std::chrono::minutes(1)) std::filesystem::remove(entry.path(), ignored);
  }
}

}  // namespace

AtomicFile::AtomicFile(const std::filesystem::path& path) : target_(Resolve(path)) {
  const std::filesystem::path& target = target_;
  if (ReadOnly(target)) throw StorageError(Tr("Файл только для чтения: ") + path.string());
  const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
  temp_ = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
  const int fd = ::mkstemp(temp_.data());
  if (fd < 0) throw WriteError(target);
  file_ = ::fdopen(fd, "wb");
  if (!file_) {
    ::close(fd);
    ::unlink(temp_.c_str());
    throw WriteError(target);
  }
}

AtomicFile::~AtomicFile() {
  if (file_) {
    std::fclose(file_);
    ::unlink(temp_.c_str());
  }
}

void AtomicFile::Commit() {
  std::FILE* file = file_;
  file_ = nullptr;
  const bool written = std::fflush(file) == 0 && ::fchmod(fileno(file), ModeFor(target_)) == 0 &&
                       KeepOwner(fileno(file)) && ::fsync(fileno(file)) == 0;
  const bool closed = std::fclose(file) == 0;
  if (!written || !closed || ::rename(temp_.c_str(), target_.c_str()) != 0) {
    const StorageError error = WriteError(target_);
    ::unlink(temp_.c_str());
    throw error;
  }
  RemoveStaleTemporaries(target_);
}

bool AtomicFile::KeepOwner(int fd) const {
  struct stat old {};
  if (::stat(target_.c_str(), &old) != 0) return true;  // a new file is the user's
  struct stat now {};
  if (::fstat(fd, &now) != 0) return false;
  if (now.st_uid == old.st_uid && now.st_gid == old.st_gid) return true;
  // The new content must not change who owns the file; where that cannot be kept, the
  // save fails rather than hand the file to someone else.
  return ::fchown(fd, old.st_uid, old.st_gid) == 0;
}

void WriteFileAtomically(const std::filesystem::path& path, const std::string& bytes) {
  AtomicFile out(path);
  if (std::fwrite(bytes.data(), 1, bytes.size(), out.file()) != bytes.size()) throw WriteError(path);
  out.Commit();
}

}  // namespace zr
