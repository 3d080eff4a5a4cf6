// "Пробный звонок" with real widgets, offscreen: the keypad walks the call, the steps say
// why, a double click opens the deciding field, the path is lit on the call-flow view,
// and a kept call travels with the base's file and fails once the base changes.
#include <QAction>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include "model/base.h"
#include "ui/file_controller.h"
#include "ui/editors.h"
#include "unnamed_controls.h"
#include "window_fixture.h"

namespace zr {
namespace {

using test::WindowTest;
using ui::MainState;

class CallWindowTest : public WindowTest {};

QPushButton* Key(ui::CallWindow& call, const QString& caption) {
  for (QPushButton* b : call.keypad) {
    if (b->text() == caption) return b;
  }
  ADD_FAILURE() << caption.toStdString();
  return nullptr;
}

TEST_F(CallWindowTest, TheKeypadWalksTheCallAndTheKeptCallGuardsTheBase) {
  auto window = Start();
  ZR_BASE& base = *window->base();
  ASSERT_TRUE(base.FindTable("MENU(0)")->FindField("ActionDTMF[1]")->SetValue("100300000"));
  ASSERT_TRUE(base.FindTable("MENU(3)")->FindField("ActionPOUND")->SetValue("21214"));
  ASSERT_TRUE(window->mn_TestCall->isEnabled());
  window->mn_TestCall->trigger();
  ui::CallWindow& call = *window->frm_call;
  ASSERT_TRUE(call.isVisible());
  EXPECT_EQ(test::Unnamed(&call, "Пробный звонок"), std::vector<std::string>{});
  // Now, by the computer's clock, while no unit is connected.
  EXPECT_LE(std::abs(call.ed_at->dateTime().secsTo(QDateTime::currentDateTime())), 120);
  EXPECT_EQ(call.lb_end->text().toStdString(), "Конец: в меню 0");
  QTest::mouseClick(Key(call, "1"), Qt::LeftButton);
  QTest::mouseClick(Key(call, "#"), Qt::LeftButton);
  EXPECT_EQ(call.ed_keys->text().toStdString(), "1,#");
  EXPECT_EQ(call.lb_end->text().toStdString(), "Конец: перевод на 214");
  ASSERT_EQ(call.lst_steps->topLevelItemCount(), static_cast<int>(call.walk().steps.size()));
  const QTreeWidgetItem* last = call.lst_steps->topLevelItem(call.lst_steps->topLevelItemCount() - 1);
  EXPECT_EQ(last->text(0).toStdString(), "перевод на 214");
  EXPECT_NE(last->text(1).toStdString().find("«Действие  - ввод #»"), std::string::npos) << last->text(1).toStdString();
  // A double click opens the table at the field that decided the step.
  QTreeWidgetItem* end = call.lst_steps->topLevelItem(call.lst_steps->topLevelItemCount() - 1);
  call.lst_steps->scrollToItem(end);
  const QPoint at = call.lst_steps->visualItemRect(end).center();
  QTest::mouseClick(call.lst_steps->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(call.lst_steps->viewport(), Qt::LeftButton, {}, at);
  EXPECT_EQ(window->zr_treeview->CurrentTable(), base.FindTable("MENU(3)"));
  // "Стереть" takes the last key back.
  QTest::mouseClick(call.bt_erase, Qt::LeftButton);
  EXPECT_EQ(call.lb_end->text().toStdString(), "Конец: в меню 3");
  QTest::mouseClick(Key(call, "#"), Qt::LeftButton);

  // The path lit on the call-flow view: port, timetable, profile, menu 0, menu 3, the end.
  QTest::mouseClick(call.bt_flow, Qt::LeftButton);
  ui::FlowWindow& flow = *window->frm_flow;
  ASSERT_TRUE(flow.isVisible());
  int lit = 0;
  for (size_t e = 0; e < flow.flow().edges.size(); ++e) lit += flow.Lit(static_cast<int>(e)) ? 1 : 0;
  EXPECT_EQ(lit, 5);
  for (size_t n = 0; n < flow.flow().nodes.size(); ++n) {
    const FlowNode& node = flow.flow().nodes[n];
    const bool onPath = node.kind != FlowKind::Menu || node.number == 0 || node.number == 3;
    EXPECT_EQ(flow.LitNode(static_cast<int>(n)), onPath && (node.kind != FlowKind::End || node.label == "перевод на 214"))
        << node.label;
  }

  // Kept with the base, saved into its file, and loaded again with it.
  call.KeepAsScenario("Справка на 214");
  EXPECT_EQ(window->state(), MainState::Modified);
  ASSERT_EQ(call.grd_scenarios->rowCount(), 1);
  EXPECT_EQ(call.grd_scenarios->item(0, 5)->text().toStdString(), "верно");
  const std::string file = (dir / "guarded.zrc").string();
  dialogs.saveNames = {file};
  window->file->saveAs->trigger();
  dialogs.openNames = {file};
  window->file->open->trigger();
  ASSERT_FALSE(call.isVisible());  // the base it walked went away
  ASSERT_EQ(window->open().scenarios.size(), 1u);
  ASSERT_TRUE(window->base()->FindTable("MENU(3)")->FindField("ActionPOUND")->SetValue("21300"));
  window->mn_TestCall->trigger();
  ASSERT_EQ(call.grd_scenarios->rowCount(), 1);
  EXPECT_EQ(call.grd_scenarios->item(0, 5)->text().toStdString(), "НЕВЕРНО: перевод на 300");
  EXPECT_EQ(call.lb_unreached->text().toStdString().find("меню 3"), std::string::npos);
  QTest::mouseClick(call.bt_forget, Qt::LeftButton);  // none chosen: nothing goes
  EXPECT_EQ(call.grd_scenarios->rowCount(), 1);
  call.grd_scenarios->setCurrentCell(0, 0);
  QTest::mouseClick(call.bt_forget, Qt::LeftButton);
  EXPECT_EQ(call.grd_scenarios->rowCount(), 0);
  EXPECT_TRUE(window->open().scenarios.empty());
}

}  // namespace
}  // namespace zr
