// The configuration base: the root of the tree of tables, with the action lists, the
// device information and the clock that are rebuilt with every base beside it.
#pragma once

#include <memory>
#include <string>

#include "action.h"
#include "device_type.h"
#include "schema.h"

namespace zr {

class ZR_BASE : public ZR_TABLE_LIST {
 public:
  ZR_BASE(const std::string& fileName, const DeviceTypeInfo& type);

  // Retitles the root after the base was saved under another name.
  void SetFileName(const std::string& fileName);
  const std::string& FileName() const { return fileName_; }

  // The top-level table with this name (SYSPARAM, MENUS, ...), or none.
  ZR_TABLE* TopTable(const std::string& tableName) const;
  // Any table of the tree, DEVICEINFO or CLOCK by its file section name; none when
  // there is no such table.
  ZR_TABLE* FindTable(const std::string& tableName);

  // The device type the base is laid out for. Its fields read it here (a dial string's
  // ranges), so it lives as long as the base and a conversion changes it in place.
  const DeviceTypeInfo& Type() const { return type_; }
  void SetType(const DeviceTypeInfo& type) { type_ = type; }

 private:
  DeviceTypeInfo type_;

 public:
  ActionLists actions;
  std::unique_ptr<ZR_TABLE_DEVICEINFO> deviceInfo;
  std::unique_ptr<ZR_TABLE_CLOCK> clock;

 private:
  std::string fileName_;
};

// A new default base for a device type.
std::unique_ptr<ZR_BASE> BuildBase(const std::string& fileName, const DeviceTypeInfo& type);

// Resizes the open base to another device type; remaining tables keep their values, and
// ConfigID takes the new code.
void ConvertBase(ZR_BASE& base, const DeviceTypeInfo& type);

// The file's name without its folder.
std::string FileNameOnly(const std::string& path);

}  // namespace zr
