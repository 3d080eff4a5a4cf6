// The schema of a new base: tables, counts, keys, codes, descriptions and defaults.
#include <gtest/gtest.h>

#include <cctype>

#include "collect_reporter.h"
#include "model/base.h"

namespace zr {
namespace {

// Builds a new base for the default device type before a test and compares its tree with rows of
// literals. Tables are found by name through T, then their records by key or by position, so the
// order of fields is checked as well as their text. Two parameterized suites take rows from
// constant arrays: one reads codes, captions and defaults, the other writes a value that must be
// taken and then one that must be refused. Tests that provoke refusals create a CollectReporter
// first. The final test builds its own base for another device type and does without the fixture.
class SchemaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The path has a folder in front, while LayoutOfTheBase expects a description with the bare
    // "office.zrc", so cutting off the folder is tested too.
    base = BuildBase("c:\\bases\\office.zrc", DefaultDeviceType());
  }
  // The name must be one the base holds. ASSERT_NE works only in functions returning void, so a
  // wrong name is reported here by EXPECT_NE. The reference points into base and lasts as long as
  // it.
  ZR_TABLE& T(const std::string& name) {
    ZR_TABLE* table = base->FindTable(name);
    EXPECT_NE(table, nullptr) << name;
    return *table;
  }
  // Googletest makes a new fixture object for every test, so values written by one test don't
  // reach the next.
  std::unique_ptr<ZR_BASE> base;
};

// A top-level table is looked at from two sides: as a record of the base, with key, code and
// caption, and through AsTable as a table with its own description and field count. The caption
// and the description must be the same text.
TEST_F(SchemaTest, LayoutOfTheBase) {
  struct Row {
    const char* name;
    const char* caption;
    const char* code;
    int fields;
    uint8_t kind;
  };
  // The rows stand in the order of the base's fields, since the loop pairs row i with FieldAt(i).
  // Codes with XX belong to containers whose tables put their number there: TIMETABLE(14) under
  // "3XX" has the code "314".
  const Row rows[] = {
      {"SYSPARAM", "системные параметры", "0", 79, 255},
      {"EXTTABLE", "группы разрешенных номеров", "1", 50, 254},
      {"MSGTABLES", "файлы сообщений", "2", 500, 253},
      {"TIMETABLES", "расписания работы", "3XX", 15, 252},
      {"PROFILES", "профили работы", "4XX", 30, 251},
      {"MENUS", "голосовые меню", "5XX", 100, 250},
      {"MAILBOXES", "почтовые ящики", "6XX", 50, 249},
  };
  EXPECT_EQ(base->name, "ZR_BASE");
  EXPECT_EQ(base->description, "База настроек: office.zrc");
  // The value of the whole base is the code of its device type, the same "29" that ConfigID in
  // DEVICEINFO starts with.
  EXPECT_EQ(base->value, "29");
  // This has to stop the test on a mismatch, because the loop below reads seven fields by
  // position.
  ASSERT_EQ(base->FieldCount(), 7);
  for (int i = 0; i < 7; ++i) {
    const ZR_RECORD& field = *base->FieldAt(i);
    const ZR_TABLE& table = *AsTable(field);
    EXPECT_EQ(field.key, rows[i].name);
    EXPECT_EQ(field.fieldCode, rows[i].code);
    EXPECT_EQ(field.caption, rows[i].caption);
    EXPECT_EQ(table.description, rows[i].caption);
    EXPECT_EQ(table.FieldCount(), rows[i].fields) << rows[i].name;
    EXPECT_EQ(table.kindCode, rows[i].kind);
    EXPECT_TRUE(table.visible);
    EXPECT_EQ(table.mark, mkClear);
  }
}

