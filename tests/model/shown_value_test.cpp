// How a value reads where people read it (compare, show --display, the report): choices
// and numbered entries in words, and the element a field is of first.
#include <gtest/gtest.h>

#include "i18n/tr.h"
#include "model/base.h"
#include "model/compare.h"
#include "model/device_type.h"

namespace zr {
namespace {

TEST(ShownValue, ChoicesAndEntriesReadInWords) {
  auto base = BuildBase("a.zrc", DefaultDeviceType());
  // Stores the value and hands back the field, so that a row can be set and read in one
  // expression. The values stay in the base for the rows that follow.
  auto set = [&](const char* table, const char* key, const char* value) {
    ZR_RECORD* field = base->FindTable(table)->FindField(key);
    EXPECT_TRUE(field->SetValue(value)) << key;
    return field;
  };
  // Needed before the rows run: an entry is shown with the label of the table it points to, so the
  // rows that choose menu 4 expect this description after the number.
  ASSERT_TRUE(base->FindTable("MENU(4)")->FindField("Desc")->SetValue("Касса"));
  struct Case {
    const char* table;
    const char* key;
    const char* value;
    const char* shown;
  };
  // The trailing space of the XferMode text is part of the expected value. An action reads as the
  // words for its kind, so 03 does not appear as a number.
  const Case cases[] = {
      {"SYSPARAM", "PulseDialing", "1", "импульсный"},
      {"SYSPARAM", "XferMode", "2", "несопровождаемый "},
      {"SYSPARAM", "PortTimeTable[2]", "3", "расписание 3"},
      {"PROFILES(1)", "TopMenu", "4", "меню 4 : Касса"},
      {"TIMETABLE(0)", "HolidayMenu[3]", "4", "меню 4 : Касса"},
      {"TIMETABLE(0)", "NightProfile", "7", "профиль 7"},
      {"MENU(0)", "MsgLng2", "12", "сообщение 12 : -"},
      {"MAILBOX(1)", "CallFwdMode", "1", "на другой номер"},
      {"SYSPARAM", "DTMFLenMs", "95", "95"},  // a number stays a number
      {"MENU(0)", "ActionTO", "03", "Ошибка ввода"},
  };
  for (const Case& c : cases) EXPECT_EQ(ShownValue(*set(c.table, c.key, c.value)), c.shown) << c.key;
}

// The bracketed part at the end of a caption moves to the front, and a comma before it goes away.
// The caption of ActionDTMF[1] names its digit in plain words without brackets, so it comes back
// unchanged.
TEST(FieldLabel, PutsTheElementFirst) {
  auto base = BuildBase("a.zrc", DefaultDeviceType());
  const auto label = [&](const char* table, const char* key) {
    return FieldLabel(*base->FindTable(table)->FindField(key));
  };
  EXPECT_EQ(label("TIMETABLE(0)", "DayStart[5]"), "[Пятница] Время начала рабочего дня");
  EXPECT_EQ(label("TIMETABLE(0)", "HolidayEnd[2]"), "[2] Дата конца для праздника");
  EXPECT_EQ(label("SYSPARAM", "DTMFLenMs"), "Длительность цифр DTMF(мс)");
  EXPECT_EQ(label("MENU(0)", "ActionDTMF[1]"), base->FindTable("MENU(0)")->FindField("ActionDTMF[1]")->caption);
}

}  // namespace
}  // namespace zr
