// "Устройства" with real widgets, offscreen, against simulated units on their lines:
// the inventory as a table, a backup and a comparison on the chosen rows with a bar per
// unit, each unit's end in its row, and the unit's history one click away.
#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "fleet/inventory.h"
#include "run_tool.h"
#include "unit_on_line.h"
#include "ui/history_window.h"
#include "unnamed_controls.h"
#include "window_fixture.h"

namespace zr {
namespace {

using test::WindowTest;

class FleetWindowTest : public WindowTest {};

std::string Cell(QTableWidget* grid, int row, int column) { return grid->item(row, column)->text().toStdString(); }

void WaitUntilIdle(ui::FleetWindow& fleet) {
  for (int i = 0; i < 6000 && fleet.running(); ++i) QTest::qWait(10);
  ASSERT_FALSE(fleet.running());
}

TEST_F(FleetWindowTest, ChosenUnitsAreBackedUpAndComparedEachInItsRow) {
  test::UnitOnLine good("4400777");
  test::UnitOnLine other("9999");
  ASSERT_FALSE(good.line().empty() || other.line().empty());
  const std::string base = (dir / "office.zrc").string();
  ASSERT_EQ(test::RunTool(ZRTOOL_PATH, {"new", base}).exit, 0);
  Inventory inventory = Inventory::Load(dir / "fleet.ini");
  inventory.Put({"shop", good.line(), "4400777", base, {}, {}});
  inventory.Put({"impostor", other.line(), "4400778", base, {}, {}});
  inventory.Save();

  auto window = Start();
  ASSERT_TRUE(window->mn_Fleet->isEnabled());
  window->mn_Fleet->trigger();
  ui::FleetWindow& fleet = *window->frm_fleet;
  ASSERT_TRUE(fleet.isVisible());
  dialogs.inventoryNames = {(dir / "fleet.ini").string()};
  fleet.bt_open->click();
  ASSERT_EQ(fleet.grd->rowCount(), 2);
  EXPECT_EQ(Cell(fleet.grd, 0, 0), "shop");
  EXPECT_EQ(Cell(fleet.grd, 0, 2), "связи ещё не было");
  EXPECT_EQ(Cell(fleet.grd, 0, 3), "никогда");
  EXPECT_EQ(test::Unnamed(&fleet, "Устройства"), std::vector<std::string>{});
  EXPECT_FALSE(fleet.bt_backup->isEnabled());  // nothing chosen yet

  fleet.grd->selectAll();
  ASSERT_TRUE(fleet.bt_backup->isEnabled());
  fleet.bt_backup->click();
  EXPECT_TRUE(fleet.bt_stop->isEnabled());
  EXPECT_FALSE(fleet.bt_write->isEnabled());
  WaitUntilIdle(fleet);
  EXPECT_EQ(Cell(fleet.grd, 0, 2).rfind("готово (backup, ", 0), 0u) << Cell(fleet.grd, 0, 2);
  EXPECT_EQ(Cell(fleet.grd, 0, 3), "0 мин");
  EXPECT_EQ(Cell(fleet.grd, 0, 5), "1.05.02");
  EXPECT_EQ(Cell(fleet.grd, 1, 2).rfind("ошибка (backup, ", 0), 0u) << Cell(fleet.grd, 1, 2);
  EXPECT_EQ(Cell(fleet.grd, 1, 3), "никогда");
  EXPECT_EQ(qobject_cast<QProgressBar*>(fleet.grd->cellWidget(0, 8))->value(), 100);
  EXPECT_EQ(fleet.lb_summary->text().toStdString(), "Готово: 1, не удалось: 1");

  // The base moves on; the unit is compared with it, and what differs is shown for its row.
  ASSERT_EQ(test::RunTool(ZRTOOL_PATH, {"set", base, "SYSPARAM", "DTMFLenMs", "120"}).exit, 0);
  fleet.grd->clearSelection();
  fleet.grd->selectRow(0);
  fleet.bt_diff->click();
  WaitUntilIdle(fleet);
  EXPECT_EQ(Cell(fleet.grd, 0, 4), "отличий: 1");
  ASSERT_EQ(fleet.lst_differences->count(), 2);
  EXPECT_NE(fleet.lst_differences->item(0)->text().toStdString().find(" diff: отличий от базы: 1"), std::string::npos)
      << fleet.lst_differences->item(0)->text().toStdString();
  EXPECT_EQ(fleet.lst_differences->item(1)->text().toStdString().rfind("SYSPARAM DTMFLenMs: 120 -> ", 0), 0u)
      << fleet.lst_differences->item(1)->text().toStdString();
  // A unit that failed says why in the same place.
  fleet.grd->clearSelection();
  fleet.grd->selectRow(1);
  ASSERT_EQ(fleet.lst_differences->count(), 1);
  EXPECT_NE(fleet.lst_differences->item(0)->text().toStdString().find(
                "backup: не то устройство: серийный номер 9999, а в перечне 4400778"),
            std::string::npos)
      << fleet.lst_differences->item(0)->text().toStdString();
  fleet.grd->clearSelection();
  fleet.grd->selectRow(0);

  // The unit's history, one click away, shows the backup just made.
  fleet.bt_history->click();
  ASSERT_TRUE(window->frm_history->isVisible());
  EXPECT_EQ(window->frm_history->grd->rowCount(), 1);

  // The next start shows the same inventory at once.
  window.reset();
  window = Start();
  window->mn_Fleet->trigger();
  ASSERT_EQ(window->frm_fleet->grd->rowCount(), 2);
  EXPECT_EQ(window->frm_fleet->lb_file->text().toStdString(), (dir / "fleet.ini").string());
}

}  // namespace
}  // namespace zr
