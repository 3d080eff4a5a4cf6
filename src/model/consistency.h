// The consistency check: a base whose every value is valid can still be broken as a
// whole (a menu that plays a message without a file, a transfer to no number, a menu no
// caller reaches). Each rule follows the call flow and says what to do.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base.h"

namespace zr {

enum class Level { Error, Warning, Note };

struct Finding {
  Level level;
  ZR_TABLE* table;
  ZR_RECORD* field;  // none when the finding is about the table or the folder
  std::string message;
};

// What the check needs of the message folder; the device layer reads it from the disk.
class MessageFolderView {
 public:
  struct File {
    std::string folder;  // SoundFolderName of the table it belongs to, if any
    std::string name;
  };
  virtual ~MessageFolderView() = default;
  // Every sound file in the sub-folders of the message folder.
  virtual std::vector<File> Files() const = 0;
  // Bytes the file takes on the unit; nullopt when the converter refuses it.
  virtual std::optional<uint64_t> UnitBytes(const File& file) const = 0;
};

// The findings in the order of the rules; errors, warnings and notes mixed.
std::vector<Finding> CheckBase(ZR_BASE& base, const MessageFolderView& folder);

// "error", "warning", "note"; and as the window says them.
const char* LevelName(Level level);
const char* LevelCaption(Level level);
int CountErrors(const std::vector<Finding>& findings);

}  // namespace zr
