// zrtool call: a test call in text and JSON, and the calls kept with a base as scenarios.
#include <gtest/gtest.h>

#include "json_text.h"
#include "run_tool.h"
#include "temp_dir.h"

namespace zr {
namespace {

// Each call is a process of its own, so what one command leaves for the next is kept in the base
// file.
test::ToolResult Zrtool(const std::vector<std::string>& args) { return test::RunTool(ZRTOOL_PATH, args); }

// Counts the places where what begins. The search moves on by one character, so overlapping
// matches count too: "aa" is in "aaa" twice.
size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// Each test gets a new base in its own temporary folder, so a scenario kept by one test is not
// seen by another.
class ZrtoolCall : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(Zrtool({"new", base}).exit, 0);
    // Weekdays 09:00-18:00 under profile 0, nights under profile 1, whose start menu is 2.
    std::vector<std::string> set = {"set", base, "MENU(0)", "ActionDTMF[1]", "21214", "MENU(0)", "ActionDTMF[2]", "31215",
                                    "PROFILES(1)", "TopMenu", "2", "TIMETABLE(0)", "NightProfile", "1"};
    // set takes any number of table, field and value triples in one run; this adds two for each of
    // the days 1 to 5. A failure here is fatal, and the test's body does not run.
    for (int d = 1; d <= 5; ++d) {
      set.insert(set.end(), {"TIMETABLE(0)", "DayStart[" + std::to_string(d) + "]", "0900", "TIMETABLE(0)",
                             "DayEnd[" + std::to_string(d) + "]", "1800"});
    }
    ASSERT_EQ(Zrtool(set).exit, 0);
  }

  test::TempDir dir;
  // Built from dir, so it must stay declared after it: members are initialised in the order of
  // declaration.
  const std::string base = (dir / "office.zrc").string();
};

TEST_F(ZrtoolCall, PrintsEachStepWithItsReasonAndTheEnd) {
  // A Wednesday inside 09:00–18:00, so profile 0 answers. Key 1 has the action 21214, which ends
  // as a transfer to 214.
  auto day = Zrtool({"call", base, "--port", "1", "--at", "2026-12-16 10:00", "--keys", "1"});
  ASSERT_EQ(day.exit, 0) << day.err;
  EXPECT_NE(day.out.find("Профиль «профиль 0» (день)\n       почему: Среда, 16.12 10:00 — в рабочем дне 09:00–18:00"),
            std::string::npos)
      << day.out;
  EXPECT_NE(day.out.find("Конец: перевод на 214\n"), std::string::npos) << day.out;
  // Five minutes past the end of the day, so profile 1 takes the call and starts at its menu 2.
  // The date is written the other way round here, and both forms must be accepted.
  auto night = Zrtool({"call", base, "--port", "1", "--at", "16.12.2026 18:05", "--keys", "T"});
  ASSERT_EQ(night.exit, 0) << night.err;
  EXPECT_NE(night.out.find("«меню 2» — Стартовое меню, язык 1"), std::string::npos) << night.out;
  EXPECT_NE(night.out.find("Конец: в меню 2\n"), std::string::npos) << night.out;

  auto json = Zrtool({"call", base, "--port", "1", "--at", "2026-12-16 10:00", "--keys", "2", "--json"});
  ASSERT_EQ(json.exit, 0) << json.err;
  // Put on one line so that the searches below do not depend on how the JSON is broken into lines.
  json.out = test::JsonOneLine(json.out);
  EXPECT_NE(json.out.find("\"end\": \"ящик 215\", \"ended\": true}"), std::string::npos) << json.out;
  EXPECT_NE(json.out.find("{\"kind\": \"event\", \"text\": \"2\""), std::string::npos) << json.out;
  EXPECT_NE(json.out.find("\"table\": \"MENU(0)\", \"field\": \"ActionDTMF[2]\""), std::string::npos) << json.out;
  // As many steps as the text shows.
  auto text = Zrtool({"call", base, "--port", "1", "--at", "2026-12-16 10:00", "--keys", "2"});
  size_t steps = 0;
  for (size_t at = 0; at < text.out.size(); at = text.out.find('\n', at) + 1) {
    // A step's line has its number in the first three columns and then ". ", as in "  1. ". Lines
    // that continue a step, such as the reason, have spaces there and are not counted.
    if (text.out.compare(at + 3, 2, ". ") == 0) ++steps;
  }
  // Without a lower bound, a change of the text layout could leave 0 steps to compare.
  EXPECT_GT(steps, 5u);
  EXPECT_EQ(Count(json.out, "\"kind\""), steps);
}

