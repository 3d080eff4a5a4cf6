// The consistency check, one small base per rule, and the call flow it follows.
#include <gtest/gtest.h>

#include <map>

#include "model/call_flow.h"
#include "model/consistency.h"
#include "fake_folder.h"

namespace zr {
namespace {

// GoogleTest builds a new fixture object for each test, so every test starts from its own base and
// folder and no setting carries over. Findings runs the check again on each call, so a test can
// change a field, check, change another and check once more. The lists are compared whole, so
// their order counts too.
class ConsistencyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    base = BuildBase("/tmp/check.zrc", DefaultDeviceType());
    // The clean base: what every port reaches by default (menu 0, language 1) plays
    // message 0, which has its file.
    Set("MsgTable(0)", "Desc", "hello.wav");
    // Naming a file in the table is not enough: without this entry message 0 would be reported as
    // missing from the folder, as gone.wav is below.
    folder.Add("2000", "hello.wav");
  }
  // A failed assert leaves only this helper, not the calling test, and marks the test as failed.
  // The order matters, since each lookup uses the result of the one before. A refused value fails
  // here and can't pass for a finding that is rightly absent.
  void Set(const std::string& table, const std::string& key, const std::string& value) {
    ZR_TABLE* t = base->FindTable(table);
    ASSERT_NE(t, nullptr) << table;
    ZR_RECORD* field = t->FindField(key);
    ASSERT_NE(field, nullptr) << table << " " << key;
    ASSERT_TRUE(field->SetValue(value)) << table << " " << key << " " << value;
  }
  // The findings as zrtool lint prints them.
  std::vector<std::string> Findings() {
    std::vector<std::string> lines;
    for (const Finding& f : CheckBase(*base, folder)) {
      // A finding about a whole table has a null field and prints no key: "note MENU(9): ..."
      // against "error MENU(0) ActionDTMF[2]: ...".
      lines.push_back(std::string(LevelName(f.level)) + " " + f.table->name + (f.field ? " " + f.field->key : "") + ": " +
                      f.message);
    }
    return lines;
  }

  std::unique_ptr<ZR_BASE> base;
  FakeFolder folder;
};

using Lines = std::vector<std::string>;

TEST_F(ConsistencyTest, ACleanBaseHasNoFindings) { EXPECT_EQ(Findings(), Lines{}); }

TEST_F(ConsistencyTest, AReachedMenuPlaysOnlyMessagesWithFiles) {
  // Language 2 comes into force through a go-to-menu switch: menu 4 under profile 0.
  Set("MENU(0)", "ActionDTMF[1]", "100400012");
  // Message 3 never gets a file name, so menu 4 is faulted for playing it. Language 2 is in force
  // here only through the switch, where the last digit of the argument 0400012 sets it.
  Set("MENU(4)", "MsgLng2", "3");
  Set("MsgTable(5)", "Desc", "gone.wav");
  // Message 5 names a file that the folder lacks. That gives two findings, one at the menu that
  // plays the message and one at the message's own table.
  Set("MENU(0)", "MsgLng1", "5");
  EXPECT_EQ(Findings(), (Lines{
                         "error MENU(0) MsgLng1: «меню 0» на языке 1 играет «сообщение 5», а его файла gone.wav нет в "
                         "папке сообщений: выберите файл заново",
                         "error MENU(4) MsgLng2: «меню 4» на языке 2 играет «сообщение 3», у которого нет файла: задайте "
                         "файл сообщения или выберите другое",
                         "error MsgTable(5) Desc: Файла gone.wav нет в папке сообщений: выберите файл заново",
                     }));
}

