// Value lists, labels, lookups and change tracking of tables.
#include <gtest/gtest.h>

#include "collect_reporter.h"
#include "model/base.h"

namespace zr {
namespace {

class TableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    base = BuildBase("/tmp/folder/test.zrc", DefaultDeviceType());
  }
  ZR_TABLE& T(const std::string& name) { return *base->FindTable(name); }

  // Declared ahead of the base, so it is already collecting when SetUp builds the base and is
  // destroyed after it.
  test::CollectReporter reporter;
  std::unique_ptr<ZR_BASE> base;
};

// Values come out in field order, each followed by a space, the last one included. File fields are
// left out: a message has nothing else and gives an empty list, and a mailbox gives 15 values for
// its 16 fields because the greeting is skipped.
TEST_F(TableTest, ComposeListsEveryValueButFiles) {
  EXPECT_EQ(T("MsgTable(3)").ComposeValues(), "");
  EXPECT_EQ(T("CLOCK").ComposeValues(), "010101 0000 0 ");
  const std::string mailbox = T("MAILBOX(0)").ComposeValues();
  EXPECT_EQ(mailbox, "- 86 10 40 7 0 0 0 0 30 6 - 0 6 - ");
  const std::string menu = T("MENU(0)").ComposeValues();
  EXPECT_EQ(menu.substr(0, 12), "'' 0 0 0 00 ");
  EXPECT_EQ(menu.back(), ' ');
}

TEST_F(TableTest, ComposeParseRoundTripOfEveryTable) {
  // Give every table values other than its defaults, then carry them through a list.
  ZR_TABLE& menu = T("MENU(7)");
  menu.FindField("Desc")->SetValue("Два слова");
  menu.FindField("ActionDTMF[1]")->SetValue("50*6*9005");
  menu.FindField("ActionTO")->SetValue("21123");
  menu.FindField("MsgLng2")->SetValue("499");
  ZR_TABLE& timetable = T("TIMETABLE(2)");
  timetable.FindField("DayStart[3]")->SetValue("0815");
  timetable.FindField("HolidayStart[0]")->SetValue("2902");
  T("EXTTABLE").FindField("ExtTable[4]")->SetValue("100-199");
  T("MAILBOX(1)").FindField("OwnerNum")->SetValue("205");
  // The results of the calls above are not checked one by one. A refused value would leave a
  // default behind and weaken the comparison, and this stops the test if a message was reported.
  ASSERT_TRUE(reporter.messages.empty()) << reporter.Last();

  auto copy = BuildBase("copy.zrc", DefaultDeviceType());
  for (const char* name : {"MENU(7)", "TIMETABLE(2)", "EXTTABLE", "MAILBOX(1)", "SYSPARAM"}) {
    copy->FindTable(name)->ParseValues(T(name).ComposeValues());
    EXPECT_EQ(copy->FindTable(name)->ComposeValues(), T(name).ComposeValues()) << name;
  }
  // The quotes in the stored form keep a text with a space together as one item of the list.
  EXPECT_EQ(copy->FindTable("MENU(7)")->FindField("Desc")->GetValue(), "'Два слова'");
  EXPECT_TRUE(reporter.messages.empty()) << reporter.Last();
}

// Three items fill the first three fields, and the rest are treated as if they had received empty
// ones. Numbers then fall back to their defaults, so Wait1stDigit goes from 99 to 10 instead of
// keeping its old value, and text becomes empty.
TEST_F(TableTest, ParseFewerItemsGivesDefaultsAndEmptyStrings) {
  ZR_TABLE& menu = T("MENU(1)");
  menu.FindField("Desc")->SetValue("x");
  menu.FindField("Wait1stDigit")->SetValue("99");
  menu.ParseValues("'Меню' 5 6");
  EXPECT_EQ(menu.FindField("Desc")->GetValue(), "'Меню'");
  EXPECT_EQ(menu.FindField("MsgLng1")->GetValue(), "5");
  EXPECT_EQ(menu.FindField("MsgLng2")->GetValue(), "6");
  EXPECT_EQ(menu.FindField("MsgLng3")->GetValue(), "0");
  EXPECT_EQ(menu.FindField("Wait1stDigit")->GetValue(), "10");
  // The action fields receive empty items, which name no kind.
  EXPECT_FALSE(reporter.messages.empty());
  // ActionTO follows the three message numbers, so it is the first action field left without an
  // item and the first to complain.
  EXPECT_EQ(reporter.messages[0], "ActionTO (Действие - таймаут) : Недопустимый тип действия");

  ZR_TABLE& timetable = T("TIMETABLE(0)");
  timetable.FindField("Desc")->SetValue("abc");
  timetable.ParseValues("");
  EXPECT_EQ(timetable.FindField("Desc")->GetValue(), "''");
  EXPECT_EQ(timetable.FindField("DayEnd[1]")->GetValue(), "2359");
}