TEST_F(SchemaTest, NumberedTables) {
  struct Row {
    const char* container;
    // Position in the container, counted from 0; it equals the number in brackets in the table's
    // name.
    int index;
    const char* name;
    const char* caption;
    const char* code;
    int fields;
  };
  // Mostly the last table of a container, where a wrong count or a wrong width of the number
  // shows: index 499 of 500 message tables gives "2499", index 49 of 50 mailboxes gives "649".
  const Row rows[] = {
      {"MSGTABLES", 0, "MsgTable(0)", "сообщение 0", "2000", 1},
      {"MSGTABLES", 499, "MsgTable(499)", "сообщение 499", "2499", 1},
      {"TIMETABLES", 14, "TIMETABLE(14)", "расписание 14", "314", 58},
      {"PROFILES", 0, "PROFILES(0)", "профиль 0", "400", 40},
      {"PROFILES", 29, "PROFILES(29)", "профиль 29", "429", 40},
      {"MENUS", 99, "MENU(99)", "меню 99", "599", 29},
      {"MAILBOXES", 49, "MAILBOX(49)", "ящик 49", "649", 16},
  };
  for (const Row& row : rows) {
    // The name and the code are each kept twice, on the record in the container and on the table
    // itself, and the two copies must agree.
    const ZR_RECORD& field = *T(row.container).FieldAt(row.index);
    const ZR_TABLE& table = *AsTable(field);
    EXPECT_EQ(field.key, row.name);
    EXPECT_EQ(table.name, row.name);
    EXPECT_EQ(table.description, row.caption);
    EXPECT_EQ(table.value, row.code);
    EXPECT_EQ(field.fieldCode, row.code);
    EXPECT_EQ(table.FieldCount(), row.fields) << row.name;
  }
  // DEVICEINFO and CLOCK are held by the base directly and aren't among its seven fields, so they
  // are checked apart. FindTable must still return the very same DEVICEINFO object, hence the
  // comparison of pointers.
  EXPECT_EQ(base->deviceInfo->FieldCount(), 5);
  EXPECT_EQ(base->deviceInfo->value, "90");
  EXPECT_EQ(base->clock->FieldCount(), 3);
  EXPECT_EQ(base->clock->value, "91");
  EXPECT_EQ(base->FindTable("DEVICEINFO"), base->deviceInfo.get());
}

struct FieldRow {
  const char* table;
  const char* key;
  const char* code;
  const char* caption;
  const char* stored;  // default in stored form
};

// Inherits the fixture, so every row of kFields gets a base of its own, with the defaults
// untouched.
class FieldSchemaTest : public SchemaTest, public ::testing::WithParamInterface<FieldRow> {};

TEST_P(FieldSchemaTest, KeyCodeCaptionDefault) {
  const FieldRow& row = GetParam();
  const ZR_RECORD* field = T(row.table).FindField(row.key);
  ASSERT_NE(field, nullptr) << row.table << " " << row.key;
  // The key is compared again after the lookup, so a search that matched loosely, for instance in
  // another case, would show up here.
  EXPECT_EQ(field->key, row.key);
  EXPECT_EQ(field->fieldCode, row.code);
  EXPECT_EQ(field->caption, row.caption);
  EXPECT_EQ(field->GetValue(), row.stored);
}

