// Tick marks: toggling, pushing down and up, and marks set by field changes.
#include <gtest/gtest.h>

#include "model/base.h"
#include "model/marks.h"

namespace zr {
namespace {

// Keeps the names in the order the refreshes arrive, so a test can check which tables were
// reported and in what sequence.
class RecordingListener : public TableListener {
 public:
  void TableRefreshed(ZR_TABLE& table) override { refreshed.push_back(table.name); }
  std::vector<std::string> refreshed;
};

class MarksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    base = BuildBase("m.zrc", DefaultDeviceType());
    // The listener is attached after the base is built, so the recorded list starts with what the
    // test itself does.
    base->listener = &listener;
  }
  ZR_TABLE& T(const std::string& name) { return *base->FindTable(name); }

  std::unique_ptr<ZR_BASE> base;
  RecordingListener listener;
};

// One tick out of many children makes the parent mixed, and that spreads to the root. The refresh
// list is compared as a whole, so the order leaf, container, root is part of the contract.
TEST_F(MarksTest, TickingALeafMarksAncestorsMixed) {
  ToggleMark(T("MENU(3)"));
  EXPECT_EQ(T("MENU(3)").mark, mkTicked);
  EXPECT_EQ(T("MENUS").mark, mkMixed);
  EXPECT_EQ(base->mark, mkMixed);
  EXPECT_EQ(T("MENU(2)").mark, mkClear);
  EXPECT_EQ(listener.refreshed, (std::vector<std::string>{"MENU(3)", "MENUS", "ZR_BASE"}));
}

// The second toggle finds the container ticked and clears it, taking the thirty profiles and the
// root back to clear.
TEST_F(MarksTest, TickingAContainerPushesDownAndUp) {
  ToggleMark(T("PROFILES"));
  for (int k = 0; k < 30; ++k) EXPECT_EQ(T("PROFILES(" + std::to_string(k) + ")").mark, mkTicked);
  EXPECT_EQ(base->mark, mkMixed);
  ToggleMark(T("PROFILES"));
  EXPECT_EQ(T("PROFILES(29)").mark, mkClear);
  EXPECT_EQ(base->mark, mkClear);
}

// Clearing MENU(0) leaves its siblings ticked, so MENUS turns mixed. Toggling a mixed table clears
// it rather than ticking it, and the root stays mixed because the other containers are still
// ticked.
TEST_F(MarksTest, TickingTheRootTicksEverythingAndEveryMarkClears) {
  ToggleMark(*base);
  EXPECT_EQ(T("MsgTable(499)").mark, mkTicked);
  EXPECT_EQ(T("SYSPARAM").mark, mkTicked);
  ToggleMark(T("MENU(0)"));  // ticked -> clear
  EXPECT_EQ(T("MENUS").mark, mkMixed);
  EXPECT_EQ(base->mark, mkMixed);
  ToggleMark(T("MENUS"));  // mixed -> clear, pushed down
  EXPECT_EQ(T("MENU(50)").mark, mkClear);
  EXPECT_EQ(base->mark, mkMixed);
}

// MAILBOXES is not toggled itself: its mark is worked out from its children, and the fiftieth tick
// turns it from mixed to ticked.
TEST_F(MarksTest, LastChildCompletesTheParent) {
  ZR_TABLE& boxes = T("MAILBOXES");
  for (int m = 0; m < 50; ++m) ToggleMark(T("MAILBOX(" + std::to_string(m) + ")"));
  EXPECT_EQ(boxes.mark, mkTicked);
  EXPECT_EQ(base->mark, mkMixed);
}

// With 49 mailboxes hidden, MAILBOX(0) is the one child that counts, so its tick completes the
// parent. The two toggles then clear and tick the container again, and the last one would reach
// MAILBOX(7) if hidden tables were included.
TEST_F(MarksTest, InvisibleTablesAreNotNodes) {
  for (int m = 1; m < 50; ++m) T("MAILBOX(" + std::to_string(m) + ")").visible = false;
  ToggleMark(T("MAILBOX(0)"));
  EXPECT_EQ(T("MAILBOXES").mark, mkTicked);
  ToggleMark(T("MAILBOXES"));
  ToggleMark(T("MAILBOXES"));
  EXPECT_EQ(T("MAILBOX(7)").mark, mkClear);  // not pushed down into a hidden table
}

// A changed child gives its parents the mixed mark, the same as a ticked one. Clearing it
// recomputes the parents, which end up clear.
TEST_F(MarksTest, ChangedFieldMarksTableChangedAndPushesUp) {
  T("MENU(9)").FindField("MsgLng1")->SetValue("12");
  EXPECT_EQ(T("MENU(9)").mark, mkChanged);
  EXPECT_EQ(T("MENUS").mark, mkMixed);
  EXPECT_EQ(base->mark, mkMixed);
  ToggleMark(T("MENU(9)"));  // changed -> clear
  EXPECT_EQ(T("MENU(9)").mark, mkClear);
  EXPECT_EQ(base->mark, mkClear);
}

// 80 is the default, so storing it again changes nothing, and 5 is refused. 81 is both accepted
// and different, so it alone sets the mark.
TEST_F(MarksTest, UnchangedOrRefusedValueLeavesTheMark) {
  T("SYSPARAM").FindField("DTMFLenMs")->SetValue("80");
  EXPECT_EQ(T("SYSPARAM").mark, mkClear);
  T("SYSPARAM").FindField("DTMFLenMs")->SetValue("5");
  EXPECT_EQ(T("SYSPARAM").mark, mkClear);
  T("SYSPARAM").FindField("DTMFLenMs")->SetValue("81");
  EXPECT_EQ(T("SYSPARAM").mark, mkChanged);
  EXPECT_EQ(base->mark, mkMixed);
}

// The root is outside the marked subtree, yet it turns mixed: marking down also brings the parents
// up to date.
TEST_F(MarksTest, SetMarkDownMarksASubtree) {
  SetMarkDown(T("TIMETABLES"), mkTicked);
  EXPECT_EQ(T("TIMETABLE(14)").mark, mkTicked);
  EXPECT_EQ(T("TIMETABLES").mark, mkTicked);
  EXPECT_EQ(base->mark, mkMixed);
}

}  // namespace
}  // namespace zr
