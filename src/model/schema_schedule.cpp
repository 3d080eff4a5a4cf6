// Weekly timetables and working profiles.
#include "calendar_types.h"
#include "schema.h"
#include "schema_fields.h"
#include "i18n/tr.h"

namespace zr {

using namespace schema;

namespace {

// Monday first, to fit the day numbers 1 to 7. The array keeps the source texts, and WeekdayName
// passes them through Tr at each call.
constexpr const char* kDayNames[] = {TrLater("Понедельник"), TrLater("Вторник"), TrLater("Среда"),      TrLater("Четверг"),
                                     TrLater("Пятница"),     TrLater("Суббота"), TrLater("Воскресение")};

}  // namespace

// Indexes with day - 1 and no range check, so the caller must pass 1 to 7; 7 reads the last entry,
// kDayNames[6].
const char* WeekdayName(int day) { return Tr(kDayNames[day - 1]); }

// Timetable n has object code 300 + n. Profile choices are limited by the profile count and
// holiday menus by the menu count, both taken from the device type at construction.
ZR_TABLE_TIMETABLE::ZR_TABLE_TIMETABLE(const SchemaContext& context, int n, std::string caption)
    : ZR_TABLE_OBJECT("TIMETABLE(" + N(n) + ")", std::move(caption), N(300 + n),
                      EditorPanel::Timetable, 252) {
  const DeviceTypeInfo& type = context.type;
  // 4 general fields, 7 day starts, 7 day ends and 4 groups of 10 holiday fields make 58.
  fields.reserve(58);
  AddField(Str(31), "Desc", "00", Tr("Описание расписания"));
  AddField(Int(0, type.profileCount - 1, 0), "DayProfile", "01", Tr("Дневной профиль"));
  AddField(Int(0, type.profileCount - 1, 0), "NightProfile", "02", Tr("Ночной профиль"));
  AddField(Int(0, type.profileCount - 1, 0), "HolidayProfile", "03", Tr("Праздничный профиль"));
  for (int d = 1; d <= 7; ++d) {
    // WeekdayName returns a const char*, which + cannot join to another one, so the first text is
    // made a std::string. Day 3 gives DayStart[3] with code 23, and its end below is DayEnd[3]
    // with code 33. The defaults 0000 and 2359 span the whole day.
    AddField(std::make_unique<ZR_TIME>("0000"), "DayStart[" + N(d) + "]", N(20 + d),
             std::string(Tr("Время начала рабочего дня, [")) + WeekdayName(d) + "]");
  }
  for (int d = 1; d <= 7; ++d) {
    AddField(std::make_unique<ZR_TIME>("2359"), "DayEnd[" + N(d) + "]", N(30 + d),
             std::string(Tr("Время конца рабочего дня, [")) + WeekdayName(d) + "]");
  }
  // Holidays count from 0, unlike the days. One holiday is spread over four groups that share the
  // last code digit: holiday 3 has its flag in 43, start in 53, end in 63 and menu in 73.
  for (int h = 0; h < 10; ++h) {
    AddField(Int(0, 1, 0), "UseHoliday[" + N(h) + "]", N(40 + h),
             Tr("Использовать данные для праздника[") + N(h) + "]");
  }
  for (int h = 0; h < 10; ++h) {
    AddField(std::make_unique<ZR_DATE_NOYEAR>(), "HolidayStart[" + N(h) + "]", N(50 + h),
             Tr("Дата начала для праздника[") + N(h) + "]");
  }
  for (int h = 0; h < 10; ++h) {
    AddField(std::make_unique<ZR_DATE_NOYEAR>(), "HolidayEnd[" + N(h) + "]", N(60 + h),
             Tr("Дата конца для праздника[") + N(h) + "]");
  }
  for (int h = 0; h < 10; ++h) {
    AddField(Int(0, type.menuCount - 1, 0), "HolidayMenu[" + N(h) + "]", N(70 + h),
             Tr("Стартовое меню для праздника[") + N(h) + "]");
  }
}

ZR_TABLE_TIMETABLES::ZR_TABLE_TIMETABLES()
    : ContainerTable("TIMETABLES", Tr("расписания работы"), "3XX", EditorPanel::Base, 252) {}

std::unique_ptr<ZR_TABLE> ZR_TABLE_TIMETABLES::MakeEntry(const SchemaContext& context, int n,
                                                         bool appended) const {
  return std::make_unique<ZR_TABLE_TIMETABLE>(
      context, n, appended ? Tr("расписание[") + N(n) + "]" : Tr("расписание ") + N(n));
}

ZR_TABLE_PROFILE::ZR_TABLE_PROFILE(const SchemaContext& context, int n, std::string caption)
    : ZR_TABLE_OBJECT("PROFILES(" + N(n) + ")", std::move(caption), N(400 + n),
                      EditorPanel::Profile, 251) {
  const DeviceTypeInfo& type = context.type;
  const ActionLists& lists = context.actions;
  // Profiles define the defaults, so none of their actions may be "default"; only the
  // digit actions keep the ones that take a number from the caller.
  auto actionD = [&] { return std::make_unique<ZR_ACTION>(lists, true, true); };
  // Differs from the menu's actionA in the second argument, which bars "default".
  auto actionB = [&] { return std::make_unique<ZR_ACTION>(lists, true, false); };
  fields.reserve(40);
  AddField(Str(31), "Desc", "00", Tr("Описание профиля"));
  AddField(Int(0, type.menuCount - 1, 0), "TopMenu", "01", Tr("Стартовое меню"));
  // Starts at 1, as the menu fields MsgLng1 to MsgLng3 do.
  AddField(Int(1, 3, 1), "Language", "02", Tr("Стартовый язык"));
  AddField(Int(1, 99, 1), "NRingsToPickup", "03", Tr("Число звонков до ответа на вызов"));
  // At least one character is required, which the default "-" meets; a mailbox owner's number may
  // be empty.
  AddField(Code("-", 1, 20), "OperNum", "04", Tr("Внутренний номер оператора"));
  AddField(actionD(), "ActionTO", "100", Tr("Действие по умолчанию - таймаут"));
  for (int i = 1; i <= 10; ++i) {
    // The remainder puts digit 0 last: i = 10 gives ActionDTMF[0] with code 110.
    const int digit = i % 10;
    AddField(actionB(), "ActionDTMF[" + N(digit) + "]", N(100 + i),
             Tr("Действие по умолчанию - ввод цифры ") + N(digit));
  }
  AddField(actionD(), "ActionSTAR", "111", Tr("Действие по умолчанию - ввод *"));
  AddField(actionD(), "ActionPOUND", "112", Tr("Действие по умолчанию - ввод #"));
  AddField(actionD(), "ActionFAX", "113", Tr("Действие по умолчанию -  сигнал факса"));
  // Codes 200 to 209 come before 31 to 48 because the place in the value list goes by creation and
  // not by code; sorting the fields by code would shift the values.
  for (int c = 0; c < 10; ++c) {
    AddField(actionD(), "PBXCmdActions[" + N(c) + "]", N(200 + c),
             Tr("Действие при получении команды ") + N(c) + Tr(" от УАТС"));
  }
  // The timers and the menus 41 to 46 use the same keys and codes as in ZR_TABLE_MENU, where
  // OvrProfileTimers and OvrProfileMenus stand beside them.
  AddField(Int(0, 240, 10), "Wait1stDigit", "31", Tr("Время ожидания набора первой цифры"));
  AddField(Int(1, 240, 5), "WaitInterDigit", "32", Tr("Время ожидания набора остальных цифр"));
  AddField(Int(1, 240, 25), "WaitForAnswer", "33", Tr("Время ожидания ответа при переводе вызова"));
  const int lastMenu = type.menuCount - 1;
  AddField(Int(0, lastMenu, 0), "MenuBadInput", "41", Tr("Меню 'Ошибка ввода'"));
  AddField(Int(0, lastMenu, 0), "MenuDialError", "42", Tr("Меню 'Ошибка набора'"));
  AddField(Int(0, lastMenu, 0), "MenuBusy", "43", Tr("Меню 'Абонент без почтового ящика занят'"));
  AddField(Int(0, lastMenu, 0), "MenuBusyMB", "44", Tr("Меню 'Абонент с почтовым ящиком занят'"));
  AddField(Int(0, lastMenu, 0), "MenuNA", "45",
           Tr("Меню 'Абонент без почтового ящика не отвечает/недоступен'"));
  AddField(Int(0, lastMenu, 0), "MenuNAMB", "46",
           Tr("Меню 'Абонент с почтовым ящиком не отвечает/недоступен'"));
  // The two operator menus have no counterpart in ZR_TABLE_MENU.
  AddField(Int(0, lastMenu, 0), "MenuOperBusy", "47", Tr("Меню 'Оператор занят'"));
  AddField(Int(0, lastMenu, 0), "MenuOperNA", "48", Tr("Меню 'Оператор не отвечает'"));
}

ZR_TABLE_PROFILES::ZR_TABLE_PROFILES()
    : ContainerTable("PROFILES", Tr("профили работы"), "4XX", EditorPanel::Base, 251) {}

std::unique_ptr<ZR_TABLE> ZR_TABLE_PROFILES::MakeEntry(const SchemaContext& context, int n,
                                                       bool appended) const {
  // Entry 4 reads "профиль 4" when filled and "профиль[4]" when appended.
  return std::make_unique<ZR_TABLE_PROFILE>(
      context, n, appended ? Tr("профиль[") + N(n) + "]" : Tr("профиль ") + N(n));
}

}  // namespace zr
