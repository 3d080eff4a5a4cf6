// Asking a twin whether a table would take a value list: the list as a unit answers it (with
// message files' items) and as it is sent (without).
#include <gtest/gtest.h>

#include "collect_reporter.h"
#include "model/twin_tables.h"

namespace zr {
namespace {

TEST(TwinTables, AnsweredAndSentListsAreCountedAndCheckedWithoutTouchingTheTable) {
  test::CollectReporter reporter;
  auto base = BuildBase("t.zrc", DefaultDeviceType());
  ZR_TABLE& mailbox = *base->FindTable("MAILBOX(1)");
  const std::string before = mailbox.ComposeValues();
  TwinTables twins(base->Type());
  // The mailbox's greeting sits between its sixth and seventh values.
  const std::string sent = "205 4321 10 40 7 0 1 0 0 30 6 - 0 6 - ";
  const std::string answered = "205 4321 10 40 7 0 {61110:G.A:100} 1 0 0 30 6 - 0 6 - ";
  struct Case {
    const char* what;
    std::string values;
    ValueList list;
    const char* refusal;  // a part of the refusal, or "" for none
  } cases[] = {
      {"sent, whole", sent, ValueList::Sent, ""},
      {"answered, whole", answered, ValueList::Answered, ""},
      {"sent with a file's item", answered, ValueList::Sent, "16 вместо 15"},
      {"answered without it", sent, ValueList::Answered, "15 вместо 16"},
      {"a refused value", "205 4321 900 40 7 0 1 0 0 30 6 - 0 6 - ", ValueList::Sent, "MaxSizeMin"},
  };
  for (const Case& c : cases) {
    const std::string refusal = twins.Refusals(mailbox, c.values, c.list);
    if (*c.refusal) {
      EXPECT_NE(refusal.find(c.refusal), std::string::npos) << c.what << ": " << refusal;
      EXPECT_EQ(refusal.rfind("MAILBOX(1) (", 0), 0u) << c.what << ": " << refusal;
    } else {
      EXPECT_EQ(refusal, "") << c.what;
      EXPECT_EQ(twins.Twin("MAILBOX(1)")->ComposeValues(), sent) << c.what;
    }
  }
  EXPECT_EQ(mailbox.ComposeValues(), before);
  EXPECT_TRUE(reporter.messages.empty()) << reporter.Last();
}

TEST(TwinTables, ASentListIsTheInverseOfComposing) {
  auto base = BuildBase("t.zrc", DefaultDeviceType());
  ZR_TABLE& menu = *base->FindTable("MENU(3)");
  menu.FindField("Desc")->SetValue("Два слова");
  menu.FindField("ActionDTMF[1]")->SetValue("50*6*9005");
  auto copy = BuildBase("c.zrc", DefaultDeviceType());
  for (const char* name : {"MENU(3)", "MAILBOX(2)", "MsgTable(4)", "SYSPARAM"}) {
    ZR_TABLE& table = *copy->FindTable(name);
    table.ParseSentValues(base->FindTable(name)->ComposeValues());
    EXPECT_EQ(table.ComposeValues(), base->FindTable(name)->ComposeValues()) << name;
  }
}

}  // namespace
}  // namespace zr