TEST_F(ConsistencyTest, FixedNumbersAreThereAndMailboxesExist) {
  // The number follows directly after 21, as in 21201 for a transfer to 201; with nothing after it
  // the number counts as not set.
  Set("MENU(0)", "ActionDTMF[2]", "21");         // transfer to no number
  Set("MENU(0)", "ActionDTMF[3]", "31205");      // leave a message for 205: no such mailbox
  Set("MENU(0)", "ActionDTMF[4]", "41207");      // read 207's messages: there is the mailbox
  // A mailbox is matched by its owner's number, not by its place in the table: 41207 finds mailbox
  // 3 because its owner is 207.
  Set("MAILBOX(3)", "OwnerNum", "207");
  Set("PROFILES(0)", "ActionSTAR", "41");        // the menu defers "*" to its profile
  // The same empty transfer as on key 2 of menu 0, but an unreached menu gets just the note that
  // no port leads to it, not an error for its action.
  Set("MENU(9)", "ActionDTMF[1]", "21");         // no caller reaches menu 9
  const Lines lines = Findings();
  EXPECT_EQ(lines, (Lines{
                       "error MENU(0) ActionDTMF[2]: Перевести вызов на фиксированный  номер: номер не задан — укажите "
                       "номер",
                       "warning MENU(0) ActionDTMF[3]: Оставить сообщение  на фиксированный номер: нет почтового ящика с "
                       "номером владельца 205 — создайте ящик или исправьте номер",
                       "error PROFILES(0) ActionSTAR: Читать сообщения - фиксированный номер: номер не задан — укажите "
                       "номер",
                       "note MENU(9): Меню настроено, но ни один порт до него не доходит",
                   }));
}

TEST_F(ConsistencyTest, DialStringsPlayMessagesWithFilesAndGoToMenusSetUp) {
  // After the action code 50 the string splits into the digits 201, *95 with message 007 and *94
  // with menu 03. Message 7 has no file name and menu 3 was never changed, so each of these two
  // entries draws its own warning on the same field.
  Set("MENU(0)", "ActionDTMF[5]", "50201*95007*9403");
  EXPECT_EQ(Findings(), (Lines{
                         "warning MENU(0) ActionDTMF[5]: Строка набора проигрывает «сообщение 7», у которого нет файла: "
                         "задайте файл сообщения или исправьте строку",
                         "warning MENU(0) ActionDTMF[5]: Строка набора переходит к «меню 3», которое не настроено: "
                         "настройте меню или исправьте строку",
                     }));
}

TEST_F(ConsistencyTest, WorkingDaysAndHolidaysInUseAreInOrder) {
  Set("TIMETABLE(0)", "DayStart[1]", "1800");
  Set("TIMETABLE(0)", "DayEnd[1]", "0900");
  Set("TIMETABLE(0)", "UseHoliday[2]", "1");
  Set("TIMETABLE(0)", "HolidayStart[2]", "1012");
  Set("TIMETABLE(0)", "HolidayEnd[2]", "0512");
  Set("TIMETABLE(0)", "HolidayStart[3]", "1012");  // not in use: not checked
  Set("TIMETABLE(0)", "HolidayEnd[3]", "0512");
  Set("TIMETABLE(4)", "DayStart[2]", "1800");       // no port uses timetable 4
  Set("TIMETABLE(4)", "DayEnd[2]", "0900");
  Set("TIMETABLE(0)", "DayEnd[7]", "0000");         // Sunday 00:00 to 00:00: a day off
  Set("TIMETABLE(0)", "DayStart[6]", "1200");       // Saturday 12:00 to 12:00: nothing, said so
  Set("TIMETABLE(0)", "DayEnd[6]", "1200");
  const Lines lines = Findings();
  ASSERT_EQ(lines.size(), 3u) << ::testing::PrintToString(lines);
  const std::string saturday = lines[1];
  EXPECT_EQ(saturday.rfind("warning TIMETABLE(0) DayStart[6]: ", 0), 0u) << saturday;
  EXPECT_NE(saturday.find("для выходного дня отметьте «выходной» (00:00–00:00)"), std::string::npos) << saturday;
  EXPECT_EQ(lines[0].rfind("warning TIMETABLE(0) DayStart[1]: Время начала рабочего дня, [Понедельник]: начало (", 0),
            0u)
      << lines[0];
  EXPECT_NE(lines[0].find(") — исправьте время"), std::string::npos) << lines[0];
  EXPECT_EQ(lines[2].rfind("warning TIMETABLE(0) HolidayEnd[2]: Праздник 2: конец (", 0), 0u) << lines[2];
  // It says how a holiday across the year's end is entered, and where that is done in one step.
  EXPECT_NE(lines[2].find("введите двумя: 10.12–31.12 и 01.01–05.12 (кнопка «Разделить через Новый год»"),
            std::string::npos)
      << lines[2];
}

