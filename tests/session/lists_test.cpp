// The lists in and out of spreadsheets: what a list exports imports back as it was; a
// Russian spreadsheet's list (a byte-order mark, semicolons, Russian headers) goes in; a
// list with one bad row changes nothing and names each refusal with the field's message.
#include <gtest/gtest.h>

#include "i18n/tr.h"
#include "model/base.h"
#include "model/compare.h"
#include "session/lists.h"
#include "storage/base_file.h"
#include "temp_dir.h"

namespace zr {
namespace {

using session::ListKind;

// Sends lists of mailboxes, number groups and menu keys through export and import, and checks the
// CSV text, the values in the base and the refusals. SetUp makes a base and, beside it, a message
// folder with one greeting, because importing a greeting looks for its file. Import passes that
// folder along with the base and returns the refusals as texts. The language is a global setting
// that the round-trip test changes, so SetUp sets it before building the base.
class ListsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetLanguage(Language::Russian);
    base = BuildBase((dir / "office.zrc").string(), DefaultDeviceType());
    // The folder has to exist before the file is written. Mailbox 3 is the one mailbox given a
    // sound file, so a row naming a file for another mailbox is refused.
    std::filesystem::create_directories(dir / "office.messages" / SoundFolderName(*base->FindTable("MAILBOX(3)")));
    test::WriteBytes(dir / "office.messages" / SoundFolderName(*base->FindTable("MAILBOX(3)")) / "привет.wav", "RIFF");
  }
  std::string Value(const std::string& table, const std::string& key) {
    return base->FindTable(table)->FindField(key)->GetValue();
  }
  session::ImportResult Import(ListKind kind, const std::string& csv) {
    return session::ImportList(*base, dir / "office.messages", kind, csv);
  }

  test::TempDir dir;
  std::unique_ptr<ZR_BASE> base;
};

// Makes twelve round trips: two languages, three kinds of list, two separators. Each exports the
// base, imports the text into a new base and exports again.
TEST_F(ListsTest, WhatAListExportsImportsBackAsItWas) {
  ASSERT_TRUE(base->FindTable("MAILBOX(3)")->FindField("OwnerNum")->SetValue("203"));
  ASSERT_TRUE(base->FindTable("MAILBOX(3)")->FindField("Pwd")->SetValue("4321"));
  ASSERT_TRUE(base->FindTable("MAILBOX(3)")->FindField("Greet")->SetValue("привет.wav"));
  ASSERT_TRUE(base->FindTable("EXTTABLE")->FindField("ExtTable[2]")->SetValue("200-299"));
  ASSERT_TRUE(base->FindTable("MENU(4)")->FindField("Desc")->SetValue("Склад"));
  // This stored action means going to menu 4, and its wording includes that menu's description.
  // That is why menu 4 gets one above.
  ASSERT_TRUE(base->FindTable("MENU(0)")->FindField("ActionDTMF[1]")->SetValue("100400000"));
  ASSERT_TRUE(base->FindTable("MENU(0)")->FindField("ActionTO")->SetValue("01"));
  for (const Language language : {Language::Russian, Language::English}) {
    SetLanguage(language);
    for (const ListKind kind : {ListKind::Mailboxes, ListKind::NumberGroups, ListKind::MenuKeys}) {
      for (const char separator : {',', ';'}) {
        // The flag asks for passwords to be included; without it the password column is left out
        // and the password would be lost on the way.
        const std::string csv = session::ExportList(*base, kind, {true, separator});
        // Kept because base is about to be replaced, and the next round needs all the values
        // again, not just those of one list.
        const std::unique_ptr<ZR_BASE> saved = CopyOfBase(*base);
        // Into a fresh base, whose values it then has.
        base = BuildBase((dir / "office.zrc").string(), DefaultDeviceType());
        // The menu-keys list mentions this description but doesn't carry it. Without it in the new
        // base, the action's words would differ from those in the CSV.
        ASSERT_TRUE(base->FindTable("MENU(4)")->FindField("Desc")->SetValue("Склад"));
        const session::ImportResult result = Import(kind, csv);
        ASSERT_TRUE(result.done()) << csv << result.refused[0];
        // Entries still at their defaults aren't exported: two menu keys were set above, but one
        // mailbox and one number group.
        EXPECT_EQ(result.rows, kind == ListKind::MenuKeys ? 2 : 1) << csv;
        EXPECT_EQ(session::ExportList(*base, kind, {true, separator}), csv);
        base = CopyOfBase(*saved);
      }
    }
  }
  SetLanguage(Language::Russian);
  base = CopyOfBase(*base);  // a base speaks the language it was made in
  // The menu's action in words names its menu by description; a password leaves only when asked.
  EXPECT_NE(session::ExportList(*base, ListKind::MenuKeys).find("\"0\",\"1\",\"Перейти к другому меню: меню 4 : Склад\""),
            std::string::npos);
  EXPECT_NE(session::ExportList(*base, ListKind::MenuKeys).find("\"0\",\"таймаут\",\"Разорвать соединение\""),
            std::string::npos);
  // With default options the separator is a comma and there is no password. Of the fifty
  // mailboxes, just the one with an owner is listed.
  EXPECT_EQ(session::ExportList(*base, ListKind::Mailboxes), "\"номер\",\"владелец\",\"приветствие\"\r\n\"3\",\"203\",\"привет.wav\"\r\n");
  EXPECT_NE(session::ExportList(*base, ListKind::Mailboxes, {true, ','}).find("\"пароль\""), std::string::npos);
  EXPECT_NE(session::ExportList(*base, ListKind::Mailboxes, {true, ','}).find(",\"4321\","), std::string::npos);
}