// A sample of fields, with at least one from each kind of table. In arrays the code carries the
// index: PassthroughMode[2][5] is "725", DayEnd[7] is "37". Digit 0 follows digit 9, so
// ActionDTMF[9] is "109" and ActionDTMF[0] is "110". The backslashes in the SoftVer default keep
// two question marks and a quote from being read as a trigraph.
const FieldRow kFields[] = {
    {"SYSPARAM", "Password[1]", "01", "Пароль настройки", "8051"},
    {"SYSPARAM", "Password[3]", "03", "Пароль уровня 3", "7315"},
    {"SYSPARAM", "AdminModeCode", "05", "Код входа в режим настройки", "*317*4"},
    {"SYSPARAM", "DTMFLenMs", "11", "Длительность цифр DTMF(мс)", "80"},
    {"SYSPARAM", "WaitAfterPickupMs", "21", "Пауза перед началом работы при ответе на вызов (мс)", "2000"},
    {"SYSPARAM", "\u0421odeXferLocal", "30", "Код перевода вызова (внутренний звонок)", "*6*7*0"},
    {"SYSPARAM", "COCallMask", "34", "Маска внешнего звонка ", "-"},
    {"SYSPARAM", "CodeRingback", "40", "Код 'Абонент свободен, идет вызов'", "-"},
    {"SYSPARAM", "PBXCmdTable[7]", "57", "Код команды 7 от УАТС", "-"},
    {"SYSPARAM", "PortTimeTable[6]", "606", "Расписание для порта 6", "0"},
    {"SYSPARAM", "PassthroughMode[2][2]", "722", "Включен 2", "0"},
    {"SYSPARAM", "PassthroughMode[2][5]", "725", "Порт 5", "0"},
    {"EXTTABLE", "ExtTable[7]", "7", "Группа номеров [7]", "-"},
    {"MsgTable(5)", "Desc", "0", "имя файла", "-"},
    {"TIMETABLE(0)", "Desc", "00", "Описание расписания", "''"},
    {"TIMETABLE(0)", "DayStart[1]", "21", "Время начала рабочего дня, [Понедельник]", "0000"},
    {"TIMETABLE(0)", "DayEnd[7]", "37", "Время конца рабочего дня, [Воскресение]", "2359"},
    {"TIMETABLE(0)", "HolidayEnd[9]", "69", "Дата конца для праздника[9]", "0101"},
    {"TIMETABLE(0)", "HolidayMenu[0]", "70", "Стартовое меню для праздника[0]", "0"},
    {"PROFILES(3)", "NRingsToPickup", "03", "Число звонков до ответа на вызов", "1"},
    {"PROFILES(3)", "ActionTO", "100", "Действие по умолчанию - таймаут", "02"},
    {"PROFILES(3)", "ActionDTMF[0]", "110", "Действие по умолчанию - ввод цифры 0", "02"},
    {"PROFILES(3)", "ActionFAX", "113", "Действие по умолчанию -  сигнал факса", "02"},
    {"PROFILES(3)", "PBXCmdActions[9]", "209", "Действие при получении команды 9 от УАТС", "02"},
    {"PROFILES(3)", "WaitForAnswer", "33", "Время ожидания ответа при переводе вызова", "25"},
    {"PROFILES(3)", "MenuOperNA", "48", "Меню 'Оператор не отвечает'", "0"},
    {"MENU(2)", "ActionDTMF[9]", "109", "Действие - ввод цифры 9", "00"},
    {"MENU(2)", "ActionSTAR", "111", "Действие  - ввод *", "00"},
    {"MENU(2)", "OvrProfileMenus", "40", "использовать собственные меню обработки ошибок", "0"},
    {"MENU(2)", "MenuNAMB", "46", "Меню 'Абонент с почтовым ящиком не отвечает/недоступен'", "0"},
    {"MAILBOX(4)", "Pwd", "02", "Пароль ящика", "86"},
    {"MAILBOX(4)", "Greet", "10", "Приветствие", "-"},
    {"MAILBOX(4)", "AnnouncePeriodMin", "21", "Интервал оповещений в минутах", "30"},
    {"MAILBOX(4)", "CallFwdNum", "32", "Номер телефона для переадресации", "-"},
    {"DEVICEINFO", "SoftVer", "2", "Версия ПО в формате A.BB.CC ", "'?.?\?.?\?'"},
    {"DEVICEINFO", "ConfigID", "3", "Код конфигурации", "29"},
    {"DEVICEINFO", "FreeSpaceBytes", "9", "Объем свободного места в памяти в байтах ", "0"},
    {"CLOCK", "Date", "0", "Текущая дата (ddmmyy)", "010101"},
    {"CLOCK", "Time", "1", "Текущее время (hhmm)", "0000"},
    {"CLOCK", "Seconds", "2", "Текущее время (секунды)", "0"},
};

// Googletest takes only ASCII letters, digits and underscores in the name of a parameterized test,
// so other characters become "_": SYSPARAM with Password[1] gives "SYSPARAM_Password_1_". The cast
// is needed because isalnum is undefined for negative char values, which the bytes of a Cyrillic
// letter can be.
std::string RowName(const std::string& table, const std::string& key) {
  std::string name;
  for (char c : table + "_" + key) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Fields, FieldSchemaTest, ::testing::ValuesIn(kFields), [](const auto& info) {
  return RowName(info.param.table, info.param.key) + "_" + std::to_string(info.index);
});

// Takes one property of the fields in table order, so the tests below can check positions by
// index: the codes when the flag is true, the keys otherwise.
std::vector<std::string> Column(const ZR_TABLE& table, bool codes) {
  std::vector<std::string> out;
  for (const auto& field : table.fields) out.push_back(codes ? field->fieldCode : field->key);
  return out;
}

