// The base a front end keeps open (the window does; zrtool and the fleet open one for a
// command): its file and message folder, what its checks learnt of the folder, and what
// points into it. Replacing the base is one use case: every holder lets go, then the swap.
#pragma once

#include <functional>

#include "base_holders.h"
#include "device/unit_files.h"
#include "storage/base_file.h"

namespace zr::session {

class OpenSession {
 public:
  OpenBase open;
  FolderMemory folderMemory;  // the checks of the open base's message folder, again and again
  BaseHolders holders;        // what points into the base

  // Every holder lets go, then `change` changes or replaces the base.
  void Change(const std::function<void()>& change);
  // `next` becomes the open base (the old one goes after the change); what killed reads
  // left beside it goes first. With `keepUnitFacts` the device information of the unit
  // connected now stays on show, whatever base is open.
  void Replace(OpenBase next, bool keepUnitFacts);
};

}  // namespace zr::session
