// zrtool schema, check and tokens, run as a user runs them.
#include <gtest/gtest.h>

#include "run_tool.h"

namespace zr {
namespace {

// Checks the zrtool commands that need no base file: schema lists tables and fields, check
// validates one value, and tokens splits a dial string. Each test compares tab-separated output,
// messages and exit codes with fixed expectations, so the field names, ids, captions, limits and
// defaults here pin the schema itself. A refused value exits with 1, while arguments that name
// nothing usable exit with 2.
test::ToolResult Zrtool(const std::vector<std::string>& args) { return test::RunTool(ZRTOOL_PATH, args); }

// Keeps empty lines in the middle, but a final newline adds no empty line: "a\n\nb\n" gives a, an
// empty line and b. The counts below rely on this.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (char c : text) {
    if (c == '\n') {
      lines.push_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

TEST(ZrtoolSchema, TreeOfANewBase) {
  auto r = Zrtool({"schema"});
  ASSERT_EQ(r.exit, 0) << r.err;
  const auto lines = Lines(r.out);
  // Fatal on purpose: the checks below index up to 704.
  ASSERT_EQ(lines.size(), 705u);
  EXPECT_EQ(lines[0], "ZR_BASE\t29\tБаза настроек: noname.zrc\t7");
  EXPECT_EQ(lines[1], "  SYSPARAM\t0\tсистемные параметры\t79");
  // Two spaces of indent mark each level, and the last column counts what lies beneath: 500 here
  // for MsgTable(0) to MsgTable(499), 79 fields for SYSPARAM.
  EXPECT_EQ(lines[3], "  MSGTABLES\t2\tфайлы сообщений\t500");
  EXPECT_EQ(lines[4], "    MsgTable(0)\t2000\tсообщение 0\t1");
  EXPECT_EQ(lines[703], "DEVICEINFO\t90\tданные о системе\t5");
  EXPECT_EQ(lines[704], "CLOCK\t91\tчасы\t3");
  auto usb = Zrtool({"schema", "--type", "28"});
  EXPECT_EQ(Lines(usb.out)[0], "ZR_BASE\t28\tБаза настроек: noname.zrc\t7");
}

TEST(ZrtoolSchema, FieldsOfOneTable) {
  // The index is the zero-based position of the field in the table's listing, so a field added or
  // moved ahead of it breaks the case. A line holds name, id, caption, type with its limits, and
  // default.
  struct Case {
    std::string table;
    size_t index;
    std::string line;
  };
  const Case cases[] = {
      {"SYSPARAM", 0, "Password[1]\t01\tПароль настройки\tCODE 2-10\t8051"},
      {"SYSPARAM", 14,
       "\u0421odeXferLocal\t30\tКод перевода вызова (внутренний звонок)\tCODE 0-30 groups 0,1,2\t*6*7*0"},
      {"SYSPARAM", 27, "PBXCmdTable[0]\t50\tКод команды 0 от УАТС\tCODE 0-30 groups 0,4\t-"},
      {"EXTTABLE", 0, "ExtTable[0]\t0\tГруппа номеров [0]\tCODE_RANGE\t-"},
      {"MENU(5)", 0, "Desc\t00\tОписание меню\tSTR 31\t''"},
      {"MENU(5)", 5, "ActionDTMF[1]\t101\tДействие - ввод цифры 1\tACTION A\t00"},
      {"PROFILES(0)", 5, "ActionTO\t100\tДействие по умолчанию - таймаут\tACTION D\t02"},
      {"TIMETABLE(0)", 4, "DayStart[1]\t21\tВремя начала рабочего дня, [Понедельник]\tTIME\t0000"},
      {"TIMETABLE(0)", 28, "HolidayStart[0]\t50\tДата начала для праздника[0]\tDATE_NOYEAR\t0101"},
      {"MAILBOX(0)", 6, "Greet\t10\tПриветствие\tFILE\t-"},
      {"DEVICEINFO", 1, "SerialNum\t1\tСерийный номер устройства\tINT 0-4294967295\t0"},
      {"CLOCK", 0, "Date\t0\tТекущая дата (ddmmyy)\tDATE\t010101"},
  };
  for (const Case& c : cases) {
    auto r = Zrtool({"schema", c.table});
    ASSERT_EQ(r.exit, 0) << r.err;
    const auto lines = Lines(r.out);
    // Stops before indexing when the listing is shorter than the case expects.
    ASSERT_GT(lines.size(), c.index) << c.table;
    EXPECT_EQ(lines[c.index], c.line);
  }
  EXPECT_EQ(Lines(Zrtool({"schema", "SYSPARAM"}).out).size(), 79u);
  // The lower-case name finds MENU(99) as well.
  EXPECT_EQ(Lines(Zrtool({"schema", "menu(99)"}).out).size(), 29u);
}

TEST(ZrtoolCheck, StoredFormOrMessage) {
  struct Case {
    std::vector<std::string> args;
    int exit;
    std::string out;
    std::string err;
  };
  // Pairs on either side of a limit show the rule: *95499 names the last message and passes,
  // *95999 is beyond 0..499. 290212 passes because 2012 is a leap year. Action 00 means the
  // default from the profile, so a profile's own field cannot take it.
  const Case cases[] = {
      {{"SYSPARAM", "Password[1]", "1234"}, 0, "1234\n", ""},
      {{"SYSPARAM", "Password[1]", "5"}, 1, "",
       "Password[1] (Пароль настройки) : Недопустимая длина строки\n"},
      {{"SYSPARAM", "\u0441odexferlocal", "*6*9005"}, 0, "*6*9005\n", ""},
      {{"TIMETABLE(0)", "DayStart[1]", "0930"}, 0, "0930\n", ""},
      {{"TIMETABLE(0)", "DayStart[1]", "2400"}, 1, "", "24:00 - Недопустимый формат времени\n"},
      // An apostrophe would end the quoted text on the line: refused, never dropped.
      {{"MENU(0)", "Desc", "it's"}, 1, "", "Desc (Описание меню) : Недопустимый символ\n"},
      {{"PROFILES(0)", "ActionTO", "00"}, 1, "",
       "ActionTO (Действие по умолчанию - таймаут) : Недопустимый тип действия\n"},
      {{"CLOCK", "Date", "290212"}, 0, "290212\n", ""},
      // A dial string may name only a message the unit has.
      {{"PROFILES(0)", "ActionDTMF[1]", "50*95999"}, 1, "",
       "ActionDTMF[1] (Действие по умолчанию - ввод цифры 1) : Недопустимое значение в строке набора: *95999 (0..499)\n"},
      {{"PROFILES(0)", "ActionDTMF[1]", "50*95499"}, 0, "50*95499\n", ""},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"check"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    auto r = Zrtool(args);
    // Each case needs all three arguments, table, field and value, as the third labels a failure.
    EXPECT_EQ(r.exit, c.exit) << c.args[2];
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, c.err);
  }
}

TEST(ZrtoolTokens, SplitsWithTheFieldsEntries) {
  auto r = Zrtool({"tokens", "SYSPARAM", "CodeReturnLocal", "*6*7*0"});
  ASSERT_EQ(r.exit, 0) << r.err;
  // The columns are the code, its caption and its argument, which stays empty for codes that take
  // none.
  EXPECT_EQ(r.out, "*6\tФлэш\t\n*7\tПауза 1с\t\n*0\tВставить номер \t\n");
  r = Zrtool({"tokens", "SYSPARAM", "CodeBusy", "*6*7*0"});
  // The same string in a field without these codes: the first column is empty and the digits come
  // out as plain text.
  EXPECT_EQ(r.out, "\t6\t6\n\t7\t7\n\t0\t0\n");
  r = Zrtool({"tokens", "SYSPARAM", "COCallSubst", "12*9005"});
  // Plain digits stay together as one token, and *90 takes the two digits after it: *9005 is a
  // pause with argument 05.
  EXPECT_EQ(r.out, "\t12\t12\n*9005\tПауза 05 секунд\t05\n");
}

TEST(Zrtool, BadArgumentsExitTwo) {
  // These fail on the command line itself: a missing or unknown command, type, table, field,
  // option or value, or a numeric field that has no tokens to split.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"nosuch"},
      {"schema", "--type", "27"},
      {"schema", "NOTABLE"},
      {"check", "SYSPARAM", "Password[1]"},
      {"check", "SYSPARAM", "CodeXferLocal", "1"},  // Latin C names no field
      {"tokens", "SYSPARAM", "DTMFLenMs", "1"},
      {"schema", "--bogus"},
  };
  for (const auto& args : cases) {
    auto r = Zrtool(args);
    // The first case is empty, so args[0] may be read only after this test.
    EXPECT_EQ(r.exit, 2) << (args.empty() ? "" : args[0]);
    EXPECT_FALSE(r.err.empty());
  }
}

}  // namespace
}  // namespace zr
