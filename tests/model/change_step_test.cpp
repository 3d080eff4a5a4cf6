// An undo step records what tracked sets changed and sets values and marks back and
// again without tracking.
#include <gtest/gtest.h>

#include "model/base.h"
#include "model/change_step.h"
#include "model/marks.h"

namespace zr {
namespace {

// Gathers every change of the base into one step, as the window does per user action.
class Recorder : public TableListener {
 public:
  void TableRefreshed(ZR_TABLE&) override { ++refreshed; }
  void FieldChanged(ZR_RECORD& field, const std::string& before, uint8_t markBefore) override {
    ++changes;
    step.Add(field, before, markBefore);
  }
  ChangeStep step;
  int changes = 0;
  int refreshed = 0;
};

TEST(ChangeStepTest, UndoAndRedoGiveBackValuesAndMarks) {
  auto base = BuildBase("/tmp/undo.zrc", DefaultDeviceType());
  Recorder recorder;
  base->listener = &recorder;
  ZR_TABLE& sysparam = *base->FindTable("SYSPARAM");
  ZR_TABLE& menu = *base->FindTable("MENU(3)");
  ToggleMark(menu);  // ticked before the change
  ASSERT_TRUE(sysparam.FindField("DTMFLenMs")->SetValue("90"));
  ASSERT_TRUE(sysparam.FindField("DTMFLenMs")->SetValue("95"));  // the same field again
  ASSERT_TRUE(menu.FindField("Desc")->SetValue("Склад"));
  ASSERT_TRUE(menu.FindField("ActionSTAR")->SetValue("100420001"));
  EXPECT_FALSE(sysparam.FindField("FlashLenMs")->SetValue("5"));  // refused: not a change
  ASSERT_TRUE(sysparam.FindField("FlashLenMs")->SetValue("200"));  // the same value: not a change
  EXPECT_EQ(recorder.changes, 4);
  EXPECT_EQ(recorder.step.Name(), "изменения в 2 таблицах");
  EXPECT_EQ(recorder.step.Table(), &sysparam);

  recorder.changes = 0;
  recorder.step.Undo();
  EXPECT_EQ(recorder.changes, 0);  // undoing is not recorded as a change
  EXPECT_EQ(sysparam.FindField("DTMFLenMs")->GetValue(), "80");
  EXPECT_EQ(menu.FindField("Desc")->GetValue(), "''");
  EXPECT_EQ(menu.FindField("ActionSTAR")->GetValue(), "00");
  EXPECT_EQ(sysparam.mark, mkClear);
  EXPECT_EQ(menu.mark, mkTicked);
  EXPECT_EQ(base->FindTable("MENUS")->mark, mkMixed);
  EXPECT_EQ(base->mark, mkMixed);
  EXPECT_GT(recorder.refreshed, 0);  // the tree hears of it

  recorder.step.Redo();
  EXPECT_EQ(sysparam.FindField("DTMFLenMs")->GetValue(), "95");
  EXPECT_EQ(menu.FindField("Desc")->GetValue(), "'Склад'");
  EXPECT_EQ(menu.FindField("ActionSTAR")->GetValue(), "100420001");
  EXPECT_EQ(sysparam.mark, mkChanged);
  EXPECT_EQ(menu.mark, mkChanged);
  base->listener = nullptr;
}

TEST(ChangeStepTest, OneFieldNamesTheTableAndTheField) {
  auto base = BuildBase("/tmp/undo.zrc", DefaultDeviceType());
  Recorder recorder;
  base->listener = &recorder;
  ASSERT_TRUE(base->FindTable("TIMETABLE(2)")->FindField("DayStart[1]")->SetValue("0900"));
  EXPECT_EQ(recorder.step.Name(), "расписание 2: Время начала рабочего дня, [Понедельник]");
  base->listener = nullptr;
}

}  // namespace
}  // namespace zr
