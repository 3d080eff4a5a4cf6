// A fresh folder for one test, removed afterwards.
#pragma once

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/platform.h"

namespace zr::test {

// Gives a test its own folder under the system temp path, made by the constructor and deleted with
// its contents by the destructor.
class TempDir {
 public:
  TempDir() {
    static std::atomic<int> counter{0};
    // The process id separates parallel test programs, the counter separates folders within one.
    path_ = std::filesystem::temp_directory_path() /
            ("zr-test-" + std::to_string(zr::ProcessId()) + "-" + std::to_string(counter++));
    // A leftover folder under a reused process id would bring in old files.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    // With an error code, a failed removal does not throw from the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace zr::test
