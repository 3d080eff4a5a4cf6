// The program's own scratch folder.
#pragma once

#include <filesystem>

namespace zr {

// A folder of this running program under the system's temporary location, removed
// with the object, so that two running copies never empty each other's folder. Its name
// holds the process id, so that the folders of copies that were killed are found and
// removed when the next one starts.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace zr
