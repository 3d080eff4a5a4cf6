#include "temp_folder.h"

#include "platform/path_text.h"
#include "platform/platform.h"

namespace zr {

namespace fs = std::filesystem;

namespace {

// Folders "zrconfig-PID-XXXXXX" of programs that no longer run (killed, or the machine
// went down) are nobody's: they go when the next copy starts.
void RemoveAbandonedTempFolders(const fs::path& root) {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(root, ec)) {
    const std::string name = TextOf(entry.path().filename());
    if (name.rfind("zrconfig-", 0) != 0) continue;
    const size_t end = name.find('-', 9);
    if (end == std::string::npos || end == 9 || name.size() != end + 7) continue;
    const std::string pid = name.substr(9, end - 9);
    if (pid.find_first_not_of("0123456789") != std::string::npos || pid.size() > 9) continue;
    std::error_code ignored;
    if (ProcessGone(std::stol(pid)) && entry.is_directory(ignored)) {
      fs::remove_all(entry.path(), ignored);
    }
  }
}

}  // namespace

TempFolder::TempFolder() {
  const fs::path root = fs::temp_directory_path();
  RemoveAbandonedTempFolders(root);
  path_ = MakeUniqueFolder(root, "zrconfig-" + std::to_string(ProcessId()) + "-");
}

TempFolder::~TempFolder() {
  std::error_code ec;
  fs::remove_all(path_, ec);
}

}  // namespace zr
