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

void WriteFileAtomically(const std::filesystem::path& path, const std::string& bytes) {
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
  std::string pattern = (folder / ("." + path.filename().string() + ".XXXXXX")).string();
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) throw StorageError("Не удалось записать файл: " + Describe(path));
  const std::string temp = pattern;
  auto fail = [&](const std::filesystem::path& what) {
    const std::string text = "Не удалось записать файл: " + Describe(what);
    ::close(fd);
    ::unlink(temp.c_str());
    throw StorageError(text);
  };
  size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) fail(path);
    written += static_cast<size_t>(n);
  }
  // Keep the permissions an existing file had; a new one gets the usual ones.
  struct stat old {};
  mode_t mode;
  if (::stat(path.c_str(), &old) == 0) {
    mode = old.st_mode & 07777;
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  if (::fchmod(fd, mode) != 0 || ::fsync(fd) != 0) fail(path);
  if (::close(fd) != 0) {
    const std::string text = "Не удалось записать файл: " + Describe(path);
    ::unlink(temp.c_str());
    throw StorageError(text);
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    const std::string text = "Не удалось записать файл: " + Describe(path);
    ::unlink(temp.c_str());
    throw StorageError(text);
  }
}

}  // namespace zr
