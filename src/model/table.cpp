/*
 * Moves values between a tree of tables, the unit's value lists and an INI file, and finds the way
 * around that tree. A record owns its value holder and a table is such a holder, so the back
 * pointers from table to record and from record to table form the chain that Parent and Root
 * climb. Value lists carry no keys: parsing and composing both walk the fields in order and must
 * agree on it. Parsing uses the records' tracked sets and so moves marks, while loading from INI
 * does not.
 */
#include "table.h"

#include "ini_access.h"
#include "text.h"

namespace zr {
namespace {

// Everything up to the space counts as blank, tabs and line ends included. The cast keeps bytes
// from 0x80 up, as in Cyrillic text, from turning negative and being trimmed.
void TrimBlanks(std::string_view& text) {
  while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') text.remove_prefix(1);
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
}

// Drops everything up to and including the first `c`; nothing when there is none.
void DropThrough(std::string_view& text, char c) {
  const size_t at = text.find(c);
  if (at != std::string_view::npos) text.remove_prefix(at + 1);
}

// The text before the first `c`, empty when there is none.
std::string_view Before(std::string_view text, char c) {
  const size_t at = text.find(c);
  return at == std::string_view::npos ? std::string_view() : text.substr(0, at);
}

// Expects leading blanks trimmed. "12 5" gives "12" and leaves " 5"; the last item takes all that
// remains, and an empty rest gives an empty item.
std::string TakeBlankItem(std::string_view& rest) {
  const size_t blank = rest.find(' ');
  if (blank != std::string_view::npos && blank > 0) {
    std::string item(rest.substr(0, blank));
    rest.remove_prefix(blank);
    return item;
  }
  std::string item(rest);
  rest = {};
  return item;
}

// {a:NAME.EXT:b} names the unit's file; the local copy is NAME.wav.
std::string TakeFileItem(std::string_view& rest) {
  DropThrough(rest, '{');
  std::string_view item = Before(rest, '}');
  DropThrough(rest, '}');
  if (item.empty()) return {};
  // {a:MSG01.EXT:b} shrinks to MSG01.EXT:b, then to MSG01.EXT, and ends as MSG01.wav; only the
  // last extension is cut.
  DropThrough(item, ':');
  item = item.substr(0, item.find(':'));
  std::string name(item);
  const size_t dot = name.rfind('.');
  if (dot != std::string::npos) name.erase(dot);
  return name + ".wav";
}

std::string TakeStringItem(std::string_view& rest) {
  DropThrough(rest, '\'');
  std::string item(Before(rest, '\''));
  DropThrough(rest, '\'');
  return item;
}

}  // namespace

ZR_TABLE::ZR_TABLE() {
  name = "table name";
  description = "table description";
  value = "table value";
}

ZR_TABLE::ZR_TABLE(std::string tableName, std::string caption, std::string objectCode,
                   EditorPanel panel, uint8_t kind)
    : editorPanel(panel), kindCode(kind) {
  name = std::move(tableName);
  description = std::move(caption);
  value = std::move(objectCode);
}

std::string ZR_TABLE::GetDescription() const {
  if (const ZR_RECORD* desc = FindField("Desc")) {
    std::string shown = desc->GetDisplayText();
    if (!shown.empty()) return description + " : " + shown;
  }
  return description;
}

void ZR_TABLE::RefreshNode() {
  ZR_TABLE* root = Root();
  // The listener sits on the root; a tree without one stays silent.
  if (root->listener) root->listener->TableRefreshed(*this);
}

void ZR_TABLE::FillList(std::vector<ListItem>& list) const {
  list.clear();
  for (const auto& field : fields) {
    const ZR_TABLE* sub = AsTable(*field);
    if (sub && sub->visible) list.push_back({field->GetDescription(), field.get()});
  }
}

void ZR_TABLE::ParseValues(const std::string& text) { ParseValuesSkipping(text, -1); }

// The items are views into the text, which must outlive them, and keep their quotes or braces: 12
// 'a b' {c d} gives three items.
std::vector<std::string_view> SplitValueItems(std::string_view text) {
  std::vector<std::string_view> items;
  size_t pos = 0;
  auto blank = [&](size_t at) { return static_cast<unsigned char>(text[at]) <= ' '; };
  while (pos < text.size()) {
    if (blank(pos)) {
      ++pos;
      continue;
    }
    const size_t start = pos;
    const char open = text[pos];
    if (open == '\'' || open == '{') {
      // An item that is never closed runs to the end of the text.
      const size_t close = text.find(open == '{' ? '}' : '\'', pos + 1);
      pos = close == std::string_view::npos ? text.size() : close + 1;
    } else {
      while (pos < text.size() && !blank(pos)) ++pos;
    }
    items.push_back(text.substr(start, pos - start));
  }
  return items;
}

size_t CountValueItems(std::string_view text) { return SplitValueItems(text).size(); }

void ZR_TABLE::ParseSentValues(const std::string& text) { ParseValuesSkipping(text, -1, false); }

void ZR_TABLE::ParseValuesSkipping(const std::string& text, int skipBefore, bool files) {
  std::string_view rest = text;
  for (int i = 0; i < FieldCount(); ++i) {
    if (i == skipBefore) {
      TrimBlanks(rest);
      TakeBlankItem(rest);
    }
    ZR_RECORD& field = *fields[i];
    // Must agree with ComposeValues, which leaves out the same fields; the file name stays as it
    // was.
    if (!files && field.type->Kind() == TypeKind::File) continue;
    TrimBlanks(rest);
    std::string item;
    switch (field.type->Kind()) {
      case TypeKind::File: item = TakeFileItem(rest); break;
      case TypeKind::Str: item = TakeStringItem(rest); break;
      default: item = TakeBlankItem(rest); break;
    }
    // The item is already off the rest, so a refusal, which the record reports, does not shift the
    // fields after it. A list that is too short hands empty items to the remaining fields.
    field.SetValue(item);
  }
}

std::string ZR_TABLE::ComposeValues() const {
  std::string list;
  for (const auto& field : fields) {
    if (field->type->Kind() == TypeKind::File) continue;
    list += field->GetValue();
    list += ' ';
  }
  return list;
}

void ZR_TABLE::SaveToIni(IniAccess& file) const {
  for (const auto& field : fields) {
    if (const ZR_TABLE* sub = AsTable(*field)) {
      // The parent writes the flag into the sub-table's own section, so the table where the walk
      // starts gets none.
      file.WriteBool(sub->name, "isVisible", sub->visible);
      sub->SaveToIni(file);
    } else {
      field->SaveToIni(file, name);
    }
  }
}

void ZR_TABLE::LoadFromIni(const IniAccess& file) {
  for (const auto& field : fields) {
    if (ZR_TABLE* sub = AsTable(*field)) {
      // A sub-table whose flag is absent becomes hidden, yet its fields are still loaded.
      sub->visible = file.ReadBool(sub->name, "isVisible", false);
      sub->LoadFromIni(file);
    } else {
      field->LoadFromIni(file, name);
    }
  }
}

void ZR_TABLE::AddField(std::unique_ptr<ZR_RECORD> field) {
  // Parent and the record's change tracking go through this pointer; a record pushed into the
  // vector directly would lack both.
  field->table = this;
  fields.push_back(std::move(field));
}

ZR_RECORD* ZR_TABLE::AddField(std::unique_ptr<ZR_TYPE> type, std::string key, std::string code,
                              std::string caption) {
  AddField(std::make_unique<ZR_RECORD>(std::move(type), std::move(key), std::move(code),
                                       std::move(caption)));
  // The pointer stays good while the vector grows, since growth moves the owning pointers and not
  // the records.
  return fields.back().get();
}

ZR_RECORD* ZR_TABLE::FindField(const std::string& key) const {
  const int index = IndexOfKey(key);
  return index < 0 ? nullptr : fields[index].get();
}

ZR_RECORD* ZR_TABLE::FieldAt(int index) const {
  if (index < 0 || index >= FieldCount()) return nullptr;
  return fields[index].get();
}

std::string ZR_TABLE::KeyAt(int index) const {
  if (index == -1) return "0";
  const ZR_RECORD* field = FieldAt(index);
  return field ? field->key : std::string();
}

int ZR_TABLE::IndexOfKey(const std::string& key) const {
  // Keys are unique in any case; the program itself asks by the exact key, which is
  // found without folding.
  for (int i = 0; i < FieldCount(); ++i) {
    if (fields[i]->key == key) return i;
  }
  for (int i = 0; i < FieldCount(); ++i) {
    if (SameKey(fields[i]->key, key)) return i;
  }
  return -1;
}

void ZR_TABLE::DeleteAt(int index) {
  // Destroys the record and the value it owns, a whole sub-tree when that is a table, so pointers
  // into it go dead.
  if (index >= 0 && index < FieldCount()) fields.erase(fields.begin() + index);
}

ZR_TABLE* ZR_TABLE::Parent() const { return record ? record->table : nullptr; }

ZR_TABLE* ZR_TABLE::Root() {
  ZR_TABLE* top = this;
  while (ZR_TABLE* up = top->Parent()) top = up;
  return top;
}

std::vector<ZR_TABLE*> ZR_TABLE::TreeChildren() const {
  std::vector<ZR_TABLE*> children;
  for (const auto& field : fields) {
    ZR_TABLE* sub = AsTable(*field);
    if (sub && sub->IsSubTable() && sub->visible) children.push_back(sub);
  }
  return children;
}

ZR_RECORD* ZR_TABLE_LIST::AddTable(std::unique_ptr<ZR_TABLE> child) {
  std::string key = child->name;
  std::string code = child->value;
  // The caption is fixed at this moment; the record's GetDescription asks the table itself and so
  // follows later changes.
  std::string caption = child->GetDescription();
  return AddField(std::move(child), std::move(key), std::move(code), std::move(caption));
}

ZR_TABLE* AsTable(const ZR_RECORD& field) {
  // The kind alone decides the cast, so only classes derived from ZR_TABLE may report
  // TypeKind::Table.
  return field.type->Kind() == TypeKind::Table ? static_cast<ZR_TABLE*>(field.type.get()) : nullptr;
}

}  // namespace zr
