// Bases made once per fuzzing process: building one takes milliseconds, a run takes
// microseconds. Inputs change their values; nothing an input checks depends on values
// another input left, since each check reads back what that input itself wrote.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "model/base.h"
#include "model/device_type.h"
#include "model/schema.h"
#include "model/text.h"

namespace zr::fuzz {

inline ZR_BASE& SharedBase(int which) {
  static std::unique_ptr<ZR_BASE> bases[2];
  if (!bases[which]) {
    bases[which] = BuildBase("fuzz.zrc", DefaultDeviceType());
  }
  return *bases[which];
}

// A table of the first base and the same table of the second, by name in any case;
// nullptrs when there is none. Every table is indexed once: a search walks hundreds.
inline std::pair<ZR_TABLE*, ZR_TABLE*> SharedTables(const std::string& name) {
  static const auto index = [] {
    std::map<std::string, std::pair<ZR_TABLE*, ZR_TABLE*>> tables;
    // The two bases are built alike: their trees are walked side by side.
    std::function<void(ZR_TABLE&, ZR_TABLE&)> add = [&](ZR_TABLE& table, ZR_TABLE& twin) {
      tables[Folded(table.name)] = {&table, &twin};
      const std::vector<ZR_TABLE*> children = table.TreeChildren(), twins = twin.TreeChildren();
      for (size_t i = 0; i < children.size() && i < twins.size(); ++i) add(*children[i], *twins[i]);
    };
    ZR_BASE& first = SharedBase(0);
    ZR_BASE& second = SharedBase(1);
    add(first, second);
    add(*first.deviceInfo, *second.deviceInfo);
    add(*first.clock, *second.clock);
    return tables;
  }();
  auto it = index.find(Folded(name));
  return it == index.end() ? std::pair<ZR_TABLE*, ZR_TABLE*>{} : it->second;
}

// One table of every kind that a value list fills, standing alone: in a base, each value
// set would recount the marks of a hundred sibling tables.
inline std::vector<std::unique_ptr<ZR_TABLE>> StandaloneTables() {
  ZR_BASE& base = SharedBase(0);
  const SchemaContext context{base.Type(), base.actions};
  std::vector<std::unique_ptr<ZR_TABLE>> tables;
  tables.push_back(std::make_unique<ZR_TABLE_SYSPARAM>(context));
  tables.push_back(std::make_unique<ZR_TABLE_EXTTABLE>(context));
  tables.push_back(std::make_unique<ZR_TABLE_MSGTABLE>(3, "message"));
  tables.push_back(std::make_unique<ZR_TABLE_TIMETABLE>(context, 1, "timetable"));
  tables.push_back(std::make_unique<ZR_TABLE_PROFILE>(context, 2, "profile"));
  tables.push_back(std::make_unique<ZR_TABLE_MENU>(context, 7, "menu"));
  tables.push_back(std::make_unique<ZR_TABLE_MAILBOX>(4, "mailbox"));
  tables.push_back(std::make_unique<ZR_TABLE_DEVICEINFO>(29));
  tables.push_back(std::make_unique<ZR_TABLE_CLOCK>());
  return tables;
}

}  // namespace zr::fuzz
