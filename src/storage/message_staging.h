// Message files that a read downloads wait in a folder beside the message folder and
// join it only when the read's values reach the base: a failed or stopped read leaves
// the message folder exactly as it was.
#pragma once

#include <filesystem>
#include <vector>

namespace zr {

class MessageStaging {
 public:
  // Makes the message folder when it is missing, and a fresh staging folder beside it
  // (on the same file system, so that joining is a rename). Throws StorageError naming
  // the folder that cannot be made.
  explicit MessageStaging(const std::filesystem::path& messageFolder);
  // Removes whatever was not committed.
  ~MessageStaging();
  MessageStaging(const MessageStaging&) = delete;
  MessageStaging& operator=(const MessageStaging&) = delete;

  const std::filesystem::path& path() const { return path_; }

  // Moves every staged file into the same sub-folder of the message folder; a file of
  // the same name there is kept aside (replaced()), other files stay. Throws
  // StorageError naming a file that could not be moved (the files moved before it stay
  // moved, and those they replaced aside).
  void Commit();

  // A file of the message folder a commit replaced: where it stood, and where it is kept.
  struct Replaced {
    std::filesystem::path placed, kept;
  };
  const std::vector<Replaced>& replaced() const { return replaced_; }

 private:
  std::filesystem::path messageFolder_;
  std::filesystem::path path_;
  std::filesystem::path keep_;  // beside the message folder, made at the first replacement
  std::vector<Replaced> replaced_;
};

// Removes the staging folders beside `messageFolder` whose read can no longer end: those
// of a process of this machine that is gone (killed, or the machine went down), and those
// of earlier versions, which do not name their reader, once a week old.
void RemoveAbandonedStaging(const std::filesystem::path& messageFolder);

// Exchanges the file at `placed` with the one kept aside, for each replacement: once puts
// the replaced files back (and keeps aside those that replaced them), once more undoes
// that. Throws StorageError naming a file it could not move.
void SwapReplaced(const std::vector<MessageStaging::Replaced>& files);

}  // namespace zr
