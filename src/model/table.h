// Tables: ordered, keyed lists of fields. A table is itself a value type, so a field can
// hold a whole table; that is how containers and the base hold their tables.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "record.h"
#include "zr_type.h"

namespace zr {

class IniAccess;
class ZR_TABLE;

// Tick marks; a table marked above mkClear takes part in the next read or write run.
enum Mark : uint8_t { mkClear = 1, mkTicked = 2, mkMixed = 3, mkChanged = 4 };

// The panel that edits a table; the front end maps it to a widget.
enum class EditorPanel { Empty, Base, Sysparam, Exttable, Msgtable, Timetable, Profile, Menu, Mailbox, DeviceInfo, Clock };

// Told when a table's mark or label may have changed; the tree adapts to it.
class TableListener {
 public:
  virtual ~TableListener() = default;
  virtual void TableRefreshed(ZR_TABLE& table) = 0;
  // A field's stored text changed through a tracked set: its text and its table's mark
  // before (the field holds the new ones).
  virtual void FieldChanged(ZR_RECORD& /*field*/, const std::string& /*before*/, uint8_t /*markBefore*/) {}
};

struct ListItem {
  std::string text;
  ZR_RECORD* record;
};

class ZR_TABLE : public ZR_TYPE {
 public:
  ZR_TABLE();
  ZR_TABLE(std::string tableName, std::string caption, std::string objectCode, EditorPanel panel,
           uint8_t kind);

  TypeKind Kind() const override { return TypeKind::Table; }
  // The caption, with " : " and the display text of a non-empty "Desc" field.
  std::string GetDescription() const override;

  // Only containers and tables of plain fields are nodes of the tree.
  virtual bool IsSubTable() const { return false; }
  // Announces the mark and label to the listener of the tree this table is in.
  virtual void RefreshNode();
  // Labels of the visible tables among the fields, with their fields.
  virtual void FillList(std::vector<ListItem>& list) const;
  // Fills the fields from the unit's value list (change-tracked).
  virtual void ParseValues(const std::string& text);
  // The unit's value list: every value but message files, each followed by a blank.
  virtual std::string ComposeValues() const;
  // The inverse of ComposeValues: a list as it is sent to the unit, without message files.
  void ParseSentValues(const std::string& text);
  virtual void SaveToIni(IniAccess& file) const;
  virtual void LoadFromIni(const IniAccess& file);

  void AddField(std::unique_ptr<ZR_RECORD> field);
  ZR_RECORD* AddField(std::unique_ptr<ZR_TYPE> type, std::string key, std::string code,
                      std::string caption);
  ZR_RECORD* FindField(const std::string& key) const;
  ZR_RECORD* FieldAt(int index) const;
  int FieldCount() const { return static_cast<int>(fields.size()); }
  std::string KeyAt(int index) const;
  int IndexOfKey(const std::string& key) const;
  void DeleteAt(int index);

  // The table whose field holds this one, and the top of that chain.
  ZR_TABLE* Parent() const;
  ZR_TABLE* Root();
  // The visible sub-tables: this table's children in the tree.
  std::vector<ZR_TABLE*> TreeChildren() const;

  EditorPanel editorPanel = EditorPanel::Empty;
  std::vector<std::unique_ptr<ZR_RECORD>> fields;
  uint8_t kindCode = 0;
  uint8_t mark = mkClear;
  bool visible = true;
  TableListener* listener = nullptr;  // set on the root of a shown tree

 protected:
  // ParseValues that reads past one item before the field at `skipBefore`; without
  // `files` the list has no items for message files (as it is sent).
  void ParseValuesSkipping(const std::string& text, int skipBefore, bool files = true);
};

class ZR_TABLE_OBJECT : public ZR_TABLE {
 public:
  using ZR_TABLE::ZR_TABLE;
  bool IsSubTable() const override { return true; }
};

class ZR_TABLE_LIST : public ZR_TABLE {
 public:
  using ZR_TABLE::ZR_TABLE;
  bool IsSubTable() const override { return true; }
  // Adds a table as a field keyed by its name, coded by its object code and captioned
  // by its label.
  ZR_RECORD* AddTable(std::unique_ptr<ZR_TABLE> child);
};

// The items of a value list as the unit sends it: a quoted text or a braced file item is
// one item whatever blanks it holds.
std::vector<std::string_view> SplitValueItems(std::string_view text);
size_t CountValueItems(std::string_view text);

// The table a field holds, or none.
ZR_TABLE* AsTable(const ZR_RECORD& field);

}  // namespace zr