// Items are matched to fields by position, and a refused one still uses up its place. Here 9 is
// too short for the password and 501 is over the limit of 500, yet 41 reaches MaxMsgs, the field
// it was meant for.
TEST_F(TableTest, ParseRefusedItemKeepsValueAndGoesOn) {
  ZR_TABLE& mailbox = T("MAILBOX(2)");
  mailbox.ParseValues("123 9 501 41 ");
  EXPECT_EQ(mailbox.FindField("OwnerNum")->GetValue(), "123");
  EXPECT_EQ(mailbox.FindField("Pwd")->GetValue(), "86");
  EXPECT_EQ(mailbox.FindField("MaxSizeMin")->GetValue(), "10");
  EXPECT_EQ(mailbox.FindField("MaxMsgs")->GetValue(), "41");
  // A lower bound, since the fields beyond the four items may report messages of their own.
  ASSERT_GE(reporter.messages.size(), 2u);
  EXPECT_EQ(reporter.messages[0], "Pwd (Пароль ящика) : Недопустимая длина строки");
  EXPECT_EQ(reporter.messages[1],
            "MaxSizeMin (Емкость ящика в минутах) : 501 - вне диапазона допустимых значений: [1...500]");
}

// The file name is the middle one of the three parts between colons, and its extension is replaced
// by wav, or added if there is none. Empty braces and an empty list both mean no file.
TEST_F(TableTest, ParseFileItemsFromBraces) {
  struct Case {
    std::string list;
    std::string file;
  };
  const Case cases[] = {
      {"{2003:HELLO.ZRM:4000}", "HELLO.wav"},
      {"  {a:NAME.EXT:b}  ", "NAME.wav"},
      {"{}", "-"},
      {"", "-"},
      {"{x:noext:y}", "noext.wav"},
      {"{x:../evil.zrm:y}", "-"},  // a folder part is refused
  };
  for (const Case& c : cases) {
    ZR_TABLE& msg = T("MsgTable(3)");
    // Reset before each case, so that a result left by the row before cannot pass for this one. It
    // matters most for the refused name, which would otherwise show noext.wav.
    msg.FindField("Desc")->SetValue("-");
    msg.ParseValues(c.list);
    EXPECT_EQ(msg.FindField("Desc")->GetValue(), c.file) << c.list;
  }
  // A mailbox: the greeting sits in braces at its place among the values.
  ZR_TABLE& mailbox = T("MAILBOX(3)");
  // The greeting is the seventh item, so the 1 after the closing brace must go to
  // AlwaysPlayGreeting. If the braces were not taken as one item, the later values would shift.
  mailbox.ParseValues("555 1234 10 40 7 0 {600:GREET.ZRM:10} 1 0 0 30 6 - 0 6 - ");
  EXPECT_EQ(mailbox.FindField("Greet")->GetValue(), "GREET.wav");
  EXPECT_EQ(mailbox.FindField("AlwaysPlayGreeting")->GetValue(), "1");
  EXPECT_EQ(mailbox.FindField("Pwd")->GetValue(), "1234");
}

// The list has six items for five fields. The fifth, 777, is passed over and the sixth becomes
// FreeSpaceBytes, so this table departs from plain matching by position.
TEST_F(TableTest, DeviceInfoReadsPastTheFifthItem) {
  ZR_TABLE& info = *base->deviceInfo;
  info.ParseValues("44 123456 '1.02.03' 29 777 1048576");
  EXPECT_EQ(info.FindField("ModelCode")->GetValue(), "44");
  EXPECT_EQ(info.FindField("SerialNum")->GetValue(), "123456");
  EXPECT_EQ(info.FindField("SoftVer")->GetValue(), "'1.02.03'");
  EXPECT_EQ(info.FindField("ConfigID")->GetValue(), "29");
  EXPECT_EQ(info.FindField("FreeSpaceBytes")->GetValue(), "1048576");
  EXPECT_TRUE(reporter.messages.empty()) << reporter.Last();
}

// Labels are read again after each change, so they must not be fixed when the base is built. A
// message shows its dash when it has no file, while a menu without a description shows just its
// number.
TEST_F(TableTest, LabelsFollowDesc) {
  ZR_TABLE& msg = T("MsgTable(12)");
  EXPECT_EQ(msg.GetDescription(), "сообщение 12 : -");
  msg.FindField("Desc")->SetValue("hello.wav");
  EXPECT_EQ(msg.GetDescription(), "сообщение 12 : hello.wav");
  ZR_TABLE& menu = T("MENU(4)");
  EXPECT_EQ(menu.GetDescription(), "меню 4");
  menu.FindField("Desc")->SetValue("Ночь");
  EXPECT_EQ(menu.GetDescription(), "меню 4 : Ночь");
  EXPECT_EQ(T("SYSPARAM").GetDescription(), "системные параметры");
  EXPECT_EQ(base->GetDescription(), "База настроек: test.zrc");
  base->SetFileName("/other/place/new.zrc");
  EXPECT_EQ(base->GetDescription(), "База настроек: new.zrc");
}

