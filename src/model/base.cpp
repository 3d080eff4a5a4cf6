/*
 * Builds the tree of tables that holds one configuration, refits it to another device type and
 * finds tables in it by name. BuildBase creates the root first, because the schema context handed
 * to the tables is taken from the root's own device type and action lists. ConvertBase overwrites
 * that type in place and then resizes the tables. The device information and the clock sit beside
 * the tree, so FindTable asks them separately.
 */
#include "base.h"

#include "text.h"
#include "i18n/tr.h"

namespace zr {
namespace {

constexpr const char* kContainers[] = {"MSGTABLES", "TIMETABLES", "PROFILES", "MENUS", "MAILBOXES"};

// Depth-first search that tests the table itself before its subtables, so the first match in field
// order wins. Fields that are no subtables are skipped.
ZR_TABLE* FindIn(ZR_TABLE& table, const std::string& tableName) {
  if (SameKey(table.name, tableName)) return &table;
  for (const auto& field : table.fields) {
    ZR_TABLE* sub = AsTable(*field);
    if (!sub || !sub->IsSubTable()) continue;
    if (ZR_TABLE* found = FindIn(*sub, tableName)) return found;
  }
  return nullptr;
}

}  // namespace

std::string FileNameOnly(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The action lists are built from the member type_, not from the parameter; this works because
// type_ is declared before actions in the class. deviceInfo and clock stay empty until BuildBase
// fills them, and FindTable dereferences both.
ZR_BASE::ZR_BASE(const std::string& fileName, const DeviceTypeInfo& type)
    : ZR_TABLE_LIST("ZR_BASE", Tr("База настроек: ") + FileNameOnly(fileName), std::to_string(type.configId),
                    EditorPanel::Base, 0),
      type_(type),
      actions(type_),
      fileName_(fileName) {}

void ZR_BASE::SetFileName(const std::string& fileName) {
  fileName_ = fileName;
  description = Tr("База настроек: ") + FileNameOnly(fileName);
  RefreshNode();
}

ZR_TABLE* ZR_BASE::TopTable(const std::string& tableName) const {
  const ZR_RECORD* field = FindField(tableName);
  return field ? AsTable(*field) : nullptr;
}

ZR_TABLE* ZR_BASE::FindTable(const std::string& tableName) {
  if (SameKey(deviceInfo->name, tableName)) return deviceInfo.get();
  if (SameKey(clock->name, tableName)) return clock.get();
  return FindIn(*this, tableName);
}

std::unique_ptr<ZR_BASE> BuildBase(const std::string& fileName, const DeviceTypeInfo& type) {
  auto base = std::make_unique<ZR_BASE>(fileName, type);
  // The fields keep the base's own copy of the type, which a conversion updates.
  const SchemaContext context{base->Type(), base->actions};
  auto sysparam = std::make_unique<ZR_TABLE_SYSPARAM>(context);
  auto exttable = std::make_unique<ZR_TABLE_EXTTABLE>(context);
  std::unique_ptr<ContainerTable> containers[] = {
      std::make_unique<ZR_TABLE_MSGTABLES>(), std::make_unique<ZR_TABLE_TIMETABLES>(),
      std::make_unique<ZR_TABLE_PROFILES>(), std::make_unique<ZR_TABLE_MENUS>(),
      std::make_unique<ZR_TABLE_MAILBOXES>()};
  for (auto& container : containers) container->Fill(context);
  base->deviceInfo = std::make_unique<ZR_TABLE_DEVICEINFO>(type.configId);
  base->clock = std::make_unique<ZR_TABLE_CLOCK>();
  base->AddTable(std::move(sysparam));
  base->AddTable(std::move(exttable));
  for (auto& container : containers) base->AddTable(std::move(container));
  return base;
}

void ConvertBase(ZR_BASE& base, const DeviceTypeInfo& type) {
  // The type must change before the context is made and before any Resize, so that rows added here
  // are laid out for the new device.
  base.SetType(type);
  const SchemaContext context{base.Type(), base.actions};
  if (auto* groups = dynamic_cast<ZR_TABLE_EXTTABLE*>(base.TopTable("EXTTABLE"))) groups->Resize(base.Type());
  for (const char* name : kContainers) {
    if (auto* container = dynamic_cast<ContainerTable*>(base.TopTable(name))) container->Resize(context);
  }
  if (ZR_RECORD* config = base.deviceInfo->FindField("ConfigID")) {
    config->SetValue(std::to_string(type.configId));
  }
}

}  // namespace zr