// A mailbox put in use starts with its owner's number as its password, as far as a
// password holds it; taken out of use, only the owner goes.
TEST_F(SchemaTest, AMailboxIsCreatedForItsOwnerAndDeletedKeepingItsSettings) {
  test::CollectReporter reporter;
  // The cast to a reference throws if the table is of another class, which fails the test at once.
  auto& mailbox = dynamic_cast<ZR_TABLE_MAILBOX&>(*base->FindTable("MAILBOX(5)"));
  ASSERT_TRUE(mailbox.Free());
  EXPECT_FALSE(mailbox.Create(""));
  EXPECT_FALSE(mailbox.Create("12a"));  // refused, and said: the mailbox stays free
  // Two refusals have left one message: an empty owner is turned down silently, a wrong character
  // is reported.
  EXPECT_EQ(reporter.messages.size(), 1u);
  EXPECT_TRUE(mailbox.Free());
  // Twelve digits fit the owner's number but not the password, which takes the first ten.
  ASSERT_TRUE(mailbox.Create("123456789012"));
  EXPECT_EQ(mailbox.FindField("Pwd")->GetValue(), "1234567890");
  ASSERT_TRUE(mailbox.FindField("MaxMsgs")->SetValue("77"));
  mailbox.Delete();
  EXPECT_TRUE(mailbox.Free());
  EXPECT_EQ(mailbox.FindField("MaxMsgs")->GetValue(), "77");
}

// Codes have gaps ("03" is followed by "05", then "10"), so a position can't be worked out from a
// code and is pinned separately. The PassthroughMode block starts at 43 with six entries per first
// index: [2][1] is at 43 + 6 = 49, and [6][6] at 43 + 30 + 5 = 78, the last of 79.
TEST_F(SchemaTest, SysparamOrderAndCodes) {
  const auto keys = Column(T("SYSPARAM"), false);
  const auto codes = Column(T("SYSPARAM"), true);
  EXPECT_EQ(std::vector<std::string>(codes.begin(), codes.begin() + 5),
            (std::vector<std::string>{"01", "02", "03", "05", "10"}));
  EXPECT_EQ(keys[14], "\u0421odeXferLocal");
  EXPECT_EQ(keys[27], "PBXCmdTable[0]");
  EXPECT_EQ(keys[37], "PortTimeTable[1]");
  EXPECT_EQ(keys[43], "PassthroughMode[1][1]");
  EXPECT_EQ(keys[44], "PassthroughMode[1][2]");
  EXPECT_EQ(keys[49], "PassthroughMode[2][1]");
  EXPECT_EQ(keys[78], "PassthroughMode[6][6]");
  EXPECT_EQ(codes[78], "766");
  // The key begins with the Cyrillic letter U+0421, which looks like a Latin C. Spelled with the
  // Latin letter it must not be found, so lookups have to use the escape.
  EXPECT_EQ(T("SYSPARAM").FindField("CodeXferLocal"), nullptr);
}

// Digits run as on a telephone keypad, 1 to 9 and then 0: in a profile they take positions 6 to
// 14, and 0 takes 15.
TEST_F(SchemaTest, ProfileAndMenuDigitOrder) {
  const auto profile = Column(T("PROFILES(0)"), false);
  EXPECT_EQ(profile[6], "ActionDTMF[1]");
  EXPECT_EQ(profile[14], "ActionDTMF[9]");
  EXPECT_EQ(profile[15], "ActionDTMF[0]");
  EXPECT_EQ(profile.back(), "MenuOperNA");
  const auto menu = Column(T("MENU(0)"), false);
  EXPECT_EQ(menu[14], "ActionDTMF[0]");
  EXPECT_EQ(menu.back(), "MenuNAMB");
}