// A dash as the owner means the mailbox is free, so setting it back restores the first label.
TEST_F(TableTest, MailboxLabelShowsOwnerOrFree) {
  ZR_TABLE& mailbox = T("MAILBOX(5)");
  EXPECT_EQ(mailbox.GetDescription(), "ящик 5: свободен");
  mailbox.FindField("OwnerNum")->SetValue("214");
  EXPECT_EQ(mailbox.GetDescription(), "ящик 5: 214");
  mailbox.FindField("OwnerNum")->SetValue("-");
  EXPECT_EQ(mailbox.GetDescription(), "ящик 5: свободен");
}

// The same vector is passed three times and its size is 50, then 49, then 0, so FillList replaces
// the contents instead of appending. A hidden table leaves no gap: MAILBOX(2) moves up to index 1.
// SYSPARAM holds plain fields and no tables, so it lists nothing.
TEST_F(TableTest, FillListShowsVisibleTables) {
  std::vector<ListItem> items;
  T("MAILBOXES").FillList(items);
  ASSERT_EQ(items.size(), 50u);
  EXPECT_EQ(items[0].text, "ящик 0: свободен");
  T("MAILBOX(1)").visible = false;
  T("MAILBOXES").FillList(items);
  ASSERT_EQ(items.size(), 49u);
  EXPECT_EQ(items[1].record->key, "MAILBOX(2)");
  T("SYSPARAM").FillList(items);
  EXPECT_TRUE(items.empty());
}

TEST_F(TableTest, FindFieldIgnoresCaseWithinEachAlphabet) {
  ZR_TABLE& profile = T("PROFILES(0)");
  EXPECT_EQ(profile.FindField("NringsToPickup"), profile.FindField("NRingsToPickup"));
  EXPECT_NE(profile.FindField("nringstopickup"), nullptr);
  ZR_TABLE& sys = T("SYSPARAM");
  EXPECT_EQ(sys.FindField("CodeXferLocal"), nullptr);  // Latin C
  ASSERT_NE(sys.FindField("\u0421odeXferLocal"), nullptr);
  EXPECT_EQ(sys.FindField("\u0441ODEXFERLOCAL"), sys.FindField("\u0421odeXferLocal"));
  // An unknown key gives -1, and that index can be passed on: KeyAt answers with the text 0 and
  // FieldAt with null.
  EXPECT_EQ(sys.IndexOfKey("absent"), -1);
  EXPECT_EQ(sys.KeyAt(-1), "0");
  EXPECT_EQ(sys.FieldAt(-1), nullptr);
}

// The flag tells whether the latest call altered the value, not whether it differs from the
// default. Storing 90 sets it, and storing 90 again as an integer clears it although the default
// is 80.
TEST_F(TableTest, ChangeTrackingComparesTheRightForm) {
  ZR_RECORD& field = *T("SYSPARAM").FindField("DTMFLenMs");
  EXPECT_TRUE(field.SetValue("80"));
  EXPECT_FALSE(field.changed);
  EXPECT_TRUE(field.SetValue("90"));
  EXPECT_TRUE(field.changed);
  EXPECT_TRUE(field.SetValueInt(90));
  EXPECT_FALSE(field.changed);
  EXPECT_FALSE(field.SetValue("5"));
  EXPECT_FALSE(field.changed);
  ZR_RECORD& desc = *T("MENU(0)").FindField("Desc");
  // SetValueText takes the text without quotes, while GetValue returns it quoted.
  EXPECT_TRUE(desc.SetValueText("abc"));
  EXPECT_TRUE(desc.changed);
  EXPECT_EQ(desc.GetValue(), "'abc'");
}

// Spaces and line breaks separate items, and a run of them counts as one separator. Inside quotes
// or braces they do not separate, and a quote left open takes in the rest of the text, so the last
// case gives one item.
TEST(CountValueItems, QuotedTextAndFileItemsAreOneItemEach) {
  const std::pair<const char*, size_t> cases[] = {
      {"", 0},
      {"  \r\n", 0},
      {"1 2 3 ", 3},
      {"'a b#c' 5", 2},
      {"{2001:A B.ZRM:8000} 'x' 7", 3},
      {"{} 1", 2},
      {"1  2\r\n3", 3},
      {"'not closed 1 2", 1},
  };
  for (const auto& [text, count] : cases) EXPECT_EQ(CountValueItems(text), count) << text;
}

}  // namespace
}  // namespace zr
