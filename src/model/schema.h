// The table kinds of a configuration base and the fields each one creates. The order
// of creation is the order of the unit's value list: reordering breaks compatibility.
#pragma once

#include <memory>
#include <string>

#include "action.h"
#include "device_type.h"
#include "table.h"

namespace zr {

// What constructing a table needs: the dimensions and the base's action lists.
struct SchemaContext {
  const DeviceTypeInfo& type;
  const ActionLists& actions;
};

// A container of numbered tables; it can be filled for a device type and resized to
// another one.
class ContainerTable : public ZR_TABLE_LIST {
 public:
  using ZR_TABLE_LIST::ZR_TABLE_LIST;

  virtual int EntryCount(const DeviceTypeInfo& type) const = 0;
  // Entry n; `appended` entries (added by a conversion) carry the bracketed caption.
  virtual std::unique_ptr<ZR_TABLE> MakeEntry(const SchemaContext& context, int n,
                                              bool appended) const = 0;

  void Fill(const SchemaContext& context);
  // Drops the last entries or appends new ones; the remaining entries keep their values.
  void Resize(const SchemaContext& context);
};

class ZR_TABLE_SYSPARAM : public ZR_TABLE_OBJECT {
 public:
  explicit ZR_TABLE_SYSPARAM(const SchemaContext& context);
};

class ZR_TABLE_EXTTABLE : public ZR_TABLE_OBJECT {
 public:
  explicit ZR_TABLE_EXTTABLE(const SchemaContext& context);
  void AppendGroup(int n);
  void Resize(const DeviceTypeInfo& type);
};

class ZR_TABLE_MSGTABLE : public ZR_TABLE_OBJECT {
 public:
  ZR_TABLE_MSGTABLE(int n, std::string caption);
};

class ZR_TABLE_MSGTABLES : public ContainerTable {
 public:
  ZR_TABLE_MSGTABLES();
  int EntryCount(const DeviceTypeInfo& type) const override { return type.messageCount; }
  std::unique_ptr<ZR_TABLE> MakeEntry(const SchemaContext& context, int n, bool appended) const override;
};

class ZR_TABLE_TIMETABLE : public ZR_TABLE_OBJECT {
 public:
  ZR_TABLE_TIMETABLE(const SchemaContext& context, int n, std::string caption);
};

class ZR_TABLE_TIMETABLES : public ContainerTable {
 public:
  ZR_TABLE_TIMETABLES();
  int EntryCount(const DeviceTypeInfo& type) const override { return type.timetableCount; }
  std::unique_ptr<ZR_TABLE> MakeEntry(const SchemaContext& context, int n, bool appended) const override;
};

class ZR_TABLE_PROFILE : public ZR_TABLE_OBJECT {
 public:
  ZR_TABLE_PROFILE(const SchemaContext& context, int n, std::string caption);
};

class ZR_TABLE_PROFILES : public ContainerTable {
 public:
  ZR_TABLE_PROFILES();
  int EntryCount(const DeviceTypeInfo& type) const override { return type.profileCount; }
  std::unique_ptr<ZR_TABLE> MakeEntry(const SchemaContext& context, int n, bool appended) const override;
};

class ZR_TABLE_MENU : public ZR_TABLE_OBJECT {
 public:
  ZR_TABLE_MENU(const SchemaContext& context, int n, std::string caption);
};

class ZR_TABLE_MENUS : public ContainerTable {
 public:
  ZR_TABLE_MENUS();
  int EntryCount(const DeviceTypeInfo& type) const override { return type.menuCount; }
  std::unique_ptr<ZR_TABLE> MakeEntry(const SchemaContext& context, int n, bool appended) const override;
};

class ZR_TABLE_MAILBOX : public ZR_TABLE_OBJECT {
 public:
  ZR_TABLE_MAILBOX(int n, std::string caption);
  // The caption, ": " and the owner's number, or "свободен" for a free mailbox.
  std::string GetDescription() const override;
  // No owner number: the mailbox is not in use.
  bool Free() const;
  // Put in use for the owner of `owner`: the password starts as the owner's number, as far
  // as a password holds it. False, changing nothing, when the number is refused or empty.
  bool Create(const std::string& owner);
  // Out of use: the owner's number cleared; its other settings stay for the next owner.
  void Delete();

  int index;
};

class ZR_TABLE_MAILBOXES : public ContainerTable {
 public:
  ZR_TABLE_MAILBOXES();
  int EntryCount(const DeviceTypeInfo& type) const override { return type.mailboxCount; }
  std::unique_ptr<ZR_TABLE> MakeEntry(const SchemaContext& context, int n, bool appended) const override;
};

// Bytes of the unit's sound format a minute of recording takes.
inline constexpr uint64_t kUnitBytesPerMinute = 240000;
inline constexpr uint64_t kUnitBytesPerSecond = kUnitBytesPerMinute / 60;

class ZR_TABLE_DEVICEINFO : public ZR_TABLE_OBJECT {
 public:
  explicit ZR_TABLE_DEVICEINFO(int configId);
  // The unit sends a fifth item between ConfigID and FreeSpaceBytes; it is read past.
  void ParseValues(const std::string& text) override;
  // Bytes of free memory; a text that is not a number counts as none.
  uint64_t FreeBytes() const;
  // Minutes of recording the free memory holds.
  int64_t FreeMinutes() const;
};

class ZR_TABLE_CLOCK : public ZR_TABLE_OBJECT {
 public:
  ZR_TABLE_CLOCK();
};

// The day of the week (1 Monday .. 7 Sunday) as timetables name it.
const char* WeekdayName(int day);

inline bool IsMessageTable(const ZR_TABLE* table) { return dynamic_cast<const ZR_TABLE_MSGTABLE*>(table) != nullptr; }
inline bool IsMailbox(const ZR_TABLE* table) { return dynamic_cast<const ZR_TABLE_MAILBOX*>(table) != nullptr; }

// What follows the object code where the unit names a table's sound: "10" for a
// mailbox's greeting, nothing for a message.
inline std::string SoundSuffix(const ZR_TABLE& table) { return IsMailbox(&table) ? "10" : ""; }
// The sub-folder of a table's sound file in the message folder: its object code and
// suffix (mailbox 5, object code 605: "60510"). Message tables and mailboxes are the
// tables with a sound.
inline std::string SoundFolderName(const ZR_TABLE& table) { return table.value + SoundSuffix(table); }
// The field that names the table's sound file: "Desc" or "Greet".
inline const char* SoundFieldKey(const ZR_TABLE& table) { return IsMailbox(&table) ? "Greet" : "Desc"; }

}  // namespace zr
