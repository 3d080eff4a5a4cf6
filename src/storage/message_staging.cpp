#include "message_staging.h"

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>

#include "file_io.h"
#include "i18n/tr.h"
#include "platform/path_text.h"
#include "platform/platform.h"

namespace zr {

namespace fs = std::filesystem;

namespace {

StorageError FolderError(const fs::path& folder, const std::error_code& ec) {
  return StorageError(Tr("Невозможно создать папку: ") + TextOf(folder) + " (" + ec.message() + ")");
}

StorageError MoveError(const fs::path& file, const std::error_code& ec) {
  return StorageError(Tr("Не удалось записать файл: ") + TextOf(file) + " (" + ec.message() + ")");
}

// A fresh folder beside the message folder (on the same file system, so that files move
// by rename), named after it with `suffix` and six random characters.
fs::path MakeFolderBeside(const fs::path& messageFolder, const std::string& suffix) {
  fs::path base = messageFolder;
  // A path with a trailing separator has an empty last component: "/x/b.messages/" becomes
  // "/x/b.messages" here, so the new folder lands beside it and not within it.
  if (!base.has_filename()) base = base.parent_path();
  const std::string prefix = TextOf(base.filename()) + suffix;
  try {
    return MakeUniqueFolder(base.parent_path(), prefix);
  } catch (const std::runtime_error&) {
    throw FolderError(base.parent_path() / PathOf(prefix), std::error_code(errno, std::generic_category()));
  }
}

constexpr const char* kReading = ".reading-";

// Who reads into a staging folder is in its name: the machine (a base on a shared folder
// is read from several) and the process, so that one whose reader is gone can be told.
std::string Machine() {
  std::string machine = MachineName().substr(0, 32);
  for (char& c : machine) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return machine + "-";
}

// The message folder's own name, and the folder it lies in.
fs::path Base(const fs::path& messageFolder) {
  return messageFolder.has_filename() ? messageFolder : messageFolder.parent_path();
}

}  // namespace

void RemoveAbandonedStaging(const fs::path& messageFolder) {
  const fs::path base = Base(messageFolder);
  const std::string prefix = TextOf(base.filename()) + kReading;
  const std::string machine = Machine();
  // Folders of versions that did not name their reader: no read lasts a week.
  const auto aWeekAgo = fs::file_time_type::clock::now() - std::chrono::hours(24 * 7);
  std::error_code ec;
  for (const FolderEntry& entry : ListFolder(base.parent_path())) {
    if (!entry.folder || entry.name.rfind(prefix, 0) != 0) continue;
    const std::string owner = entry.name.substr(prefix.size());
    const fs::path folder = base.parent_path() / PathOf(entry.name);
    bool abandoned = false;
    if (owner.size() == 6) {
      const auto changed = fs::last_write_time(folder, ec);
      abandoned = !ec && changed < aWeekAgo;
    } else if (owner.rfind(machine, 0) == 0 && owner.size() > machine.size() + 7) {
      const std::string pid = owner.substr(machine.size(), owner.size() - machine.size() - 7);
      abandoned = !pid.empty() && pid.size() <= 9 && pid.find_first_not_of("0123456789") == std::string::npos &&
                  owner[owner.size() - 7] == '-' && ProcessGone(std::stol(pid));
    }
    if (abandoned) fs::remove_all(folder, ec);
  }
}

MessageStaging::MessageStaging(const fs::path& messageFolder) : messageFolder_(messageFolder) {
  std::error_code ec;
  if (!fs::is_directory(messageFolder, ec) && !fs::create_directory(messageFolder, ec)) {
    throw FolderError(messageFolder, ec);
  }
  RemoveAbandonedStaging(messageFolder);
  path_ = MakeFolderBeside(messageFolder, kReading + Machine() + std::to_string(ProcessId()) + "-");
}

// Does not touch keep_: the files named in replaced() must outlive this object for SwapReplaced to
// use them.
MessageStaging::~MessageStaging() {
  std::error_code ec;
  fs::remove_all(path_, ec);
}

void MessageStaging::Commit() {
  std::error_code ec;
  for (const auto& object : fs::directory_iterator(path_, ec)) {
    // Only sub-folders are committed; a file lying directly in the staging folder is not moved and
    // goes with it.
    if (!object.is_directory(ec)) continue;
    const fs::path target = messageFolder_ / object.path().filename();
    if (!fs::is_directory(target, ec) && !fs::create_directory(target, ec)) throw FolderError(target, ec);
    for (const auto& file : fs::directory_iterator(object.path(), ec)) {
      const fs::path placed = target / file.path().filename();
      std::error_code moved;
      if (fs::exists(placed, moved)) {
        // The replaced file is kept, so that undoing the read can put it back.
        if (keep_.empty()) keep_ = MakeFolderBeside(messageFolder_, ".replaced-");
        // Repeats the sub-folder, so files of the same name from two sub-folders do not collide.
        const fs::path kept = keep_ / object.path().filename() / file.path().filename();
        fs::create_directories(kept.parent_path(), moved);
        if (!moved) fs::rename(placed, kept, moved);
        if (moved) throw MoveError(placed, moved);
        // Recorded as soon as the old file is aside, so replaced() still tells where it went if
        // the next rename fails.
        replaced_.push_back({placed, kept});
      }
      fs::rename(file.path(), placed, moved);
      if (moved) throw MoveError(placed, moved);
    }
  }
  if (ec) throw StorageError(Tr("Не удалось прочитать папку: ") + TextOf(path_) + " (" + ec.message() + ")");
}

void SwapReplaced(const std::vector<MessageStaging::Replaced>& files) {
  for (const MessageStaging::Replaced& file : files) {
    // Three renames through a third name, since renaming straight onto `placed` would overwrite
    // one of the two files. A failure stops the loop; pairs already exchanged stay exchanged.
    const fs::path between = PathOf(TextOf(file.kept) + ".swap");
    std::error_code ec;
    fs::rename(file.placed, between, ec);
    if (ec) throw MoveError(file.placed, ec);
    fs::rename(file.kept, file.placed, ec);
    if (ec) {
      // Saved because the rename that puts the first file back overwrites `ec`, and the message
      // should give the original reason.
      const std::error_code failed = ec;
      fs::rename(between, file.placed, ec);
      throw MoveError(file.placed, failed);
    }
    fs::rename(between, file.kept, ec);
    if (ec) throw MoveError(file.kept, ec);
  }
}

}  // namespace zr
