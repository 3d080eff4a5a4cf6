// The base a front end keeps open (the window does; zrtool and the fleet open one for a
// command): its file and message folder, what its checks learnt of the folder, and what
// points into it. Replacing the base is one use case: every holder lets go, then the swap.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "base_holders.h"
#include "device/unit_files.h"
#include "platform/platform.h"
#include "storage/base_file.h"

namespace zr::session {

class OpenSession {
 public:
  OpenBase open;
  FolderMemory folderMemory;  // the checks of the open base's message folder, again and again
  BaseHolders holders;        // what points into the base
  // The base has no file of its own: a new one not yet saved, a snapshot opened.
  bool untitled = true;

  // Every holder lets go, then `change` changes or replaces the base.
  void Change(const std::function<void()>& change);
  // `next` becomes the open base (the old one goes after the change); what killed reads
  // left beside it goes first. With `keepUnitFacts` the device information of the unit
  // connected now stays on show, whatever base is open. `next` is `untitled` or the
  // base of its file as it is on the disk now.
  void Replace(OpenBase next, bool keepUnitFacts, bool untitled = false);

  // Loads `file` aside: a refused file leaves the open base as it was and `report` says
  // why; else it becomes the open base and `report` names the values the load reset.
  struct Opened {
    bool loaded = false;
    std::string report;
  };
  Opened Open(const std::filesystem::path& file, bool untitled, bool keepUnitFacts);
  // Saves the base into `file` while holding the file's lock (`holder` is who another
  // program is told holds it); the base is `file`'s from then on. Throws StorageError.
  void SaveAs(const std::filesystem::path& file, const std::string& holder);
  // Another program saved the base's file since this session loaded or saved it: a save
  // would overwrite that program's changes.
  bool ChangedElsewhere() const;

 private:
  std::optional<FileStamp> stamp_;  // the file as this session last loaded or saved it
};

}  // namespace zr::session
