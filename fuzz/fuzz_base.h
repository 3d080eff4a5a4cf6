// Bases made once per fuzzing process: building one takes milliseconds, a run takes
// microseconds. Inputs change their values; nothing an input checks depends on values
// another input left, since each check reads back what that input itself wrote.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "model/base.h"
#include "model/device_type.h"
#include "model/text.h"

namespace zr::fuzz {

inline ZR_BASE& SharedBase(int which) {
  static std::unique_ptr<ZR_BASE> bases[2];
  if (!bases[which]) {
    SelectDeviceType(29);
    bases[which] = BuildBase("fuzz.zrc");
  }
  return *bases[which];
}

// A table of the first base and the same table of the second, by name in any case;
// nullptrs when there is none. Found once: a search walks hundreds of tables.
inline std::pair<ZR_TABLE*, ZR_TABLE*> SharedTables(const std::string& name) {
  static std::map<std::string, std::pair<ZR_TABLE*, ZR_TABLE*>> found;
  const std::string key = Folded(name);
  auto it = found.find(key);
  if (it == found.end()) {
    it = found.emplace(key, std::pair{SharedBase(0).FindTable(name), SharedBase(1).FindTable(name)}).first;
  }
  return it->second;
}

}  // namespace zr::fuzz
