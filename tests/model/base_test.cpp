// Converting an open base to another device type's dimensions.
#include <gtest/gtest.h>

#include "model/base.h"

namespace zr {
namespace {

// Starts from a copy of the first device type, so whatever is not set here stays as it is there.
// The shrink test later converts back to that same type.
DeviceTypeInfo Smaller() {
  DeviceTypeInfo type = DeviceTypes()[0];
  type.configId = 39;
  type.numberGroupCount = 40;
  type.messageCount = 300;
  type.timetableCount = 10;
  type.profileCount = 20;
  type.menuCount = 60;
  type.mailboxCount = 30;
  return type;
}

TEST(ConvertBase, SameCountsChangeOnlyConfigId) {
  auto base = BuildBase("a.zrc", DefaultDeviceType());
  // Taken before the conversion, to show that equal counts leave the menu's values alone.
  const std::string before = base->FindTable("MENU(3)")->ComposeValues();
  ConvertBase(*base, *FindDeviceType(28));
  EXPECT_EQ(base->Type().configId, 28);
  EXPECT_EQ(base->deviceInfo->FindField("ConfigID")->GetValue(), "28");
  EXPECT_EQ(base->deviceInfo->mark, mkChanged);
  EXPECT_EQ(base->FindTable("MSGTABLES")->FieldCount(), 500);
  EXPECT_EQ(base->FindTable("MENU(3)")->ComposeValues(), before);
  // The change is marked on the device info table, while the base's own mark stays clear.
  EXPECT_EQ(base->mark, mkClear);
}

TEST(ConvertBase, ShrinkDropsTheLastEntriesAndGrowAppendsBracketedOnes) {
  auto base = BuildBase("a.zrc", DefaultDeviceType());
  // Menu 5 and number group 3 lie below the smaller limits of 60 and 40, so their values have to
  // survive both conversions.
  base->FindTable("MENU(5)")->FindField("Desc")->SetValue("keep");
  base->FindTable("EXTTABLE")->FindField("ExtTable[3]")->SetValue("10-19");

  ConvertBase(*base, Smaller());
  EXPECT_EQ(base->FindTable("EXTTABLE")->FieldCount(), 40);
  EXPECT_EQ(base->FindTable("MSGTABLES")->FieldCount(), 300);
  EXPECT_EQ(base->FindTable("TIMETABLES")->FieldCount(), 10);
  EXPECT_EQ(base->FindTable("PROFILES")->FieldCount(), 20);
  EXPECT_EQ(base->FindTable("MENUS")->FieldCount(), 60);
  EXPECT_EQ(base->FindTable("MAILBOXES")->FieldCount(), 30);
  // Numbering starts at 0, so 60 menus end with MENU(59).
  EXPECT_EQ(base->FindTable("MENU(60)"), nullptr);
  EXPECT_EQ(base->deviceInfo->FindField("ConfigID")->GetValue(), "39");

  ConvertBase(*base, DeviceTypes()[0]);
  EXPECT_EQ(base->FindTable("MENUS")->FieldCount(), 100);
  // The text was set without quotes, but GetValue returns it inside apostrophes.
  EXPECT_EQ(base->FindTable("MENU(5)")->FindField("Desc")->GetValue(), "'keep'");
  EXPECT_EQ(base->FindTable("EXTTABLE")->FindField("ExtTable[3]")->GetValue(), "10-19");
  struct Row {
    const char* name;
    const char* caption;
    const char* code;
  };
  // The indexes all lie at or past the smaller counts, so these tables were dropped and made anew.
  // Their code is a leading digit for the table group followed by the index, as in 5 and 60 for
  // 560.
  const Row appended[] = {
      {"MsgTable(300)", "сообщение[300]", "2300"},
      {"TIMETABLE(14)", "расписание[14]", "314"},
      {"PROFILES(20)", "профиль[20]", "420"},
      {"MENU(60)", "меню[60]", "560"},
      {"MAILBOX(49)", "почтовый ящик[49]", "649"},
  };
  for (const Row& row : appended) {
    const ZR_TABLE* table = base->FindTable(row.name);
    ASSERT_NE(table, nullptr) << row.name;
    EXPECT_EQ(table->description, row.caption);
    EXPECT_EQ(table->value, row.code);
  }
  // Menu 59 survived the shrink and keeps its caption without brackets, unlike the appended menu
  // 60.
  EXPECT_EQ(base->FindTable("MENU(59)")->description, "меню 59");
  const ZR_RECORD* group = base->FindTable("EXTTABLE")->FindField("ExtTable[45]");
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->fieldCode, "45");
  EXPECT_EQ(group->caption, "Группа номеров [45]");
  EXPECT_EQ(base->FindTable("MENU(60)")->FieldCount(), 29);
  // The description adds the mailbox's state to the stored caption.
  EXPECT_EQ(base->FindTable("MAILBOX(49)")->GetDescription(), "почтовый ящик[49]: свободен");
}

}  // namespace
}  // namespace zr
