// Whole-file reads and atomic writes.
#pragma once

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
// but cannot be read.
std::optional<std::string> ReadFileBytes(const std::filesystem::path& path);

// Writes a temporary file in the same folder, flushes it to the disk and renames it
// over `path`, so that `path` holds either its old or its new content, never a part.
// Throws StorageError; no temporary file stays behind.
void WriteFileAtomically(const std::filesystem::path& path, const std::string& bytes);

}  // namespace zr
