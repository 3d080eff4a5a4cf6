#include "file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace zr {
namespace {

std::string Describe(const std::filesystem::path& path) {
  return path.string() + " (" + std::strerror(errno) + ")";
}

StorageError WriteError(const std::filesystem::path& path) {
  return StorageError("Не удалось записать файл: " + Describe(path));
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

std::optional<std::string> ReadFileBytes(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) throw StorageError("Не удалось прочитать файл: " + Describe(path));
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (in.bad()) throw StorageError("Не удалось прочитать файл: " + Describe(path));
  return std::move(bytes).str();
}

AtomicFile::AtomicFile(const std::filesystem::path& target) : target_(target) {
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
                       ::fsync(fileno(file)) == 0;
  const bool closed = std::fclose(file) == 0;
  if (!written || !closed || ::rename(temp_.c_str(), target_.c_str()) != 0) {
    const StorageError error = WriteError(target_);
    ::unlink(temp_.c_str());
    throw error;
  }
}

void WriteFileAtomically(const std::filesystem::path& path, const std::string& bytes) {
  AtomicFile out(path);
  if (std::fwrite(bytes.data(), 1, bytes.size(), out.file()) != bytes.size()) throw WriteError(path);
  out.Commit();
}

}  // namespace zr
