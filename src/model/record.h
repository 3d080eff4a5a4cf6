// One field of a table: key, code and caption bound to a value holder. Its set
// operations are the only ways editors and the unit change a value, so that the
// table's change mark stays right.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "zr_type.h"

namespace zr {

class IniAccess;
class ZR_TABLE;

class ZR_RECORD {
 public:
  ZR_RECORD(std::unique_ptr<ZR_TYPE> fieldType, std::string fieldKey, std::string code,
            std::string fieldCaption);
  ZR_RECORD(const ZR_RECORD&) = delete;
  ZR_RECORD& operator=(const ZR_RECORD&) = delete;

  int GetValueInt() const { return type->GetValueInt(); }
  std::string GetDisplayText() const { return type->GetDisplayText(); }
  std::string GetValue() const { return type->GetValue(); }
  std::string GetDescription() const { return type->GetDescription(); }

  // Change-tracked sets. A refusal is reported as key (caption) : message, the value
  // and the mark stay, and the result is false.
  bool SetValue(const std::string& text);
  bool SetValueInt(int number);
  bool SetValueText(const std::string& text);
  // A change that a dialog makes to the type itself (the go-to-menu picker), tracked
  // and reported like the sets above.
  bool Track(const std::function<bool()>& change);

  void SaveToIni(IniAccess& file, const std::string& section) const;
  // Hands the file's text to the type without tracking or catching: a refusal by
  // exception ends the caller's load.
  void LoadFromIni(const IniAccess& file, const std::string& section);

  std::string caption;
  std::string key;
  std::string fieldCode;
  ZR_TABLE* table = nullptr;
  std::unique_ptr<ZR_TYPE> type;
  bool changed = false;

 private:
  template <typename Set, typename Observe>
  bool TrackedSet(Set set, Observe observe);
};

}  // namespace zr