TEST_F(SchemaTest, ActionListsOfTheFields) {
  auto list = [&](const char* table, const char* key) {
    // The static_cast checks nothing, so the key must name a field whose type is an action.
    const auto& action = static_cast<const ZR_ACTION&>(*T(table).FindField(key)->type);
    return base->actions.LetterOf(action.kinds);
  };
  // The list depends on both the table and the event: digits get 'B' in a profile and 'A' in a
  // menu, a timeout 'D' and 'C'.
  EXPECT_EQ(list("PROFILES(0)", "ActionDTMF[5]"), 'B');
  EXPECT_EQ(list("PROFILES(0)", "ActionTO"), 'D');
  EXPECT_EQ(list("PROFILES(0)", "PBXCmdActions[0]"), 'D');
  EXPECT_EQ(list("MENU(0)", "ActionDTMF[3]"), 'A');
  EXPECT_EQ(list("MENU(0)", "ActionTO"), 'C');
  EXPECT_EQ(list("MENU(0)", "ActionFAX"), 'C');
}

struct LimitRow {
  const char* table;
  const char* key;
  const char* accepted;
  const char* refused;
};

class LimitTest : public SchemaTest, public ::testing::WithParamInterface<LimitRow> {};

// The order matters: the accepted value goes in first, so the last check proves that the refused
// one left it in place and that it is stored exactly as given.
TEST_P(LimitTest, AcceptsAndRefuses) {
  test::CollectReporter reporter;
  ZR_RECORD* field = T(GetParam().table).FindField(GetParam().key);
  ASSERT_NE(field, nullptr);
  EXPECT_TRUE(field->SetValue(GetParam().accepted)) << reporter.Last();
  EXPECT_FALSE(field->SetValue(GetParam().refused));
  EXPECT_EQ(field->GetValue(), GetParam().accepted);
}

// Many pairs sit on both sides of a limit. References stop at the last table: 14 for 15
// timetables, 29 for 30 profiles, 499 for 500 messages. The same key may differ by table:
// WaitForAnswer refuses 0 in a profile and takes it in a menu. Other rows are refused for their
// form, such as the falling range "199-100" or the letter in "*6a".
const LimitRow kLimits[] = {
    {"SYSPARAM", "PortTimeTable[3]", "14", "15"},
    {"SYSPARAM", "COCallMask", "1234567890", "12345678901"},
    {"SYSPARAM", "CodeXferCOCall", "*6*7*0", "12-3"},
    {"SYSPARAM", "PBXCmdTable[1]", "*503", "*6a"},
    {"EXTTABLE", "ExtTable[0]", "100-199", "199-100"},
    {"TIMETABLE(1)", "DayProfile", "29", "30"},
    {"TIMETABLE(1)", "HolidayMenu[9]", "99", "100"},
    {"PROFILES(1)", "Language", "3", "4"},
    {"PROFILES(1)", "Language", "1", "0"},
    {"PROFILES(1)", "NRingsToPickup", "99", "0"},
    {"PROFILES(1)", "WaitInterDigit", "1", "0"},
    {"PROFILES(1)", "WaitForAnswer", "240", "0"},
    {"PROFILES(1)", "Wait1stDigit", "0", "241"},
    {"PROFILES(1)", "OperNum", "-", "123456789012345678901"},
    {"MENU(1)", "MsgLng1", "499", "500"},
    {"MENU(1)", "WaitForAnswer", "0", "241"},
    {"MENU(1)", "WaitInterDigit", "1", "0"},
    {"MAILBOX(1)", "Pwd", "1234567890", "1"},
    {"MAILBOX(1)", "OwnerNum", "-", "1*"},
    {"DEVICEINFO", "SerialNum", "4294967295", "4294967296"},
    {"CLOCK", "Seconds", "59", "60"},
};

// The index keeps test names unique, which googletest demands: Language of PROFILES(1) has two
// rows, ending in "_7" and "_8".
INSTANTIATE_TEST_SUITE_P(Limits, LimitTest, ::testing::ValuesIn(kLimits), [](const auto& info) {
  return RowName(info.param.table, info.param.key) + "_" + std::to_string(info.index);
});

// Code 28 must reach both ConfigID and the base's own value, while SYSPARAM keeps the 79 fields it
// has for the default type.
TEST(SchemaTypes, UsbBaseStartsWithItsCode) {
  auto base = BuildBase("u.zrc", *FindDeviceType(28));
  EXPECT_EQ(base->deviceInfo->FindField("ConfigID")->GetValue(), "28");
  EXPECT_EQ(base->value, "28");
  EXPECT_EQ(base->FindTable("SYSPARAM")->FieldCount(), 79);
}

}  // namespace
}  // namespace zr
