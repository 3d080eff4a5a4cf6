// Test programs keep what the program stores for the user (the units' history) in a
// folder of their own, removed at the end, never in the user's home.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/platform.h"

namespace zr::test {

// The variable that names where the program keeps the user's data.
#ifdef _WIN32
inline constexpr const char* kDataHome = "LOCALAPPDATA";
#else
inline constexpr const char* kDataHome = "XDG_DATA_HOME";
#endif

class PrivateDataHome {
 public:
  PrivateDataHome()
      : path_(std::filesystem::temp_directory_path() / ("zr-data-" + std::to_string(ProcessId()))) {
    std::filesystem::create_directories(path_);
#ifdef _WIN32
    ::_wputenv_s(L"LOCALAPPDATA", path_.c_str());
#else
    ::setenv("XDG_DATA_HOME", path_.c_str(), 1);
#endif
  }
  ~PrivateDataHome() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  PrivateDataHome(const PrivateDataHome&) = delete;
  PrivateDataHome& operator=(const PrivateDataHome&) = delete;

 private:
  std::filesystem::path path_;
};

}  // namespace zr::test
