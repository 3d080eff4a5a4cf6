#include "twin_tables.h"

#include <functional>

#include "i18n/tr.h"
#include "refusal.h"

namespace zr {

TwinTables::TwinTables(const DeviceTypeInfo& type) {
  RefusalsOf([&] { base_ = BuildBase("twins.zrc", type); });
  // Found by name a row at a time: a walk of the tree took a millisecond a row near the
  // end of a full base, at every turn of the line.
  byName_.emplace(base_->deviceInfo->name, base_->deviceInfo.get());
  byName_.emplace(base_->clock->name, base_->clock.get());
  std::function<void(ZR_TABLE&)> index = [&](ZR_TABLE& table) {
    byName_.emplace(table.name, &table);
    for (const auto& field : table.fields) {
      ZR_TABLE* sub = AsTable(*field);
      if (sub && sub->IsSubTable()) index(*sub);
    }
  };
  index(*base_);
}

TwinTables::~TwinTables() = default;

ZR_TABLE* TwinTables::Twin(const std::string& name) {
  const auto found = byName_.find(name);
  return found != byName_.end() ? found->second : base_->FindTable(name);
}

std::string TwinTables::Refusals(const ZR_TABLE& table, const std::string& values, ValueList list) {
  // A list of another length would be taken by position into the wrong fields: a
  // damaged blank on the line shifts every value after it.
  size_t expected = 0;
  for (const auto& field : table.fields) expected += list == ValueList::Answered || field->type->Kind() != TypeKind::File;
  const size_t items = CountValueItems(values);
  if (items != expected) {
    return table.name + " (" + table.GetDescription() + Tr("): неверное число значений в ответе устройства: ") +
           std::to_string(items) + Tr(" вместо ") + std::to_string(expected);
  }
  ZR_TABLE* twin = Twin(table.name);
  if (!twin) return "";
  const std::string refused = RefusalsOf([&] {
    if (list == ValueList::Answered) {
      twin->ParseValues(values);
    } else {
      twin->ParseSentValues(values);
    }
  });
  return refused.empty() ? "" : table.name + " (" + table.GetDescription() + "): " + refused;
}

}  // namespace zr