TEST_F(ConsistencyTest, MessageFilesAreNamedPresentConvertibleAndFit) {
  // A message's folder is 2000 plus its number, so 2003 belongs to message 3, and the note lands
  // on that table. Folder 999 fits no table and is noted on MSGTABLES.
  folder.Add("2003", "old.wav");         // in the folder, named by nobody
  folder.Add("999", "stray.wav");        // a folder no table has
  Set("MsgTable(4)", "Desc", "text.wav");
  folder.Add("2004", "text.wav", std::nullopt);  // the converter refuses it
  Set("MAILBOX(1)", "OwnerNum", "201");
  Set("MAILBOX(1)", "Greet", "hi.wav");
  // At 240000 bytes a minute this greeting alone takes 166 full minutes (40000000 / 240000 =
  // 166.7, shown without the fraction), more than the 139 that fit. Mailbox greetings thus count
  // towards the total.
  folder.Add("60110", "hi.wav", 40'000'000);
  EXPECT_EQ(Findings(), (Lines{
                         "error MsgTable(4) Desc: Файл text.wav нельзя преобразовать для устройства: выберите другой файл",
                         "note MsgTable(3): Файл 2003/old.wav в папке сообщений не назначен: он не будет записан в "
                         "устройство",
                         "note MSGTABLES: Файл 999/stray.wav в папке сообщений не назначен: он не будет записан в "
                         "устройство",
                         "error MSGTABLES: Файлы сообщений займут 166 мин., а в устройстве помещается 139 мин.: сократите "
                         "или уберите сообщения",
                     }));
}

TEST_F(ConsistencyTest, TheFreeSpaceReadLastWarnsWhenTheMessagesMayNotFit) {
  folder.Add("2000", "hello.wav", 30 * 240000);  // half an hour
  Set("DEVICEINFO", "SerialNum", "4403127");
  // Messages of 7200000 bytes stand against 2400000 free. This is a warning and not an error,
  // because the recording may replace messages already in the device, and 30 minutes stay below
  // the 139 it can hold.
  Set("DEVICEINFO", "FreeSpaceBytes", std::to_string(10 * 240000));
  EXPECT_EQ(Findings(), (Lines{"warning MSGTABLES: Файлы сообщений займут 30 мин., а при последнем подключении в устройстве "
                            "было свободно 10 мин.: запись поместится, только если заменит сообщения, которые уже есть в "
                            "устройстве"}));
  Set("DEVICEINFO", "FreeSpaceBytes", std::to_string(40 * 240000));
  EXPECT_EQ(Findings(), Lines{});
}

TEST_F(ConsistencyTest, MenusAndProfilesNoPortReachesAreNoted) {
  Set("MENU(7)", "Desc", "Склад");
  Set("PROFILES(5)", "NRingsToPickup", "3");
  Set("PROFILES(6)", "TopMenu", "7");  // reaches menu 7, but nothing reaches profile 6
  EXPECT_EQ(Findings(), (Lines{
                         "note MENU(7): Меню настроено, но ни один порт до него не доходит",
                         "note PROFILES(5): Профиль настроен, но ни одно расписание портов его не использует",
                         "note PROFILES(6): Профиль настроен, но ни одно расписание портов его не использует",
                     }));
  // Port 3 on timetable 2, whose night profile is 6: no night comes while every day is
  // worked from 00:00 to 23:59; once Monday ends at 18:00, menu 7 is reached, under
  // profile 6 — and plays message 0 like every menu here.
  Set("SYSPARAM", "PortTimeTable[3]", "2");
  Set("TIMETABLE(2)", "NightProfile", "6");
  EXPECT_EQ(Findings().size(), 3u);
  // One day that ends early is enough to bring the night profile into use. The notes for profile 6
  // and menu 7 then go together, while profile 5 is still named by no timetable.
  Set("TIMETABLE(2)", "DayEnd[1]", "1800");
  EXPECT_EQ(Findings(), (Lines{"note PROFILES(5): Профиль настроен, но ни одно расписание портов его не использует"}));
}