TEST_F(ZrtoolCall, ScenariosAreKeptRunAndGuardTheirEnds) {
  // No --expect is given, so the end this call reaches, the transfer to 214, is kept as the
  // expected one. The next call states its end itself.
  auto saved = Zrtool({"call", base, "--port", "1", "--at", "2026-12-16 10:00", "--keys", "1", "--save", "Днём на 214"});
  ASSERT_EQ(saved.exit, 0) << saved.err;
  ASSERT_EQ(Zrtool({"call", base, "--port", "1", "--at", "2026-12-16 19:00", "--save", "Ночью", "--expect", "в меню 2"}).exit,
            0);
  auto all = Zrtool({"call", base, "--all"});
  EXPECT_EQ(all.exit, 0) << all.err;
  EXPECT_NE(all.out.find("верно   Днём на 214: перевод на 214\nверно   Ночью: в меню 2\n"), std::string::npos) << all.out;
  // Menu 2 is met, but nothing is pressed there.
  EXPECT_EQ(all.out.find("меню 2:"), std::string::npos) << all.out;
  // The first scenario presses 1 in menu 0 and the second presses nothing, so key 2 is the one
  // choice not reached.
  EXPECT_NE(all.out.find("Ни один пробный звонок не доходит до:\n  меню 0: 2\n"), std::string::npos) << all.out;
  // Other values and lines of the file stay, and the base still loads.
  EXPECT_EQ(Zrtool({"get", base, "MENU(0)", "ActionDTMF[1]"}).out, "21214\n");

  // Key 1 now transfers elsewhere: the scenario says so and fails.
  ASSERT_EQ(Zrtool({"set", base, "MENU(0)", "ActionDTMF[1]", "21300"}).exit, 0);
  // Only the action changed, not the kept end, so 214 is still expected while the call now ends at
  // 300. One failing scenario makes the exit code 1; the JSON stays on standard output and the
  // summary goes to the error stream.
  auto wrong = Zrtool({"call", base, "--all", "--json"});
  EXPECT_EQ(wrong.exit, 1);
  wrong.out = test::JsonOneLine(wrong.out);
  EXPECT_NE(wrong.out.find("\"name\": \"Днём на 214\", \"port\": 1, \"at\": \"2026-12-16 10:00\", \"keys\": \"1\", "
                           "\"expected\": \"перевод на 214\", \"end\": \"перевод на 300\", \"passed\": false"),
            std::string::npos)
      << wrong.out;
  EXPECT_NE(wrong.err.find("1 из 2"), std::string::npos) << wrong.err;

  // With the failing scenario gone, the night one remains and passes. Forgetting the same name
  // again finds nothing and exits with 1.
  ASSERT_EQ(Zrtool({"call", base, "--forget", "Днём на 214"}).exit, 0);
  EXPECT_EQ(Zrtool({"call", base, "--all"}).exit, 0);
  EXPECT_EQ(Zrtool({"call", base, "--forget", "Днём на 214"}).exit, 1);
}

// Arguments that cannot be used exit with 2, unlike a failed scenario or an unknown name, which
// exit with 1. 2027 is not a leap year, so 29 February does not exist; that case also asks to
// save, which would show as a changed file.
TEST_F(ZrtoolCall, BadInputIsRefusedAndTheFileStays) {
  const std::string before = test::ReadWhole(base);
  struct {
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {{"--port", "7"}, "--port: номер порта от 1 до 6"},
      {{"--port", "1", "--keys", "1,12"}, "«12» — не событие звонка"},
      {{"--port", "1", "--at", "2027-02-29 10:00", "--save", "X"}, "--at «2027-02-29 10:00»"},
      {{}, "нужен --port N"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"call", base};
    args.insert(args.end(), c.args.begin(), c.args.end());
    auto r = Zrtool(args);
    EXPECT_EQ(r.exit, 2) << c.says;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  }
  // Compared byte for byte, so a base merely written out again in another form would fail too.
  EXPECT_EQ(test::ReadWhole(base), before);
}

}  // namespace
}  // namespace zr

namespace zr {
namespace {

// In English what the program itself says is English: the steps of a call, the ends it
// names (the operator too), a kept call's result and the call flow. Names from the base
// stay as they are.
TEST_F(ZrtoolCall, TheCallAndTheFlowSpeakEnglishInEnglish) {
  ASSERT_EQ(Zrtool({"set", base, "MENU(0)", "ActionDTMF[3]", "04", "PROFILES(0)", "OperNum", "200"}).exit, 0);
  // Kept by a run in the tests' usual language and run again in English below: it must still pass,
  // although the end is worded differently there.
  ASSERT_EQ(Zrtool({"call", base, "--port", "1", "--at", "2026-12-16 10:00", "--keys", "3", "--save", "Operator"}).exit, 0);
  // env sets the language for the one process it starts, leaving the test program's own
  // environment alone. args is a copy, so the insertion does not touch the caller's list.
  const auto english = [&](std::vector<std::string> args) {
    args.insert(args.begin(), {"LC_ALL=en_GB.UTF-8", ZRTOOL_PATH});
    return test::RunTool("env", args);
  };
  const auto call = english({"call", base, "--port", "1", "--at", "2026-12-16 10:00", "--keys", "3"});
  ASSERT_EQ(call.exit, 0) << call.err;
  EXPECT_NE(call.out.find("Answered after 1 ring\n"), std::string::npos) << call.out;
  EXPECT_NE(call.out.find("End: operator 200\n"), std::string::npos) << call.out;
  const auto all = english({"call", base, "--all"});
  EXPECT_NE(all.out.find("passed  Operator: operator 200\n"), std::string::npos) << all.out;
  const auto flow = english({"flow", base, "--dot"});
  ASSERT_EQ(flow.exit, 0) << flow.err;
  EXPECT_NE(flow.out.find("operator 200"), std::string::npos);
  // The flow must name the operator in English only; finding the English words above would not
  // rule out Russian ones elsewhere.
  EXPECT_EQ(flow.out.find("оператор"), std::string::npos) << flow.out;
  // Nothing of the program's own is left in Russian in the call's steps.
  for (const char* russian : {"звонк", "оператор", "Ответ", "Конец", "почему", "Профиль"}) {
    // The pieces are parts of words, so "звонк" catches several endings. The search minds case:
    // "Профиль" is the program's own word, while a base's name such as «профиль 0» may stay.
    EXPECT_EQ(call.out.find(russian), std::string::npos) << russian << " in:\n" << call.out;
  }
}

}  // namespace
}  // namespace zr
