// A sound taken into a table: the window's "Обзор" and "Озвучить", and zrtool attach.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "model/table.h"

namespace zr::session {

// How placing a sound went: the file is in the table's folder (`target`), or the person
// kept the other file of that name (`declined`), or it could not be written (`error`).
struct PlacedSound {
  std::filesystem::path target;
  bool declined = false;
  std::string error;
  bool placed() const { return !declined && error.empty(); }
};

// Places `ready` (a file the unit's converter takes as it is: prepared from any sound, or
// spoken) as `name` in the folder of `table` under `messageFolder`, atomically. Another
// file of that name with other bytes may be what other tables play: it is replaced only
// when `replace`, asked with its path, says so; the same bytes are not written again.
// The caller names the file in the table's sound field, as it hands values to fields.
PlacedSound PlaceSound(const ZR_TABLE& table, const std::filesystem::path& messageFolder,
                       const std::filesystem::path& ready, const std::string& name,
                       const std::function<bool(const std::filesystem::path&)>& replace);

}  // namespace zr::session
