// Message files that a read downloads wait in a folder beside the message folder and
// join it only when the read's values reach the base: a failed or stopped read leaves
// the message folder exactly as it was.
#pragma once

#include <filesystem>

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

  // Moves every staged file into the same sub-folder of the message folder, replacing a
  // file of the same name; other files there stay. Throws StorageError naming a file
  // that could not be moved (the files moved before it stay moved).
  void Commit();

 private:
  std::filesystem::path messageFolder_;
  std::filesystem::path path_;
};

}  // namespace zr
