#include "message_staging.h"

#include <cerrno>
#include <cstdlib>

#include "file_io.h"
#include "i18n/tr.h"

namespace zr {

namespace fs = std::filesystem;

namespace {

StorageError FolderError(const fs::path& folder, const std::error_code& ec) {
  return StorageError(Tr("Невозможно создать папку: ") + folder.string() + " (" + ec.message() + ")");
}

}  // namespace

MessageStaging::MessageStaging(const fs::path& messageFolder) : messageFolder_(messageFolder) {
  std::error_code ec;
  if (!fs::is_directory(messageFolder, ec) && !fs::create_directory(messageFolder, ec)) {
    throw FolderError(messageFolder, ec);
  }
  fs::path base = messageFolder;
  if (!base.has_filename()) base = base.parent_path();
  std::string pattern = base.string() + ".reading-XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) {
    throw FolderError(pattern, std::error_code(errno, std::generic_category()));
  }
  path_ = pattern;
}

MessageStaging::~MessageStaging() {
  std::error_code ec;
  fs::remove_all(path_, ec);
}

void MessageStaging::Commit() {
  std::error_code ec;
  for (const auto& object : fs::directory_iterator(path_, ec)) {
    if (!object.is_directory(ec)) continue;
    const fs::path target = messageFolder_ / object.path().filename();
    if (!fs::is_directory(target, ec) && !fs::create_directory(target, ec)) throw FolderError(target, ec);
    for (const auto& file : fs::directory_iterator(object.path(), ec)) {
      std::error_code moved;
      fs::rename(file.path(), target / file.path().filename(), moved);
      if (moved) {
        throw StorageError(Tr("Не удалось записать файл: ") + (target / file.path().filename()).string() + " (" +
                           moved.message() + ")");
      }
    }
  }
  if (ec) throw StorageError(Tr("Не удалось прочитать папку: ") + path_.string() + " (" + ec.message() + ")");
}

}  // namespace zr
