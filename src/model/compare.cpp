/*
 * Visits the values of a base one by one and builds the comparison and the copy on that walk.
 * CompareBases and CopyOfBase find the matching field in the second base by table name and field
 * key, and work on stored texts. ShownValue and FieldLabel turn a field into text for people.
 */
#include "compare.h"

#include "call_flow.h"
#include "choices.h"
#include "i18n/tr.h"

namespace zr {

bool IsSecretKey(std::string_view key) {
  return key.starts_with("Password") || key == "Pwd" || key == "AdminModeCode";
}


// Goes depth first: a field that is itself a table is entered and not passed to `visit`, so the
// callback gets plain fields with the table directly above them.
void ForEachField(ZR_TABLE& table, const std::function<void(ZR_TABLE&, ZR_RECORD&)>& visit) {
  for (const auto& field : table.fields) {
    if (ZR_TABLE* sub = AsTable(*field)) {
      ForEachField(*sub, visit);
    } else {
      visit(table, *field);
    }
  }
}

void ForEachFieldOfBase(ZR_BASE& base, const std::function<void(ZR_TABLE&, ZR_RECORD&)>& visit) {
  ForEachField(base, visit);
  ForEachField(*base.deviceInfo, visit);
}

std::string ShownValue(const ZR_RECORD& field) {
  if (const auto* action = dynamic_cast<const ZR_ACTION*>(field.type.get())) return action->GetWords();
  // -1 stands for a value that is no number: it fails both range tests below and falls through to
  // the display text.
  const int value = field.type->Kind() == TypeKind::Int ? field.GetValueInt() : -1;
  const std::vector<const char*>& choices = ChoicesOf(field.key);
  if (value >= 0 && value < static_cast<int>(choices.size())) return Tr(choices[static_cast<size_t>(value)]);
  // An entry named by number reads as the editors' list shows it: "меню 3 : Продажи".
  const char* referred = ReferredContainer(field);
  auto* base = referred && field.table ? dynamic_cast<ZR_BASE*>(field.table->Root()) : nullptr;
  if (const ZR_TABLE* entry = base && value >= 0 ? EntryOf(*base, referred, value) : nullptr) {
    return entry->GetDescription();
  }
  return field.GetDisplayText();
}

std::string FieldLabel(const ZR_RECORD& field) {
  const std::string& caption = field.caption;
  const size_t open = caption.rfind('[');
  // A caption that does not end in a bracketed part, or is nothing but one, stays as it is.
  if (caption.empty() || caption.back() != ']' || open == std::string::npos || open == 0) return caption;
  std::string rest = caption.substr(0, open);
  while (!rest.empty() && (rest.back() == ' ' || rest.back() == ',')) rest.pop_back();
  return caption.substr(open) + " " + rest;
}

std::vector<Difference> CompareBases(ZR_BASE& base, ZR_BASE& other, FileNames files) {
  std::vector<Difference> differences;
  ForEachFieldOfBase(base, [&](ZR_TABLE& table, ZR_RECORD& field) {
    // What the unit reports about itself is not configuration, and a file does not load
    // it; only the type is both.
    if (&table == base.deviceInfo.get() && field.key != "ConfigID") return;
    if (files == FileNames::Skipped && field.type->Kind() == TypeKind::File) return;
    ZR_TABLE* counterpartTable = other.FindTable(table.name);
    // A field the other base lacks is passed over, not reported as a difference.
    ZR_RECORD* counterpart = counterpartTable ? counterpartTable->FindField(field.key) : nullptr;
    if (counterpart && counterpart->GetValue() != field.GetValue()) differences.push_back({&table, &field, counterpart});
  });
  return differences;
}

std::unique_ptr<ZR_BASE> CopyOfBase(ZR_BASE& base) {
  std::unique_ptr<ZR_BASE> copy = BuildBase(base.FileName(), base.Type());
  ForEachFieldOfBase(base, [&](ZR_TABLE& table, ZR_RECORD& field) {
    ZR_TABLE* twin = copy->FindTable(table.name);
    // A field without a twin is skipped, so the copy keeps whatever BuildBase gave it.
    ZR_RECORD* counterpart = twin ? twin->FindField(field.key) : nullptr;
    // Stored texts the base already took: no check, no report, no tracking.
    if (counterpart) counterpart->type->SetValue(field.GetValue());
  });
  return copy;
}

}  // namespace zr
