// Whether a table would take a value list, asked of its twin in a base of the same device
// type so that nothing changes until the answer is yes: a run asks it of what a unit
// answers before the values reach the open base, the simulated unit of what it is sent
// before its own base takes it.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "base.h"

namespace zr {

// A unit's answer holds an item for each message file; what is sent to it holds none.
enum class ValueList { Answered, Sent };

class TwinTables {
 public:
  explicit TwinTables(const DeviceTypeInfo& type);
  ~TwinTables();

  const DeviceTypeInfo& type() const { return base_->Type(); }
  ZR_BASE& base() { return *base_; }
  // The twin of the table named `name`; null when the type has none.
  ZR_TABLE* Twin(const std::string& name);
  // Why `table` would not take `values`: a count of items other than its fields', or what
  // its fields refuse; empty when it would take them all. The twin holds them after.
  std::string Refusals(const ZR_TABLE& table, const std::string& values, ValueList list);

 private:
  std::unique_ptr<ZR_BASE> base_;
  std::map<std::string, ZR_TABLE*> byName_;
};

}  // namespace zr
