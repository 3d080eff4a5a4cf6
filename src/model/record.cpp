#include "record.h"

#include "ini_access.h"
#include "marks.h"
#include "refusal.h"
#include "table.h"

namespace zr {

ZR_RECORD::ZR_RECORD(std::unique_ptr<ZR_TYPE> fieldType, std::string fieldKey, std::string code,
                     std::string fieldCaption)
    : caption(std::move(fieldCaption)),
      key(std::move(fieldKey)),
      fieldCode(std::move(code)),
      type(std::move(fieldType)) {
  type->record = this;
}

template <typename Set, typename Observe>
bool ZR_RECORD::TrackedSet(Set set, Observe observe) {
  const auto before = observe();
  TableListener* listener = table ? table->Root()->listener : nullptr;
  // Only a listener asks for the value before; a value list sets hundreds of fields.
  const std::string valueBefore = listener ? type->GetValue() : std::string();
  const uint8_t markBefore = table ? table->mark : static_cast<uint8_t>(mkClear);
  bool ok;
  try {
    ok = set();
  } catch (const std::exception& error) {
    Report(key + " (" + caption + ") " + ": " + error.what());
    return false;
  }
  changed = ok && observe() != before;
  if (table) {
    if (changed) table->mark = mkChanged;
    if (listener && type->GetValue() != valueBefore) {
      listener->FieldChanged(*this, valueBefore, markBefore);
    }
    table->RefreshNode();
    PushMarkUp(*table);
  }
  return ok;
}

bool ZR_RECORD::SetValue(const std::string& text) {
  return TrackedSet([&] { return type->SetValue(text); }, [&] { return type->GetValue(); });
}

bool ZR_RECORD::SetValueInt(int number) {
  return TrackedSet([&] { return type->SetValueInt(number); }, [&] { return type->GetValueInt(); });
}

bool ZR_RECORD::SetValueText(const std::string& text) {
  return TrackedSet([&] { return type->SetValueText(text); },
                    [&] { return type->GetDisplayText(); });
}

bool ZR_RECORD::Track(const std::function<bool()>& change) {
  return TrackedSet(change, [&] { return type->GetValue(); });
}

void ZR_RECORD::SaveToIni(IniAccess& file, const std::string& section) const {
  file.Write(section, key, GetValue());
}

void ZR_RECORD::LoadFromIni(const IniAccess& file, const std::string& section) {
  // An absent key sets again the value the field holds; spelled out so that a file that
  // has the key does not pay for that value.
  if (auto found = file.Read(section, key)) type->SetValue(*found);
  else type->SetValue(GetValue());
}

}  // namespace zr