TEST(GoToMenuTest, TheArgumentIsDecodedAsThePickerDecodesIt) {
  // The first two digits are the menu (05), the fourth and fifth the profile (02) and the last one
  // the language (1).
  const std::optional<GoToMenu> target = DecodeGoToMenu("0510231");
  ASSERT_TRUE(target.has_value());
  EXPECT_EQ(target->menu, 5);
  EXPECT_EQ(target->profile, 2);
  EXPECT_EQ(target->language, 1);
  const std::optional<GoToMenu> plain = DecodeGoToMenu("1200000");
  ASSERT_TRUE(plain.has_value());
  EXPECT_EQ(plain->menu, 12);
  // Profile 0 exists, so an argument that names no profile must give an empty optional and not 0.
  EXPECT_FALSE(plain->profile.has_value());
  EXPECT_FALSE(plain->language.has_value());
  EXPECT_FALSE(DecodeGoToMenu("05102").has_value());
  EXPECT_FALSE(DecodeGoToMenu("**10231").has_value());  // an inserted "*" is no menu number
}

// "from -> to: labels", dashed edges marked.
std::vector<std::string> Edges(const CallFlow& flow) {
  std::vector<std::string> edges;
  for (const FlowEdge& e : flow.edges) {
    edges.push_back(flow.nodes[e.from].label + " -> " + flow.nodes[e.to].label + (e.errorHandling ? " (ошибки)" : "") +
                    ": " + e.label);
  }
  return edges;
}

TEST(CallFlowTest, FollowsAPortToEveryMenuAndEnd) {
  auto base = BuildBase("/tmp/flow.zrc", DefaultDeviceType());
  auto set = [&](const char* table, const char* key, const char* value) {
    ASSERT_TRUE(base->FindTable(table)->FindField(key)->SetValue(value)) << table << key;
  };
  set("MENU(0)", "Desc", "Главное");
  set("MENU(0)", "ActionDTMF[1]", "100510231");  // menu 5, profile 2, language 1
  set("MENU(0)", "ActionDTMF[2]", "21201");
  set("MENU(0)", "ActionDTMF[3]", "21201");
  set("MENU(0)", "ActionPOUND", "01");
  set("MENU(5)", "ActionTO", "50*9407");  // a dial string that goes to menu 7
  set("PROFILES(2)", "OperNum", "100");
  set("MENU(7)", "ActionSTAR", "04");
  const CallFlow flow = TraceCallFlow(*base, 1);
  std::vector<std::string> nodes;
  for (const FlowNode& node : flow.nodes) nodes.push_back(node.label);
  // Nodes stand in the order in which the trace finds them: the targets of menu 0 first, then
  // profile 2 and menu 7, which are met later. Keys 2 and 3 both transfer to 201 and share one
  // node.
  EXPECT_EQ(nodes, (std::vector<std::string>{"порт 1", "расписание 0", "профиль 0", "меню 0 : Главное",
                                             "меню 5", "перевод на 201", "разъединение", "профиль 2", "меню 7",
                                             "оператор 100"}));
  // Actions with the same two ends share one edge with joined labels, hence "2, 3". The operator's
  // number 100 comes from profile 2, under which menu 7 runs. Menu 0 is visited again under
  // profile 2, yet its edges are listed once.
  EXPECT_EQ(Edges(flow), (std::vector<std::string>{
                             "порт 1 -> расписание 0: ",
                             "расписание 0 -> профиль 0: день",
                             "профиль 0 -> меню 0 : Главное: старт",
                             "профиль 0 -> меню 0 : Главное (ошибки): все ошибки",
                             "меню 0 : Главное -> меню 5: 1",
                             "меню 0 : Главное -> перевод на 201: 2, 3",
                             "меню 0 : Главное -> разъединение: #",
                             // Profile 2 comes into force by the switch: its error menus too.
                             "профиль 2 -> меню 0 : Главное (ошибки): все ошибки",
                             "меню 5 -> меню 7: таймаут",
                             "меню 7 -> оператор 100: *",
                         }));
  // Menu 5 and 7 run under profile 2, which the go-to-menu action switched to, and so
  // does menu 0 as profile 2's error menu.
  ASSERT_EQ(flow.visits.size(), 4u);
  // A visit is a menu together with the profile in force, so menu 0 has two visits but one node.
  EXPECT_EQ(flow.visits[1].profile, 2);
  EXPECT_EQ(flow.visits[2].menu, 0);
  EXPECT_EQ(flow.visits[2].profile, 2);
  EXPECT_EQ(flow.visits[3].menu, 7);
  EXPECT_EQ(flow.visits[3].profile, 2);
  EXPECT_EQ(flow.profiles, (std::vector<int>{0, 2}));
}

}  // namespace
}  // namespace zr