// The header is matched despite the byte-order mark, capitals and spaces around a name. Mailbox 5
// has an empty password cell and keeps "9999", while mailbox 3 has "1111" and takes it.
TEST_F(ListsTest, ARussianSpreadsheetsListGoesInAndAnEmptyCellKeepsTheValue) {
  ASSERT_TRUE(base->FindTable("MAILBOX(5)")->FindField("Pwd")->SetValue("9999"));
  const session::ImportResult result = Import(
      ListKind::Mailboxes,
      "\xEF\xBB\xBFНомер; Владелец ;Пароль;Приветствие\r\n5;205;;\r\n3;\"203\";1111;привет.wav\r\n\r\n7;207;;-\r\n");
  ASSERT_TRUE(result.done()) << result.refused[0];
  // The blank line in the middle isn't counted as a row.
  EXPECT_EQ(result.rows, 3);
  EXPECT_EQ(Value("MAILBOX(5)", "OwnerNum"), "205");
  EXPECT_EQ(Value("MAILBOX(5)", "Pwd"), "9999");  // kept
  EXPECT_EQ(Value("MAILBOX(3)", "Pwd"), "1111");
  EXPECT_EQ(Value("MAILBOX(3)", "Greet"), "привет.wav");
  // A dash means no greeting, so it passes although mailbox 7 has no message folder.
  EXPECT_EQ(Value("MAILBOX(7)", "Greet"), "-");
  // English headers, a menu key in English words, a code as it is stored.
  ASSERT_TRUE(Import(ListKind::MenuKeys, "menu,key,action\n2,#,Disconnect\n2,FAX,01\n").done());
  // "#" leads to ActionPOUND, and the English "Disconnect" is understood while the language is
  // Russian; it is stored as "01", the code the next row gives directly.
  EXPECT_EQ(Value("MENU(2)", "ActionPOUND"), "01");
  EXPECT_EQ(Value("MENU(2)", "ActionFAX"), "01");
  ASSERT_TRUE(Import(ListKind::NumberGroups, "группа;номера\n4;300-399\n").done());
  EXPECT_EQ(Value("EXTTABLE", "ExtTable[4]"), "300-399");
}

TEST_F(ListsTest, AListWithABadRowChangesNothingAndNamesEachRefusal) {
  const std::unique_ptr<ZR_BASE> before = CopyOfBase(*base);
  struct Case {
    ListKind kind;
    const char* csv;
    std::vector<std::string> refused;
  };
  const Case cases[] = {
      {ListKind::Mailboxes, "номер,владелец\n5,205\n6,abc\n99,1\n",
       {"строка 3: владелец: OwnerNum (Номер владельца ящика) : Недопустимый символ", "строка 4: номер: нет такого номера: «99»"}},
      {ListKind::Mailboxes, "номер,приветствие\n5,нет.wav\n",
       {"строка 2: приветствие: в папке 60510 нет файла нет.wav"}},
      {ListKind::MenuKeys, "меню,клавиша,действие\n1,5,Разорвать соединение\n1,%,01\n1,6,чепуха\n",
       {"строка 3: клавиша: нет такой клавиши: «%» (есть 0–9, *, #, таймаут, факс)",
        "строка 4: действие: «чепуха» — не действие этой клавиши"}},
      {ListKind::NumberGroups, "группа,номера,цвет\n1,100\n", {"строка 1: неизвестный столбец «цвет»"}},
      {ListKind::NumberGroups, "номера\n100\n", {"строка 1: нет столбца «группа»"}},
      {ListKind::NumberGroups, "группа,номера\n1,100,200\n", {"строка 2: 3 ячеек вместо 2"}},
      {ListKind::NumberGroups, "группа,номера\n\"1,100\n", {"список не читается как CSV: error parsing data while strict checking enabled"}},
      {ListKind::NumberGroups, "", {"список пуст: нет даже строки с названиями столбцов"}},
  };
  // All cases share one base, which works because a refused list leaves it as it was. In the first
  // case even the good row for mailbox 5 must not be applied.
  for (const Case& c : cases) {
    const session::ImportResult result = Import(c.kind, c.csv);
    EXPECT_EQ(result.refused, c.refused) << c.csv;
    EXPECT_TRUE(CompareBases(*base, *before).empty()) << c.csv;
  }
  // One byte over the limit. The size is the sole complaint, with nothing said about the missing
  // columns, so the text isn't examined as a list.
  EXPECT_EQ(Import(ListKind::NumberGroups, std::string(session::kLargestList + 1, 'x')).refused,
            std::vector<std::string>{"список больше 1 МБ"});
}

}  // namespace
}  // namespace zr
