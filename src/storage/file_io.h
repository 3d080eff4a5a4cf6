// Whole-file reads and atomic writes.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

namespace zr {

// A failure of the storage layer, with the text the user sees.
class StorageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The file's bytes; nullopt when it does not exist. Throws StorageError when it exists
// but cannot be read, is no regular file (a folder, a device, a pipe) or holds more than
// `limit` bytes (the limit is named).
std::optional<std::string> ReadFileBytes(const std::filesystem::path& path, uint64_t limit = UINT64_MAX);

// `path` opened for reading when it is a regular file itself (not a link to one) of at most
// `limit` bytes; nullptr otherwise.
std::FILE* OpenRegularFile(const std::filesystem::path& path, uint64_t limit);

// Why `path` cannot be read as a file, in words ("Файл не найден: P", "P: не обычный
// файл"); empty when it is a regular file (through symbolic links).
std::string RegularFileProblem(const std::filesystem::path& path);

// A file written under a temporary name in the target's folder and renamed over the
// target only by Commit; dropped without Commit, it leaves nothing behind. A symbolic
// link is saved through to the file it names; the file keeps its mode, owner and group;
// a file the user may not write is refused ("Файл только для чтения: NAME"). Like every
// save by rename, it gives the file a new inode: hard links to the old one keep the old
// content. Temporaries an interrupted save left are removed by the next one.
class AtomicFile {
 public:
  explicit AtomicFile(const std::filesystem::path& target);  // throws StorageError
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  std::FILE* file() const { return file_; }
  // The temporary file's name, until Commit.
  const std::string& temporary() const { return temp_; }
  // Flushes to the disk and renames; throws StorageError (and removes the temporary).
  void Commit();

 private:
  std::filesystem::path target_;
  std::string temp_;
  std::FILE* file_ = nullptr;
};

// Writes a temporary file in the same folder, flushes it to the disk and renames it
// over `path`, so that `path` holds either its old or its new content, never a part.
// Throws StorageError; no temporary file stays behind.
void WriteFileAtomically(const std::filesystem::path& path, const std::string& bytes);

}  // namespace zr
